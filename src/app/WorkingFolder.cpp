// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WorkingFolder.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>

#include <QFile>

#include "app/WindowCommandLine.h"
#include "cli/Terminal.h"

namespace tavrin::app {

bool enterFolders(const QStringList& folders) {
    for (const QString& folder : folders) {
        const QByteArray path = QFile::encodeName(folder);
        if (::chdir(path.constData()) == 0) continue;
        // As make -C and tar -C say it, and tavrin-catalogue a file it cannot open.
        cli::printMessage(std::cerr, path.toStdString() + ": " + std::strerror(errno), WindowProgram);
        return false;
    }
    return true;
}

} // namespace tavrin::app
