#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/setup's two lists: `run` (what scripts/run installs) holds the package of every
# program and Qt module that a release configuration without the tests finds, directly or as a
# dependency of a package it lists, and none of the tools only the tests use; the full list
# (scripts/test) holds it and those tools too.
#   check_setup_lists.sh SOURCE-FOLDER
set -euo pipefail
source=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
check() { # check DESCRIPTION COMMAND...
  if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}

"$source/scripts/setup" --list run >"$scratch/run"
"$source/scripts/setup" --list >"$scratch/all"
check "the run list is part of the full list" sh -c '[ -z "$(sort "$1" | comm -23 - "$(sort "$2" >"$2.s"; echo "$2.s")")" ]' \
  - "$scratch/run" "$scratch/all"
for tool in libgtest-dev libbenchmark-dev clang xvfb openbox lintian python3-pyatspi; do
  check "$tool only in the full list" sh -c '! grep -qx "$1" "$2" && grep -qx "$1" "$3"' - "$tool" "$scratch/run" \
    "$scratch/all"
done

# What the listed packages bring along: themselves and their direct dependencies.
while read -r package; do
  echo "$package"
  apt-cache depends --no-recommends --no-suggests "$package" 2>/dev/null | sed -n 's/^ *\(Pre\)\{0,1\}Depends: //p'
done <"$scratch/run" | tr -d '<>' | sed 's/:any$//' | sort -u >"$scratch/brought"

cmake -S "$source" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BUILD_TESTS=OFF >/dev/null
# A folder may belong to several packages ("a, b: /usr/lib/..."): one of them is enough.
comes_along() { # comes_along OWNERS
  local owner
  for owner in ${1//,/ }; do
    [ "$(dpkg-query -W -f='${Essential}' "$owner" 2>/dev/null)" = yes ] && return 0
    grep -qxF "$owner" "$scratch/brought" && return 0
  done
  return 1
}
while IFS='=' read -r entry path; do
  owners=$( (dpkg -S "$(readlink -f "$path")" 2>/dev/null || true) | sed -n '1s/: .*//p' | sed 's/:[a-z0-9]*//g')
  [ -n "$owners" ] || continue
  check "${entry%%:*} ($owners) comes with the run list" comes_along "$owners"
done < <(grep -E '^([A-Za-z0-9_]+_PROGRAM:FILEPATH|Qt6[A-Za-z]*_DIR:PATH)=/' "$scratch/build/CMakeCache.txt")

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
