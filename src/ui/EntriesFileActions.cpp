// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/EntriesFileActions.h"

#include <exception>

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

#include "runtime/TextFile.h"
#include "settings/Settings.h"
#include "ui/MessageBoxes.h"
#include "ui/SaveFolders.h"
#include "ui/platform/DesktopPlatform.h"
#include "ui/results/ResultActions.h"

namespace tavrin::ui {

namespace {

// Both dialogs start with the first filter; the second lets a file with another ending be picked.
const QString EntriesFilter = QStringLiteral("Entries files (*.ini);;All files (*)");

// The window is the action's parent and so deletes it. Adding the action to the window is what
// makes its shortcut work even when no menu or button shows it.
QAction* windowAction(QWidget* window, const QString& text, const char* name, const QKeySequence& shortcut) {
    auto* action = new QAction(text, window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut); // from any control of the main window
    window->addAction(action);
    return action;
}

} // namespace

// Being a child of the window, this object is deleted with it, so the plain window pointer stays
// valid. The callbacks are moved in and asked anew at each click, so the entries are those of that
// moment.
EntriesFileActions::EntriesFileActions(QWidget* window, const QString& programTitle, Window source)
    : QObject(window), window_(window), title_(programTitle), source_(std::move(source)) {
    saveAs_ = windowAction(window, QStringLiteral("Save Entries As..."), "SaveEntriesAs",
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    open_ = windowAction(window, QStringLiteral("Open Entries..."), "OpenEntries", QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(saveAs_, &QAction::triggered, this, &EntriesFileActions::SaveAsClick);
    connect(open_, &QAction::triggered, this, &EntriesFileActions::OpenClick);
}

// The texts are fetched, turned into the settings file's form and written inside one try, so a
// failure at any of these steps ends in the error box and does not reach the event loop.
void EntriesFileActions::saveTo(const QString& path) {
    if (!source_.entriesFit()) return;
    try {
        replaceFileSafely(desktop::fileNameBytes(path), settingsFileText(source_.entries()));
    } catch (const std::exception& error) {
        // No details: those of a missing file tell where the catalogue is looked for.
        showRunTimeError(window_, title_, error.what());
    }
}

void EntriesFileActions::SaveAsClick() {
    // Refused before a name is asked for; saveTo asks again, for a caller of its own.
    if (!source_.entriesFit()) return;
    // Named after the case, as the calculation sheet is.
    const QString name = QFileInfo(defaultSheetName(source_.entries())).completeBaseName() + QStringLiteral(".ini");
    const QString path = QFileDialog::getSaveFileName(window_, QStringLiteral("Save Entries As"),
                                                      startPath(FileKind::Entries, name), EntriesFilter);
    // An empty path means that the dialog was cancelled: no folder is remembered and nothing is
    // written.
    if (path.isEmpty()) return;
    // Remembered before the write, so the next dialog starts in the chosen folder even if this
    // save fails.
    rememberFolder(FileKind::Entries, path);
    saveTo(path);
}

// Only picks the file and remembers its folder. There is no try here, because the window's open
// callback has to show a failure itself.
void EntriesFileActions::OpenClick() {
    const QString path = QFileDialog::getOpenFileName(window_, QStringLiteral("Open Entries"),
                                                      startFolder(FileKind::Entries), EntriesFilter);
    if (path.isEmpty()) return;
    rememberFolder(FileKind::Entries, path);
    source_.open(desktop::fileNameBytes(path));
}

} // namespace tavrin::ui
