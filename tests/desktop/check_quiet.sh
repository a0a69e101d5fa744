#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a validator (its command and arguments) and passes only when it succeeds and prints
# nothing: a hint or warning counts as a failure. The validator's output is shown either way.
set -uo pipefail
output=$("$@" 2>&1)
status=$?
[ -n "$output" ] && printf '%s\n' "$output"
if [ "$status" -ne 0 ] || [ -n "$output" ]; then
  echo "FAILED: $* (exit $status)"
  exit 1
fi
echo "clean: $*"
