// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SaveFolders.h"

#include <array>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tavrin::ui {

namespace {

// The folders remembered in this run, one per kind (empty: none yet).
std::array<QString, 3>& remembered() {
    static std::array<QString, 3> folders;
    return folders;
}

QString& folderOf(FileKind kind) { return remembered()[static_cast<std::size_t>(kind)]; }

} // namespace

QString startFolder(FileKind kind) {
    // A folder removed since is not offered.
    if (const QString& folder = folderOf(kind); !folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

QString startPath(FileKind kind, const QString& name) { return QDir(startFolder(kind)).filePath(name); }

void rememberFolder(FileKind kind, const QString& filePath) {
    if (!filePath.isEmpty()) folderOf(kind) = QFileInfo(filePath).absolutePath();
}

} // namespace tavrin::ui
