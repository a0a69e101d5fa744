// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include "ui/widgets/CompletingComboBox.h"

namespace uitest {

using tavrin::testing::PipeRow;

// Gives the widget tests their program: files in a scratch folder, the windows created on them, a
// watcher for message boxes, and readers for lists, memo text and text colours. A modal box holds
// up the code that opened it but still runs an event loop, so the watcher polls on a 5 ms timer
// and can answer while the test waits. StartedProgram ties the parts together: its watcher exists
// before any window does, and its files are written before the windows are created.
BoxAnswerer::BoxAnswerer() {
    connect(&timer_, &QTimer::timeout, this, &BoxAnswerer::poll);
    timer_.start(5);
}

void BoxAnswerer::poll() {
    // The cast gives null when nothing is modal or the modal widget is of another class, such as a
    // file dialog; those are left for the test to answer.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    SeenBox seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.details = box->detailedText();
    seen.icon = box->icon();
    // The answers the box offers; with details Qt adds its "Show Details..." toggle, which
    // answers nothing (an action-role button).
    QList<QAbstractButton*> answers = box->buttons();
    if (!seen.details.isEmpty())
        answers.removeIf([box](QAbstractButton* b) { return box->buttonRole(b) == QMessageBox::ActionRole; });
    seen.buttons = static_cast<int>(answers.size());
    QAbstractButton* ok = answers.isEmpty() ? nullptr : answers.first();
    seen.okIsDefaultAndEscape =
        ok && ok->text() == QStringLiteral("OK") && box->defaultButton() == ok && box->escapeButton() == ok;
    // Stored before the click, since the click can close the box and run whatever is connected to
    // it.
    boxes.push_back(seen);
    if (ok) ok->click();
}

QStringList BoxAnswerer::texts() const {
    QStringList list;
    for (const SeenBox& b : boxes) list << b.text;
    return list;
}

const std::vector<std::string> CarbonSizes = {"1/8",   "1/4",   "3/8", "1/2",   "3/4", "1",
                                              "1 1/4", "1 1/2", "2",   "2 1/2", "3"};

std::vector<PipeRow> catalogueRows() {
    std::vector<PipeRow> rows;
    for (std::size_t i = 0; i < CarbonSizes.size(); ++i) {
        const std::string& size = CarbonSizes[i];
        if (size == "2") {
            rows.push_back({"2", "60.30", "3.91", "5.44", "", "STD", "40"});
            rows.push_back({"2", "60.30", "5.54", "7.48", "", "XS", "80"});
        } else {
            rows.push_back({size, "30.00", "3.00", "2.00", "", "STD", "40"});
        }
        // Index 10, "3", gets no 10S row. The total is 22 rows: ten sizes with one STD row, two
        // rows for "2", and ten 10S rows.
        if (i < 10) rows.push_back({size, size == "2" ? "60.30" : "30.00", "2.77", "3.93", "", "", "10S"});
    }
    return rows;
}

void writeCatalogue(const std::vector<PipeRow>& rows) { tavrin::testing::writePipeFile(rows); }

void writeGrades() { tavrin::testing::writeAlloyFile({{"TP304", "1.5"}, {"TP316", "2.5"}}); }

void writeSettings(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    tavrin::testing::writeFile(tavrin::SettingsFileName, text);
}

TavrinWindows startProgram() { return createWindows(Title, tavrin::Catalogue(tavrin::testing::scratchFolder())); }

StartedProgram::StartedProgram(const std::vector<std::string>& settings, const std::function<void()>& prepare) {
    // A home of its own, where the save dialogs start (it has no documents folder).
    qputenv("HOME", QByteArray::fromStdString(dir.path()));
    writeCatalogue();
    writeGrades();
    if (!settings.empty()) writeSettings(settings);
    // Runs after the default files are written, so it can overwrite or remove them, and before the
    // windows are created.
    if (prepare) prepare();
    w = startProgram();
}

void StartedProgram::showActive() const {
    w.mainWindow->show();
    QApplication::setActiveWindow(w.mainWindow.get());
    // A failed QVERIFY returns from this helper only; the calling test goes on with the failure
    // recorded.
    QVERIFY(QTest::qWaitForWindowActive(w.mainWindow.get()));
}

QStringList itemsOf(const CompletingComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->item(i);
    return items;
}

QStringList memoLines(const QPlainTextEdit* memo) {
    QStringList lines;
    // An empty document still has one block, so an empty memo gives one empty string, not an empty
    // list.
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) lines << b.text();
    return lines;
}

// Greys, black and white have hue -1 and fail. (255, 120, 120) has saturation 0.53 and passes;
// (255, 128, 128) has 0.498 and does not.
bool isRed(const QColor& colour) { return colour.hsvHue() == 0 && colour.hsvSaturationF() >= 0.5f; }

std::vector<bool> redLines(const QPlainTextEdit* memo) {
    std::vector<bool> red;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
        // An empty line counts as not red; otherwise a single fragment with no colour of its own,
        // or another colour, clears the flag. Entries match memoLines by index.
        bool allRed = !b.text().isEmpty();
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.foreground().style() == Qt::NoBrush || !isRed(f.foreground().color())) allRed = false;
        }
        red.push_back(allRed);
    }
    return red;
}

void chooseFile(QFileDialog* dialog, const QString& path) {
    dialog->selectFile(path);
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(path);
    // QFileDialog::accept is protected, so the call goes through the base class; being virtual, it
    // still runs the file dialog's version.
    static_cast<QDialog*>(dialog)->accept();
}

} // namespace uitest
