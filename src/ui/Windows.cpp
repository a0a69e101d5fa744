// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Windows.h"

#include "ui/DesktopIntegration.h"

namespace tavrin::ui {

// Builds the three windows and gives the main one plain pointers to the two dialogs; the returned
// struct owns all three, so it must outlive any use of those pointers.
TavrinWindows createWindows(const QString& programTitle, const tavrin::Catalogue& catalogue) {
    TavrinWindows windows;
    windows.mainWindow = std::make_unique<TForm1>(programTitle, catalogue);
    windows.aboutDialog = std::make_unique<TForm2>();
    windows.nomenclatureDialog = std::make_unique<TForm3>();
    windows.mainWindow->setDialogs(windows.aboutDialog.get(), windows.nomenclatureDialog.get());
    integrateWithDesktop(windows.mainWindow.get());
    return windows;
}

} // namespace tavrin::ui
