#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a bash completion as bash would for a command line, and prints its replies one a line,
# then each `compopt` the completion asked for as "compopt: ARGUMENTS".
#   complete.sh COMPLETION-FILE WORD... ''
# The words are those of the command line as typed (quoted as typed); the last one is the word
# being completed ('' for a new word). The command (the first word) is run by the completion
# as it would be by bash, so it must be found on PATH or given by its path.
set -uo pipefail
file=$1
shift
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1090
source "$file"
function=$(complete -p "$(basename "$file")" | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
# compopt works only inside a completion started by bash; here it is recorded instead.
compopt() { options+=("$*"); }
options=()
COMP_WORDS=("$@")
COMP_CWORD=$(($# - 1))
COMP_LINE="$*"
COMP_POINT=${#COMP_LINE}
COMPREPLY=()
"$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
for reply in "${COMPREPLY[@]}"; do printf '%s\n' "$reply"; done
for option in "${options[@]}"; do printf 'compopt: %s\n' "$option"; done
