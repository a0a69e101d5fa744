// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files that Qt's writers (a PDF writer) produce, written whole or not at all: the writer gets a
// device of its own that writes through the program's OutputFile and remembers the first failed
// write, which the writer itself would not look at.

#include <functional>
#include <string>

#include <QString>

class QIODevice;

namespace tavrin::ui {

// Runs `write` on a device for `fileName` (bytes, as the system names the file) and, when it
// succeeded and every write did, puts the file in place of the old one. False with the reason in
// `error` (bytes: the run time's message after the file's name, "sheet.pdf: Disk full.", or
// "Cannot write "sheet.pdf"." when `write` could not begin); the old file is then as it was.
bool writeFileWhole(const std::string& fileName, const std::function<bool(QIODevice&)>& write, std::string* error);

// The same for a name as Qt gives it (a file dialog's).
bool writeFileWhole(const QString& fileName, const std::function<bool(QIODevice&)>& write, std::string* error);

} // namespace tavrin::ui
