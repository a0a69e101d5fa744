// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Windows.h"

namespace tavrin::ui {

TavrinWindows createWindows(const QString& programTitle, const tavrin::Catalogue& catalogue) {
    TavrinWindows windows;
    windows.Form1 = std::make_unique<TForm1>(programTitle, catalogue);
    windows.Form2 = std::make_unique<TForm2>();
    windows.Form3 = std::make_unique<TForm3>();
    windows.Form1->setDialogs(windows.Form2.get(), windows.Form3.get());
    return windows;
}

} // namespace tavrin::ui
