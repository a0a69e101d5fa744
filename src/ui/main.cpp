// SPDX-License-Identifier: GPL-3.0-or-later
// Tavrin: the window, or with --sheet the calculation sheet without one.

#include <string>

#include <QApplication>

#include "runtime/RunTimeError.h"
#include "ui/SheetCommand.h"
#include "ui/Windows.h"

int main(int argc, char* argv[])
{
    const std::string programPath = argc > 0 ? argv[0] : "tavrin";
    // The sheet shows no window: it needs no display.
    if (sheetRequested(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (const std::optional<int> status = runSheetOption(QApplication::arguments()))
        return *status;
    const tavrin::ui::TavrinWindows windows = tavrin::ui::createWindows(QString::fromLatin1(tavrin::programTitle(programPath)));
    windows.Form1->show();
    return application.exec();
}
