#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The metainfo as built passes appstreamcli's strictest offline check without a single remark
# (error, warning, info or pedantic), and carries the project's web addresses.
#   check_metainfo.sh METAINFO HOMEPAGE BUG-TRACKER HELP-URL
set -uo pipefail
metainfo=$1
output=$(appstreamcli validate --no-net --strict --pedantic "$metainfo" 2>&1)
status=$?
printf '%s\n' "$output"
failures=0
if [ "$status" -ne 0 ] || grep -Eq '^[EWIP]: ' <<<"$output"; then
  echo "FAILED: appstreamcli has remarks (exit $status)"
  failures=1
fi
for pair in "homepage|$2" "bugtracker|$3" "help|$4"; do
  expected="<url type=\"${pair%%|*}\">${pair#*|}</url>"
  if grep -qF "$expected" "$metainfo"; then echo "ok: $expected"; else echo "FAILED: no $expected"; failures=1; fi
done
exit "$failures"
