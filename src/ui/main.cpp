// SPDX-License-Identifier: GPL-3.0-or-later
// Tavrin: the window.

#include <string>

#include <QApplication>

#include "runtime/RunTimeError.h"
#include "ui/Windows.h"

int main(int argc, char* argv[])
{
    const std::string programPath = argc > 0 ? argv[0] : "tavrin";
    QApplication application(argc, argv);
    const tavrin::ui::TavrinWindows windows = tavrin::ui::createWindows(QString::fromLatin1(tavrin::programTitle(programPath)));
    windows.Form1->show();
    return application.exec();
}
