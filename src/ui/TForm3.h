// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The nomenclature dialog: the cantilever sketch drawn large enough to read, and OK.

#include "ui/TForm2.h"

class TForm3 : public OwnedDialog {
    Q_OBJECT
public:
    explicit TForm3(TForm1* mainWindow);
};
