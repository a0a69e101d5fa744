// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the window's file dialogs start: for each kind of file, the folder a file of that kind
// was last saved in (or opened from) in this run, and at first the user's documents folder,
// where users look for what they saved; never the folder the catalogue is read from, which
// for a start from the desktop menu is a hidden per-user folder.

#include <QString>

namespace tavrin::ui {

enum class FileKind {
    Sheet,   // Save Calculation Sheet, and Print to File
    Entries, // Save Entries As, and Open Entries
    Csv,     // Export CSV
};

// The folder to offer: the one remembered for `kind` while it exists, else the documents
// folder (QStandardPaths::DocumentsLocation), else the home folder when that does not exist.
QString startFolder(FileKind kind);
// `name` in startFolder(kind).
QString startPath(FileKind kind, const QString& name);
// Remembers the folder of `filePath` (a file just saved or opened) for `kind`.
void rememberFolder(FileKind kind, const QString& filePath);

} // namespace tavrin::ui
