// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The nomenclature dialog: the cantilever sketch drawn large enough to read, and OK.

#include "ui/widgets/OwnedDialog.h"

namespace tavrin::ui {

class TForm3 : public OwnedDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* owner);
};

} // namespace tavrin::ui
