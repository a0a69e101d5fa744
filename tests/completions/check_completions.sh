#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completions of the three programs on command lines as a user types them: the options
# (--sheet, -C and --directory among them), the materials, and the sizes that hold a "/" or a
# blank ("1/2", "1 1/4"), which complete as whole words, quoted for the command line, and never
# as paths. --walls asks the program itself for the sizes, in the catalogue folder.
# Every option that `tavrin --help` lists is offered.
#   check_completions.sh COMPLETIONS-FOLDER PROGRAMS-FOLDER CATALOGUE-FOLDER TAVRIN
set -uo pipefail
here=$(dirname "$(readlink -f "$0")")
completions=$(readlink -f "$1")
PATH="$(readlink -f "$2"):$PATH"
export PATH
tavrin=$(readlink -f "$4")
cd "$3" || exit 1

failures=0
# expect PROGRAM 'EXPECTED REPLIES (one a line)' WORD...: the replies for the command line of
# the words, the last being the word completed.
expect() {
  local program=$1 expected=$2
  shift 2
  local got
  got=$("$here/complete.sh" "$completions/$program" "$program" "$@" 2>&1)
  if [ "$got" = "$expected" ]; then
    echo "ok: $program $*"
  else
    printf 'FAILED: %s %s\n  expected: %s\n  got:      %s\n' "$program" "$*" "${expected//$'\n'/ | }" \
      "${got//$'\n'/ | }"
    failures=$((failures + 1))
  fi
}
# offers PROGRAM REPLY WORD...: the replies include REPLY.
offers() {
  local program=$1 reply=$2
  shift 2
  local got
  got=$("$here/complete.sh" "$completions/$program" "$program" "$@" 2>&1)
  if grep -qxF -- "$reply" <<<"$got"; then
    echo "ok: $program $* offers $reply"
  else
    echo "FAILED: $program $* does not offer $reply"
    failures=$((failures + 1))
  fi
}

for reply in --sheet= --directory= --help --version; do offers tavrin "$reply" --; done
# Every option of the help, an option that takes a value with its "=".
while read -r option; do
  offers tavrin "$option" -
done < <("$tavrin" --help | sed -n 's/^  \(-[a-zA-Z], \)\{0,1\}\(--[a-z-]*\)\( <[^>]*>\)\{0,1\}.*/\2\3/p' |
  sed 's/ <.*/=/')
offers tavrin -C -
offers tavrin --sheet= --sh
offers tavrin --package= --pa
for reply in -C --directory= --table --walls= --sizes=; do offers tavrin-report "$reply" -; done
offers tavrin-catalogue -C -
offers tavrin-catalogue --directory= --
# The command of tavrin-catalogue comes after the folder of -C.
expect tavrin-catalogue $'build\ndump' -C somewhere ''

# Materials and sizes: whole words, quoted as the command line needs them, with no request to
# treat them as file names (which would list "1/2" as "2").
expect tavrin-report 'Carbon\ Steel' --sizes C
expect tavrin-report 'Stainless Steel' --sizes '"St'
expect tavrin-report $'1/8\n1/4\n1/2' --walls 1/
expect tavrin-report $'1/8\n1/4\n1/2' --walls=1/
expect tavrin-report $'1\\ 1/4\n1\\ 1/2' --walls '1\ 1'
expect tavrin-report $'1 1/4\n1 1/2' --walls "'1 1"
expect tavrin-report $'3/8\n3/4' --walls 3/

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
