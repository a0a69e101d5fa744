// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About dialog: product name, version, a notice and the distribution terms, and OK.

#include "ui/widgets/OwnedDialog.h"

namespace tavrin::ui {

class TForm2 : public OwnedDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* owner);
};

} // namespace tavrin::ui
