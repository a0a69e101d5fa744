// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/UserFolder.h"

#include <iostream>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/WindowCommandLine.h"
#include "cli/Terminal.h"
#include "data/VarConst.h"
#include "ui/MessageBoxes.h"
#include "ui/platform/DesktopPlatform.h"

namespace tavrin::app {

namespace {

// Finds or fills the folder that the window runs in. holdsCatalogue asks whether either data file
// is in a folder; enterUserFolder makes the per-user folder, makes it the current one and then
// copies in what is missing. Both go through this one list of names.
const std::string* const DataFiles[] = {&tavrin::PipeDataFileName, &tavrin::AlloyDataFileName};

void say(const QString& message) { cli::printMessage(std::cerr, message.toLocal8Bit().toStdString(), WindowProgram); }

// Anything in the name's place, a dangling link too.
bool present(const QString& path) {
    const QFileInfo file(path);
    return file.exists() || file.isSymLink();
}

} // namespace

bool holdsCatalogue(const QString& folder) {
    const QDir dir(folder);
    for (const std::string* name : DataFiles)
        if (present(dir.filePath(QString::fromStdString(*name)))) return true;
    return false;
}

void enterUserFolder(const QString& sampleFolder) {
    const QString folder = ui::desktop::userFolderPath();
    if (!QDir().mkpath(folder) || !QDir::setCurrent(folder)) {
        say(QStringLiteral("could not make or enter the folder %1; starting in %2").arg(folder, QDir::currentPath()));
        return;
    }
    for (const std::string* name : DataFiles) {
        const QString file = QString::fromStdString(*name);
        // The bare name is looked up in the per-user folder, which has to be the current one by
        // now.
        if (present(file)) continue;
        const QString part = QLatin1Char('.') + file + QStringLiteral(".part");
        // QFile::copy does not overwrite, so a part file left by an interrupted copy would make
        // this one fail.
        QFile::remove(part);
        if (!QFile::copy(QDir(sampleFolder).filePath(file), part) || !QFile::rename(part, file)) {
            QFile::remove(part);
            say(QStringLiteral("could not copy the sample catalogue file \"%1\" into %2").arg(file, folder));
        }
    }
}

} // namespace tavrin::app
