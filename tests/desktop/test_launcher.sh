#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The per-user folder, from a scratch install of this build with a temporary HOME and
# XDG_DATA_HOME: the desktop entry's launcher starts the window there, and so does `tavrin`
# started from a shell in a folder that holds no catalogue. The window runs on the offscreen
# platform; the folder it runs in is read from /proc, then it is stopped.
#   test_launcher.sh BUILD-FOLDER
set -euo pipefail
build=$1
scratch=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/usr" >/dev/null
launcher="$scratch/usr/libexec/tavrin/tavrin-desktop"
program="$scratch/usr/bin/tavrin"
sample="$scratch/usr/share/tavrin/sample"
mkdir -m 700 "$scratch/runtime"
mkdir "$scratch/shell"

failures=0
check() { # check DESCRIPTION COMMAND...
  if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}
same() { cmp -s "$1" "$2"; }
holds() { [ "$(cat "$1")" = "$2" ]; }
home="$scratch/home"
# Starts COMMAND... from the folder FROM with HOME=$home and the XDG_DATA_HOME given
# (unset when "-"), waits until the window has started (its folder has both data files, or
# standard error has said why not), prints the folder it runs in, and stops it.
start() {
  local xdg=$1 from=$2
  shift 2
  mkdir -p "$home"
  (
    cd "$from"
    if [ "$xdg" = - ]; then unset XDG_DATA_HOME; else export XDG_DATA_HOME="$xdg"; fi
    export HOME="$home" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch/runtime"
    exec "$@" 2>"$scratch/stderr"
  ) &
  pid=$!
  local folder=
  for _ in $(seq 100); do
    sleep 0.1
    folder=$(readlink "/proc/$pid/cwd" 2>/dev/null) || break
    if [ -s "$scratch/stderr" ] ||
      { [ "$folder" != "$from" ] && [ -e "$folder/PipeData 01.dbs" ] && [ -e "$folder/SSMaterialData 01.dbs" ]; }; then
      sleep 0.3 # the rest of the start-up
      break
    fi
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
  echo "$folder"
}

# First start from the menu in a new home: the default folder is made, both catalogue files
# copied, the window started there.
user="$scratch/home/.local/share/tavrin"
check "first start: the window runs in the per-user folder" [ "$(start - "$scratch" "$launcher")" = "$user" ]
check "first start: catalogue copied" same "$sample/PipeData 01.dbs" "$user/PipeData 01.dbs"
check "first start: alloy file copied" same "$sample/SSMaterialData 01.dbs" "$user/SSMaterialData 01.dbs"
check "first start: only the two files, no settings file" \
  [ "$(ls -A "$user")" = "$(printf 'PipeData 01.dbs\nSSMaterialData 01.dbs')" ]
check "first start: nothing on standard error" [ ! -s "$scratch/stderr" ]

# The launcher's arguments reach the window as given.
status=0
(cd "$scratch" && HOME="$home" QT_QPA_PLATFORM=offscreen "$launcher" "two words" >/dev/null 2>"$scratch/stderr") ||
  status=$?
check "arguments passed on: the window's own usage error" \
  sh -c '[ "$1" -eq 2 ] && grep -q "two words" "$2"' - "$status" "$scratch/stderr"

# Second start, after the window saved its entries and the user put in a catalogue of their
# own: nothing is replaced.
printf '2\r\nCarbon Steel\r\nTP304\r\nSTD\r\n0\r\n0.1\r\n1\r\n3\r\n5\r\n207\r\n70\r\n' >"$user/TVR01.ini"
cp "$user/TVR01.ini" "$scratch/entries"
echo "the user's own catalogue" >"$user/PipeData 01.dbs"
check "second start: same folder" [ "$(start - "$scratch" "$launcher")" = "$user" ]
check "second start: the user's catalogue kept" holds "$user/PipeData 01.dbs" "the user's own catalogue"

# A file gone is copied again, on its own; a dangling link in a file's place counts as there.
rm "$user/SSMaterialData 01.dbs"
start - "$scratch" "$launcher" >/dev/null
check "missing alloy file copied again" same "$sample/SSMaterialData 01.dbs" "$user/SSMaterialData 01.dbs"
check "the user's catalogue still kept" holds "$user/PipeData 01.dbs" "the user's own catalogue"
rm "$user/SSMaterialData 01.dbs"
ln -s "$scratch/nowhere" "$user/SSMaterialData 01.dbs"
start - "$scratch" "$launcher" >/dev/null
check "dangling link left alone" [ -L "$user/SSMaterialData 01.dbs" ]
check "dangling link not written through" [ ! -e "$scratch/nowhere" ]
rm "$user/SSMaterialData 01.dbs"
cp "$sample/SSMaterialData 01.dbs" "$user/"

# XDG_DATA_HOME chooses the folder when it is an absolute path, and is ignored otherwise.
check "XDG_DATA_HOME used" [ "$(start "$scratch/xdg" "$scratch" "$launcher")" = "$scratch/xdg/tavrin" ]
check "XDG_DATA_HOME: catalogue copied" same "$sample/PipeData 01.dbs" "$scratch/xdg/tavrin/PipeData 01.dbs"
check "relative XDG_DATA_HOME ignored" [ "$(start relative "$scratch" "$launcher")" = "$user" ]
check "relative XDG_DATA_HOME: nothing made" [ ! -e "$scratch/relative" ]
check "empty XDG_DATA_HOME ignored" [ "$(start "" "$scratch" "$launcher")" = "$user" ]

# A folder that cannot be made: the window starts all the same, where it was started from,
# and standard error says why.
touch "$scratch/a-file"
check "folder impossible: window still starts" [ "$(start "$scratch/a-file" "$scratch" "$launcher")" = "$scratch" ]
check "folder impossible: reported" grep -q "could not make or enter the folder $scratch/a-file/tavrin" "$scratch/stderr"

# From a shell: a folder without a catalogue and no -C means the per-user folder; a folder with
# the data files, or -C, means that folder, and the per-user folder is left alone.
check "shell, no catalogue here: the per-user folder" [ "$(start "$scratch/xdg2" "$scratch/shell" "$program")" = "$scratch/xdg2/tavrin" ]
check "shell, no catalogue here: catalogue copied there" same "$sample/PipeData 01.dbs" "$scratch/xdg2/tavrin/PipeData 01.dbs"
check "shell, no catalogue here: nothing written here" [ -z "$(ls -A "$scratch/shell")" ]
cp "$sample/PipeData 01.dbs" "$sample/SSMaterialData 01.dbs" "$scratch/shell/"
check "shell, catalogue here: this folder" [ "$(start "$scratch/xdg3" "$scratch/shell" "$program")" = "$scratch/shell" ]
# -C names the folder the window works in as a value: the process itself stays where it was
# started (the window's use of that folder is the sheet's and the window tests' to show).
check "shell, -C: that folder, not entered" [ "$(start "$scratch/xdg3" "$scratch" "$program" -C shell)" = "$scratch" ]
check "shell, catalogue here or -C: no per-user folder made" [ ! -e "$scratch/xdg3" ]

# An install into a per-user prefix, whose share/tavrin is the per-user folder: the install
# writes only into the sample catalogue's own folder there, twice over, and the window of that
# install fills in what is missing from it.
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
home="$scratch/home2"
start - "$scratch" "$prefix/libexec/tavrin/tavrin-desktop" >/dev/null
check "per-user install: the window copies the missing alloy file from the sample" \
  same "$own/sample/SSMaterialData 01.dbs" "$own/SSMaterialData 01.dbs"
check "per-user install: and keeps the user's catalogue" holds "$own/PipeData 01.dbs" "the user's own catalogue"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
