#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry's launcher, run from a scratch install of this build with a temporary HOME
# and XDG_DATA_HOME. The window is stood in for by a script that records the folder it was
# started in and its arguments, so that every start can be checked.
#   test_launcher.sh BUILD-FOLDER
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/usr" >/dev/null
launcher="$scratch/usr/libexec/tavrin/tavrin-desktop"
sample="$scratch/usr/share/tavrin/sample"
log="$scratch/starts.log"
cat >"$scratch/usr/bin/tavrin" <<STUB
#!/bin/sh
{ echo "folder: \$(pwd)"; for a in "\$@"; do echo "argument: \$a"; done; } >>"$log"
STUB
chmod +x "$scratch/usr/bin/tavrin"

failures=0
check() { # check DESCRIPTION COMMAND...
  if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}
same() { cmp -s "$1" "$2"; }
holds() { [ "$(cat "$1")" = "$2" ]; }
# Starts the launcher with HOME=$scratch/home and the XDG_DATA_HOME given (unset when "-"),
# from the scratch folder; returns what the stand-in recorded.
start() {
  local xdg=$1
  shift
  : >"$log"
  mkdir -p "$scratch/home"
  (
    cd "$scratch"
    if [ "$xdg" = - ]; then unset XDG_DATA_HOME; else export XDG_DATA_HOME="$xdg"; fi
    HOME="$scratch/home" "$launcher" "$@" 2>"$scratch/stderr"
  )
  cat "$log"
}

# First start in a new home: the default folder is made, both catalogue files copied, the
# window started there with the arguments as given.
user="$scratch/home/.local/share/tavrin"
check "first start: folder and arguments" \
  [ "$(start - "two words" --x)" = "$(printf 'folder: %s\nargument: two words\nargument: --x' "$user")" ]
check "first start: catalogue copied" same "$sample/PipeData 01.dbs" "$user/PipeData 01.dbs"
check "first start: alloy file copied" same "$sample/SSMaterialData 01.dbs" "$user/SSMaterialData 01.dbs"
check "first start: only the two files, no settings file" \
  [ "$(ls -A "$user")" = "$(printf 'PipeData 01.dbs\nSSMaterialData 01.dbs')" ]
check "first start: nothing on standard error" [ ! -s "$scratch/stderr" ]

# Second start, after the window saved its entries and the user put in a catalogue of their
# own: nothing is replaced.
printf '2\r\nCarbon Steel\r\nTP304\r\nSTD\r\n0\r\n0.1\r\n1\r\n3\r\n5\r\n207\r\n70\r\n' >"$user/TVR01.ini"
cp "$user/TVR01.ini" "$scratch/entries"
echo "the user's own catalogue" >"$user/PipeData 01.dbs"
check "second start: same folder" [ "$(start -)" = "folder: $user" ]
check "second start: entries kept" same "$scratch/entries" "$user/TVR01.ini"
check "second start: the user's catalogue kept" holds "$user/PipeData 01.dbs" "the user's own catalogue"

# A file gone is copied again, on its own; a dangling link in a file's place counts as there.
rm "$user/SSMaterialData 01.dbs"
start - >/dev/null
check "missing alloy file copied again" same "$sample/SSMaterialData 01.dbs" "$user/SSMaterialData 01.dbs"
check "the user's catalogue still kept" holds "$user/PipeData 01.dbs" "the user's own catalogue"
rm "$user/SSMaterialData 01.dbs"
ln -s "$scratch/nowhere" "$user/SSMaterialData 01.dbs"
start - >/dev/null
check "dangling link left alone" [ -L "$user/SSMaterialData 01.dbs" ]
check "dangling link not written through" [ ! -e "$scratch/nowhere" ]

# XDG_DATA_HOME chooses the folder when it is an absolute path, and is ignored otherwise.
check "XDG_DATA_HOME used" [ "$(start "$scratch/xdg")" = "folder: $scratch/xdg/tavrin" ]
check "XDG_DATA_HOME: catalogue copied" same "$sample/PipeData 01.dbs" "$scratch/xdg/tavrin/PipeData 01.dbs"
check "relative XDG_DATA_HOME ignored" [ "$(start relative)" = "folder: $user" ]
check "relative XDG_DATA_HOME: nothing made" [ ! -e "$scratch/relative" ]
check "empty XDG_DATA_HOME ignored" [ "$(start "")" = "folder: $user" ]

# A folder that cannot be made: the window starts all the same, where it was started from,
# and standard error says why.
touch "$scratch/a-file"
check "folder impossible: window still starts" [ "$(start "$scratch/a-file")" = "folder: $scratch" ]
check "folder impossible: reported" grep -q "could not make or enter the folder $scratch/a-file/tavrin" "$scratch/stderr"

# An install into a per-user prefix, whose share/tavrin is the folder the launcher keeps the
# user's files in: the install writes only into the sample catalogue's own folder there, twice
# over, and the launcher of that install fills in what is missing from it.
prefix="$scratch/home2/.local"
own="$prefix/share/tavrin"
mkdir -p "$own"
echo "the user's own catalogue" >"$own/PipeData 01.dbs"
cp "$scratch/entries" "$own/TVR01.ini"
cmake --install "$build" --prefix "$prefix" >/dev/null
cmake --install "$build" --prefix "$prefix" >/dev/null
check "per-user install: nothing installed beside the user's files" \
  sh -c '! grep -Eq "^$1/[^/]+$" "$2"' - "$own" "$build/install_manifest.txt"
check "per-user install: the user's catalogue kept" holds "$own/PipeData 01.dbs" "the user's own catalogue"
check "per-user install: the user's entries kept" same "$scratch/entries" "$own/TVR01.ini"
check "per-user install: the sample in its own folder" [ -f "$own/sample/PipeData 01.dbs" ]
cp "$scratch/usr/bin/tavrin" "$prefix/bin/tavrin" # the stand-in for the window
(unset XDG_DATA_HOME && HOME="$scratch/home2" "$prefix/libexec/tavrin/tavrin-desktop")
check "per-user install: the launcher copies the missing alloy file from the sample" \
  same "$own/sample/SSMaterialData 01.dbs" "$own/SSMaterialData 01.dbs"
check "per-user install: and keeps the user's catalogue" holds "$own/PipeData 01.dbs" "the user's own catalogue"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
