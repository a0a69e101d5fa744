#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as scripts/package makes it: lintian finds no error, the control fields
# and files are in place (manual pages and bash completions among them), the desktop files
# validate inside the unpacked tree, and the tavrin-report of the package, unpacked into a
# scratch root (dpkg -x), writes the same report and table as the one of this build and names
# its release with --version.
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

# Lintian: errors fail; the warnings and notes are shown.
echo "== lintian"
lintian_log="$scratch/lintian.txt"
check "lintian reports no error" sh -c 'lintian --fail-on error --display-info "$1" >"$2"; s=$?; cat "$2"; exit $s' \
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

root="$scratch/root"
dpkg -x "$deb" "$root"
for file in usr/bin/tavrin usr/bin/tavrin-report usr/bin/tavrin-catalogue usr/libexec/tavrin/tavrin-desktop \
  "usr/share/tavrin/PipeData 01.dbs" "usr/share/tavrin/SSMaterialData 01.dbs" \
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
check "the window names the catalogue folder of the package" grep -aq /usr/share/tavrin "$root/usr/bin/tavrin"
check "metainfo and desktop entry validate in the tree" \
  appstreamcli validate-tree --no-net --strict "$root"
check "desktop entry validates" desktop-file-validate "$root/usr/share/applications/tavrin.desktop"
# The manual page and the bash completion of each program: the page renders, the completion
# file defines its completion in a bash of its own.
for program in tavrin tavrin-report tavrin-catalogue; do
  page="$root/usr/share/man/man1/$program.1.gz"
  check "holds the manual page of $program" [ -f "$page" ]
  check "manual page of $program renders" sh -c 'man -l "$1" 2>&1 >/dev/null | (! grep .) && man -l "$1" | grep -q "$2"' - "$page" "$program"
  completion="$root/usr/share/bash-completion/completions/$program"
  check "holds the bash completion of $program" [ -f "$completion" ]
  check "bash completion of $program loads" bash -c '_init_completion() { :; }; . "$1" && complete -p "$2" >/dev/null' - "$completion" "$program"
done
check "completions in the folder bash-completion names" \
  [ "/usr/share/bash-completion/completions" = "$(pkg-config --variable=completionsdir bash-completion)" ]
check "lintian finds every manual page" sh -c '! grep -q no-manual-page "$1"' - "$lintian_log"

# The packaged tavrin-report next to this build's, on the catalogue of the package.
work="$scratch/work"
mkdir "$work"
cp "$root/usr/share/tavrin/"*.dbs "$work/"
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
