#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as scripts/package makes it: lintian (pedantic) finds no error or warning,
# the control fields and files are in place, the desktop files validate inside the unpacked
# tree, the manual pages render without a warning and have their sections, the icons their
# sizes, the user guide is there, the bash completions complete, the window says in one line
# that it has no display, and the tavrin-report of the package, unpacked into a scratch root
# (dpkg -x), writes the same report and table as the one of this build and names its release
# with --version.
#   test_package.sh SOURCE-FOLDER PACKAGE-BUILD-FOLDER REFERENCE-TAVRIN-REPORT CATALOGUE-FOLDER
set -euo pipefail
source_dir=$1
package_build=$2
reference_report=$3
catalogue=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

deb=$(TAVRIN_PACKAGE_BUILD_DIR="$package_build" "$source_dir/scripts/package" | tail -n 1)
echo "package: $deb"

failures=0
check() { # check DESCRIPTION COMMAND...
  if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}

# Lintian, pedantic: errors and warnings fail; the notes are shown.
echo "== lintian"
lintian_log="$scratch/lintian.txt"
check "lintian reports no error or warning" \
  sh -c 'lintian --pedantic --fail-on error,warning --display-info "$1" >"$2"; s=$?; cat "$2"; exit $s' \
  - "$deb" "$lintian_log"

field() { dpkg-deb --field "$deb" "$1"; }
check "file name tavrin_<version>_amd64.deb" [ "$(basename "$deb")" = "tavrin_$(field Version)_amd64.deb" ]
check "version 2.0~b" [ "$(field Version)" = "2.0~b" ]
# The package names of the Depends field, without their versions.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for dependency in fonts-liberation qt6-qpa-plugins libqt6widgets6 libqt6svg6 libqt6charts6 libqt6printsupport6 \
  libc6 libstdc++6; do
  check "depends on $dependency" grep -qxF "$dependency" <<<"$depends"
done
check "recommends xdg-utils, which F1 opens the guide with" [ "$(field Recommends)" = xdg-utils ]

root="$scratch/root"
dpkg -x "$deb" "$root"
for file in usr/bin/tavrin usr/bin/tavrin-report usr/bin/tavrin-catalogue usr/libexec/tavrin/tavrin-desktop \
  "usr/share/tavrin/sample/PipeData 01.dbs" "usr/share/tavrin/sample/SSMaterialData 01.dbs" \
  usr/share/doc/tavrin/guide.html usr/share/doc/tavrin/screenshot.png \
  usr/share/applications/tavrin.desktop usr/share/icons/hicolor/scalable/apps/tavrin.svg \
  usr/share/metainfo/io.github.tavrin.tavrin.metainfo.xml \
  usr/share/doc/tavrin/copyright usr/share/doc/tavrin/changelog.gz; do
  check "holds /$file" [ -f "$root/$file" ]
done
# The sheet module: in the private library folder, where the window looks for it; only the
# module links Print Support and Charts, so the window's start-up loads neither.
module_dir=usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tavrin
check "holds /$module_dir/libtavrin-sheet.so" [ -f "$root/$module_dir/libtavrin-sheet.so" ]
check "the window looks for the module in /$module_dir" grep -aq "/$module_dir" "$root/usr/bin/tavrin"
check "the module links Qt Charts and Print Support" \
  sh -c 'readelf -d "$1" | grep -q libQt6Charts && readelf -d "$1" | grep -q libQt6PrintSupport' - \
  "$root/$module_dir/libtavrin-sheet.so"
check "the window links neither" sh -c '! readelf -d "$1" | grep -Eq "libQt6(Charts|PrintSupport)"' - "$root/usr/bin/tavrin"
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/tavrin.desktop")
check "the desktop entry runs the launcher of the package" [ "$exec_line" = /usr/libexec/tavrin/tavrin-desktop ]
check "the window names the catalogue folder of the package" grep -aq /usr/share/tavrin/sample "$root/usr/bin/tavrin"
check "the window looks for the guide where the package puts it" grep -aq /usr/share/doc/tavrin "$root/usr/bin/tavrin"
check "the sample catalogue alone in /usr/share/tavrin" [ "$(ls -A "$root/usr/share/tavrin")" = sample ]
check "the desktop entry asks for startup notification" grep -qx StartupNotify=true "$root/usr/share/applications/tavrin.desktop"
check "metainfo and desktop entry validate in the tree" \
  appstreamcli validate-tree --no-net --strict "$root"
check "metainfo validates, pedantic" sh -c 'out=$(appstreamcli validate --no-net --pedantic "$1" 2>&1); s=$?; echo "$out";
  [ $s -eq 0 ] && ! echo "$out" | grep -Eq "^[EWIP]: "' - "$root/usr/share/metainfo/io.github.tavrin.tavrin.metainfo.xml"
check "metainfo names the package's homepage" \
  grep -qF "<url type=\"homepage\">$(field Homepage)</url>" "$root/usr/share/metainfo/io.github.tavrin.tavrin.metainfo.xml"
check "the copyright file names the same source" grep -qx "Source: $(field Homepage)" "$root/usr/share/doc/tavrin/copyright"

# The icon: PNGs of every size beside the SVG, each as large as its folder says (the width and
# height in the PNG header).
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }'; }
for size in 16 24 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/tavrin.png"
  actual=$([ -f "$icon" ] && png_size "$icon")
  check "icon of ${size}x${size} pixels" [ "$actual" = "${size}x${size}" ]
done

# The user guide: a page of its own, readable without a network (no address outside it is
# needed to show it), with the window's picture beside it.
guide="$root/usr/share/doc/tavrin/guide.html"
check "the guide is the user guide" grep -q "<title>Tavrin user guide</title>" "$guide"
check "the guide loads nothing from the network" sh -c '! grep -Eiq "(src|href)=\"(https?:)?//" "$1"' - "$guide"
check "the guide's picture is installed beside it" grep -q 'src="screenshot.png"' "$guide"

# The window without any display: one line that points to the ways without a window, status 1.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/tavrin" >"$scratch/out" 2>"$scratch/err" || status=$?
check "tavrin without a display: status 1" [ "$status" -eq 1 ]
check "tavrin without a display: one line on standard error" [ "$(wc -l <"$scratch/err")" -eq 1 ]
check "tavrin without a display: says so" grep -q "^tavrin: no display: " "$scratch/err"
check "tavrin without a display: points to tavrin-report and --sheet" \
  sh -c 'grep -q "tavrin-report" "$1" && grep -q "tavrin --sheet" "$1"' - "$scratch/err"
check "tavrin without a display: nothing on standard output" [ ! -s "$scratch/out" ]
check "desktop entry validates" desktop-file-validate "$root/usr/share/applications/tavrin.desktop"
# The manual page and the bash completion of each program: the page renders without a warning
# and has the sections of a maintained program's page, the licence only under COPYRIGHT; the
# completion file defines its completion in a bash of its own.
sections() { zcat "$1" | sed -n 's/^\.SH "*\([^"]*\)"*$/\1/p' | tr '\n' '|'; }
# The sections in which a line matching $2 stands.
sections_of() { zcat "$1" | awk -v pattern="$2" '/^\.SH / { section = $0 } $0 ~ pattern { print section }' | sort -u; }
for program in tavrin tavrin-report tavrin-catalogue; do
  page="$root/usr/share/man/man1/$program.1.gz"
  check "holds the manual page of $program" [ -f "$page" ]
  check "manual page of $program renders without a warning" \
    sh -c 'MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null | (! grep .) && man -l "$1" | grep -q "$2"' - "$page" "$program"
  check "manual page of $program has its sections" [ "$(sections "$page")" = \
    "NAME|SYNOPSIS|DESCRIPTION|OPTIONS|EXIT STATUS|ENVIRONMENT|FILES|EXAMPLES|COPYRIGHT|SEE ALSO|" ]
  check "manual page of $program: the licence under COPYRIGHT alone" \
    [ "$(sections_of "$page" "gnu.org/licenses")" = ".SH COPYRIGHT" ]
  for variable in LC_NUMERIC XDG_DATA_HOME XDG_CONFIG_HOME; do
    check "manual page of $program explains $variable" \
      sh -c 'man -l "$1" | sed -n "/^ENVIRONMENT/,/^FILES/p" | grep -q "^ *$2"' - "$page" "$variable"
  done
  completion="$root/usr/share/bash-completion/completions/$program"
  check "holds the bash completion of $program" [ -f "$completion" ]
  check "bash completion of $program loads" bash -c '_init_completion() { :; }; . "$1" && complete -p "$2" >/dev/null' - "$completion" "$program"
done
check "completions in the folder bash-completion names" \
  [ "/usr/share/bash-completion/completions" = "$(pkg-config --variable=completionsdir bash-completion)" ]
check "lintian finds every manual page" sh -c '! grep -q no-manual-page "$1"' - "$lintian_log"
check "tavrin(1) has the synopsis of the window" \
  sh -c 'MANWIDTH=200 man -l "$1" | grep -qxF "       tavrin [--user-folder] [-C DIR] [--sheet OUT.pdf [--units UNITS] [ENTRIES]]"' - \
  "$root/usr/share/man/man1/tavrin.1.gz"
check "tavrin(1) has the synopsis of the package" \
  sh -c 'MANWIDTH=200 man -l "$1" | grep -qxF "       tavrin [-C DIR] --package OUT.pdf [--units UNITS] [OPTION...] CASES"' - \
  "$root/usr/share/man/man1/tavrin.1.gz"
check "tavrin(1) describes the keys and the report's menu" \
  sh -c 'man -l "$1" | grep -q "^   Keys" && man -l "$1" | grep -q "^   The report.s menu"' - "$root/usr/share/man/man1/tavrin.1.gz"
for variable in NO_COLOR TERM; do
  check "tavrin-report(1) explains $variable" \
    sh -c 'man -l "$1" | sed -n "/^ENVIRONMENT/,/^FILES/p" | grep -q "^ *$2"' - "$root/usr/share/man/man1/tavrin-report.1.gz" "$variable"
done
check "tavrin-report(1) lists the CASES columns without a trailing comma" \
  sh -c 'zcat "$1" | grep -q "allowable_stress_mpa" && ! zcat "$1" | grep -q "allowable_stress_mpa,"' - \
  "$root/usr/share/man/man1/tavrin-report.1.gz"

# The packaged tavrin-report next to this build's, on the catalogue of the package.
work="$scratch/work"
mkdir "$work"
cp "$root/usr/share/tavrin/sample/"*.dbs "$work/"
check "the bash completions of the package complete options and whole sizes" \
  "$source_dir/tests/completions/check_completions.sh" "$root/usr/share/bash-completion/completions" \
  "$root/usr/bin" "$work" "$root/usr/bin/tavrin"
check "the package's catalogue is the one the build makes" \
  cmp -s "$work/PipeData 01.dbs" "$catalogue/PipeData 01.dbs"
packaged="$root/usr/bin/tavrin-report"
cd "$work"
for entries in "2|Carbon Steel|TP304|STD|0|0.1|1|3|5|207|70" "3/4|Stainless Steel|TP316|SCH 40S|25|0.2|1|2|40|193|100"; do
  tr '|' '\n' <<<"$entries" >entries.ini
  "$packaged" --color=never entries.ini >packaged.txt
  "$reference_report" --color=never entries.ini >reference.txt
  check "report of $entries: 27 lines" [ "$(wc -l <packaged.txt)" -eq 27 ]
  check "report of $entries: as this build writes it" cmp -s packaged.txt reference.txt
  "$packaged" --table entries.ini >packaged.csv
  "$reference_report" --table entries.ini >reference.csv
  check "table of $entries: as this build writes it" cmp -s packaged.csv reference.csv
done

# --version of the packaged programs: the release, then the licence line.
for program in tavrin tavrin-report tavrin-catalogue; do
  version=$("$root/usr/bin/$program" --version)
  check "$program --version names the release" [ "$(head -n 1 <<<"$version")" = "$program (Tavrin) 2.0b" ]
  check "$program --version gives the licence" grep -q "^License GPL-3.0-or-later" <<<"$version"
done

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
