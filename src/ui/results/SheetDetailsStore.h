// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheet's title block as the user last filled it in, kept for the user between runs in
// their configuration folder ($XDG_CONFIG_HOME/tavrin/sheet.ini, ~/.config/tavrin by default),
// apart from the entries file of the working folder.

#include <QString>

#include "ui/SheetModule.h"

namespace tavrin::ui {

// The file that keeps them.
QString sheetDetailsPath();

// The remembered details; empty fields when there are none or the file cannot be read, but for
// the Date, which is today's (ISO 8601) unless the user gave one or cleared it.
SheetDetails loadSheetDetails();

// Remembers `details` (a Date of today's as no date given, which stays today's). False with the
// reason in `error` when the file cannot be written.
bool saveSheetDetails(const SheetDetails& details, QString* error);

} // namespace tavrin::ui
