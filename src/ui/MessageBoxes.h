// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two kinds of message box of the window.
//  - The program's own checks ("Error in input data.", "Error #1.<size>", "Error #2."): a modal
//    box captioned "Error" with the error icon and a single OK that is default and escape
//    button; the message unchanged. WindowMessageSink shows them for the core.
//  - Run-time errors: the same kind of box, captioned with the program's title, the message
//    after the full-stop rule (showRunTimeError). A file that was not found gets details
//    (runTimeErrorDetails), behind the box's "Show Details..." button.

#include <exception>
#include <functional>
#include <string>

#include <QString>

#include "runtime/Messages.h"

class QWidget;

namespace tavrin::ui {

void showErrorBox(QWidget* parent, const QString& caption, const QString& text, const QString& details = {});

// The run-time error box for an error's message (the text of RunTimeError::what()).
void showRunTimeError(QWidget* parent, const QString& programTitle, const std::string& message,
                      const QString& details = {});

// Runs one event handler's body; an error that ends it (a run-time error, or any other such as
// memory) is shown in the run-time error box, so that none crosses the event loop.
void runGuarded(QWidget* parent, const QString& programTitle, const std::function<void()>& body);

// The details for a run-time error: for a file that was not found, the file's name, the
// folder it was looked for in (the working folder) and where an install keeps the sample
// catalogue; empty for every other error.
QString runTimeErrorDetails(const std::exception& error);

// The sample catalogue of the install the running program belongs to: found relative to the
// program's folder, so that an install moved as a whole works too (and on Windows, where the
// user chooses the install folder); the folder fixed when the program was built when there is
// none there (a build tree).
QString sampleCatalogueFolder();

// Shows the program's own checks, one box each. Within a start (beginStart to endStart) a crafted
// catalogue could bring thousands of boxes one after the other: the first few are the plain
// boxes above; each after them offers, beside its OK, to show no more of this start's boxes,
// and when that was chosen one last box at the end of the start counts the messages not shown.
class WindowMessageSink : public tavrin::MessageSink {
public:
    // The boxes of a start shown before any offers to stop.
    static constexpr int PlainBoxesAtStart = 5;

    explicit WindowMessageSink(QWidget* parent) : parent_(parent) {}
    void showMessage(const std::string& text) override;
    void beginStart();
    void endStart();

private:
    QWidget* parent_;
    bool inStart_ = false;
    int shownInStart_ = 0;
    bool quiet_ = false;             // the user chose to see no more of this start's boxes
    unsigned long long unshown_ = 0; // messages of this start not shown since
};

} // namespace tavrin::ui
