// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's three windows, created in the start-up order: the main window first (its
// creation runs its onCreate), then the About and the nomenclature dialogs, both hidden.

#include <memory>

#include <QString>

#include "ui/TForm1.h"
#include "ui/TForm2.h"
#include "ui/TForm3.h"

namespace tavrin::ui {

struct TavrinWindows {
    std::unique_ptr<TForm1> mainWindow;
    std::unique_ptr<TForm2> aboutDialog;
    std::unique_ptr<TForm3> nomenclatureDialog;
};

// `catalogue`: the folder of the data files and the settings file, as main names it.
TavrinWindows createWindows(const QString& programTitle, const tavrin::Catalogue& catalogue);

} // namespace tavrin::ui
