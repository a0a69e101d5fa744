// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the widget suites share: a watcher that answers the program's message boxes (it finds
// the real QMessageBox, records it and presses its OK), a small catalogue in the scratch
// folder, and helpers to read the windows.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include "support/Fixtures.h"
#include "ui/Windows.h"
#include "ui/widgets/CompletingComboBox.h"

class QFileDialog;
class QPlainTextEdit;

namespace uitest {

using namespace tavrin::ui;
// Texts for the window are written as u"..."_s, as the window itself writes them.
using namespace Qt::StringLiterals;

struct SeenBox {
    QString title;
    QString text;
    QString details; // the box's detailed text, behind its "Show Details..." button
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool okIsDefaultAndEscape = false;
};

class BoxAnswerer : public QObject {
    Q_OBJECT
public:
    BoxAnswerer();
    std::vector<SeenBox> boxes;
    QStringList texts() const;
    void clear() { boxes.clear(); }

private:
    void poll();
    QTimer timer_;
};

// The program title that the tests pass to the main window.
inline const QString Title = QStringLiteral("Tavrin");

// Carbon-steel sizes of the fixture catalogue, in the order of the size list. "2" also has an
// XS record; the first ten sizes have a stainless (schedule 10S) record each.
extern const std::vector<std::string> CarbonSizes;
std::vector<tavrin::testing::PipeRow> catalogueRows();
void writeCatalogue(const std::vector<tavrin::testing::PipeRow>& rows = catalogueRows());
void writeGrades(); // TP304 (1.5 %), TP316 (2.5 %)
void writeSettings(const std::vector<std::string>& lines);

// The windows as the program creates them, on the test's scratch folder.
TavrinWindows startProgram();

// The program started as a user starts it: a scratch folder of its own holding the fixture
// catalogue and grades (and a settings file when `settings` is given), a watcher that answers
// message boxes from start-up on, and the windows. `prepare` runs in the folder just before
// the start, to change the files.
struct StartedProgram {
    explicit StartedProgram(const std::vector<std::string>& settings = {}, const std::function<void()>& prepare = {});
    tavrin::testing::ScratchDir dir;
    BoxAnswerer answerer;
    TavrinWindows w;
    TForm1& form() const { return *w.mainWindow; }
    const TForm1Controls& c() const { return w.mainWindow->controls(); }
    // Shows the main window and makes it the active one.
    void showActive() const;
};

// Answers the first visible top-level dialog of type T by `answer`, on a timer, once.
template <class T>
struct Answer : QObject {
    QTimer timer;
    bool answered = false;
    explicit Answer(std::function<void(T*)> answer) {
        connect(&timer, &QTimer::timeout, this, [this, answer] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<T*>(w); found && found->isVisible() && !answered) {
                    answered = true;
                    answer(found);
                }
        });
        timer.start(20);
    }
};

// Chooses `path` in an open file dialog and accepts it, as typing the name and pressing Open or
// Save does. selectFile() alone is not enough: while the name box has focus it leaves the box
// as it was, and until the folder's listing has arrived nothing is selected either, so the
// dialog would take its folder, stay open and wait.
void chooseFile(QFileDialog* dialog, const QString& path);

QStringList itemsOf(const CompletingComboBox* box);
QStringList memoLines(const QPlainTextEdit* memo);
// The text colours of the report's lines: true where the whole line is drawn in a red (hue 0,
// saturated; its lightness follows the report's background).
bool isRed(const QColor& colour);
std::vector<bool> redLines(const QPlainTextEdit* memo);

} // namespace uitest
