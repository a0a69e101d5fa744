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

// The remembered details, with the units the sheet shows its figures in (metric when the file
// does not say); empty fields when there are none, or when the file cannot be read or
// is past its bounds (SheetDetailsText.h): then `problem` gets a message that says why, the
// first time in a run only, so that it is shown once. The Date is today's (ISO 8601) unless the
// file gives one or a cleared one.
SheetDetails loadSheetDetails(QString* problem = nullptr);

// Remembers `details` (a Date of today's as no date given, which stays today's), replacing the
// file whole (the old file is never read for it). False with the reason in `error` when the
// file cannot be written.
bool saveSheetDetails(const SheetDetails& details, QString* error);

} // namespace tavrin::ui
