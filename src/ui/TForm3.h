// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The nomenclature dialog: the cantilever sketch drawn large enough to read, and OK.

#include "ui/widgets/OwnedDialog.h"

class QLabel;

namespace tavrin::ui {

class TForm3 : public OwnedDialog {
    Q_OBJECT
public:
    TForm3();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* picture_; // Image1
};

} // namespace tavrin::ui
