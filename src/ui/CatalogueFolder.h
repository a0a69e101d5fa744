// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder the catalogue, the settings file and the window's own files are read from, as an
// absolute path: what the sheet names and where the file dialogs start.

#include <QDir>
#include <QString>

#include "data/Catalogue.h"
#include "ui/platform/DesktopPlatform.h"

namespace tavrin::ui {

inline QString catalogueFolderPath(const Catalogue& catalogue) {
    return QDir(desktop::fileNameText(catalogue.folder())).absolutePath();
}

} // namespace tavrin::ui
