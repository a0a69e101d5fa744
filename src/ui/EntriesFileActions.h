// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Save Entries As... (Ctrl+Shift+S) and Open Entries... (Ctrl+O): the eleven entry texts in a
// file of the user's choosing, one case (a pipe leg, say) a file. The file holds exactly the
// bytes of the settings file, so tavrin-report and tavrin --sheet read it as their ENTRIES.
// Opening reads it by the settings file's own reader; what the window then does with the texts
// (boxes, lists, grade rule) is the window's, as at its start.

#include <functional>
#include <string>

#include <QObject>
#include <QString>

#include "data/Entries.h"

class QAction;
class QWidget;

namespace tavrin::ui {

class EntriesFileActions : public QObject {
    Q_OBJECT
public:
    struct Window {
        std::function<EntryTexts()> entries;
        // Whether the entries can be written as shown; when not, the window has said why.
        std::function<bool()> entriesFit;
        // Loads the file (its name in the system's encoding) as the start loads the settings
        // file, and shows a failure in the error box.
        std::function<void(const std::string& fileName)> open;
    };

    EntriesFileActions(QWidget* window, const QString& programTitle, Window source);

    QAction* saveAs() const { return saveAs_; }
    QAction* open() const { return open_; }

    // Writes the entries to `path` as the settings file holds them, unless one cannot be written
    // as shown (Window::entriesFit); a failure goes to the error box.
    void saveTo(const QString& path);

private:
    void SaveAsClick();
    void OpenClick();

    QWidget* window_;
    QString title_;
    Window source_;
    QAction* saveAs_;
    QAction* open_;
};

} // namespace tavrin::ui
