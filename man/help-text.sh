#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# What help2man reads as the program's --help: the program's own text, with its "Exit status:"
# heading in help2man's *Section* form, so that the page's EXIT STATUS section is made from
# the same lines as --help.
#   help-text.sh PROGRAM OPTION
"$1" "$2" | sed 's/^Exit status:$/*Exit status*/'
