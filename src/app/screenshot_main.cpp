// SPDX-License-Identifier: GPL-3.0-or-later
// Development helper behind scripts/screenshot: starts the real windows in the current folder
// (which holds the catalogue files), runs a calculation as a user would and saves PNGs of the
// main window, of both dialogs, of the report's context menu, the worked calculation and the
// Compare dialog into the folder given as the only argument; then starts the
// windows once more in an empty folder and saves the "File not found." box with its details.
//
// Message boxes that appear on the way are answered with OK and their texts printed, so that a
// broken catalogue is reported instead of hanging the script.

#include <cstdio>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "runtime/RunTimeError.h"
#include "ui/Windows.h"
#include "ui/results/CompareSizesDialog.h"
#include "ui/results/ResultActions.h"
#include "ui/results/WorkedCalculationDialog.h"
#include "ui/widgets/CompletingComboBox.h"

using namespace tavrin::ui;

namespace {

bool save(QWidget* widget, const QString& file) {
    QApplication::processEvents();
    const bool ok = widget->grab().save(file, "PNG");
    std::printf("%s %s\n", ok ? "wrote" : "FAILED to write", qPrintable(file));
    return ok;
}

// Picks `size` in the size box the way a user does (text, then the size handler), then the wall.
void choose(TForm1& form, const QString& size, const QString& wall, const QString& length, const QString& deflection) {
    const TForm1Controls& c = form.controls();
    c.sizeBox->setText(size);
    form.onSizeChanged();
    c.wallBox->setText(wall);
    c.lengthBox->setText(length);
    c.deflectionBox->setText(deflection);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    // A box with details is saved with its details shown, once.
    bool detailsSaved = false;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::printf("message box \"%s\": %s\n", qPrintable(box->windowTitle()), qPrintable(box->text()));
            if (!box->detailedText().isEmpty() && !detailsSaved) {
                for (QAbstractButton* button : box->buttons())
                    if (box->buttonRole(button) == QMessageBox::ActionRole) button->click(); // "Show Details..."
                detailsSaved = save(box, out.filePath(QStringLiteral("file-not-found.png")));
            }
            box->defaultButton()->click();
        }
    });
    answerer.start(50);

    const TavrinWindows windows =
        createWindows(QString::fromLatin1(tavrin::programTitle("tavrin")), tavrin::Catalogue("."));
    TForm1& form = *windows.mainWindow;
    form.show();
    QApplication::setActiveWindow(&form);

    bool ok = true;
    // A modest pipe: the usual report.
    choose(form, QStringLiteral("2"), QStringLiteral("STD"), QStringLiteral("3"), QStringLiteral("5"));
    form.controls().calculateButton->click();
    ok &= save(&form, out.filePath(QStringLiteral("main-window.png")));
    ok &= save(form.controls().jacketNote, out.filePath(QStringLiteral("notes.png")));

    // A long pipe bent far: stress over the allowable, lines 9 and 10 in red.
    choose(form, QStringLiteral("2"), QStringLiteral("STD"), QStringLiteral("2"), QStringLiteral("40"));
    form.controls().calculateButton->click();
    ok &= save(&form, out.filePath(QStringLiteral("main-window-over-stress.png")));

    // The report's context menu, the worked calculation and the Compare dialog.
    {
        const QPoint at(40, 60);
        QMenu* menu = form.results().contextMenu(at);
        menu->popup(form.controls().reportArea->viewport()->mapToGlobal(at));
        ok &= save(menu, out.filePath(QStringLiteral("context-menu.png")));
        menu->close();
        delete menu;
    }
    form.results().workedCalculation()->trigger();
    ok &= save(form.results().workedDialog(), out.filePath(QStringLiteral("worked-calculation.png")));
    form.results().workedDialog()->close();
    form.results().compareSizes()->trigger();
    ok &= save(form.results().compareDialog(), out.filePath(QStringLiteral("compare-sizes.png")));
    form.results().compareDialog()->close();

    form.onAbout();
    ok &= save(windows.aboutDialog.get(), out.filePath(QStringLiteral("about.png")));
    ok &= save(&form, out.filePath(QStringLiteral("main-window-dialog-open.png")));
    windows.aboutDialog->okButton()->click();

    form.onSketchClicked();
    ok &= save(windows.nomenclatureDialog.get(), out.filePath(QStringLiteral("nomenclature.png")));
    windows.nomenclatureDialog->okButton()->click();

    // Started in a folder without a catalogue: the "File not found." box with its details.
    const QTemporaryDir empty;
    const QString catalogueFolder = QDir::currentPath();
    if (empty.isValid() && QDir::setCurrent(empty.path())) {
        const TavrinWindows elsewhere =
            createWindows(QString::fromLatin1(tavrin::programTitle("tavrin")), tavrin::Catalogue("."));
        QDir::setCurrent(catalogueFolder);
    }
    ok &= detailsSaved;

    return ok ? 0 : 1;
}
