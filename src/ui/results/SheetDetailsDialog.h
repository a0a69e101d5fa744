// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Sheet Details": the title block of the calculation sheet (project, calculation or line
// number, revision, prepared by, checked by, date), filled in before a sheet is saved or
// printed, or at any time from the report's menu; and the units the sheet shows its figures in.

#include <array>

#include <QDialog>

#include "ui/SheetModule.h"

class QComboBox;
class QLineEdit;

namespace tavrin::ui {

class SheetDetailsDialog : public QDialog {
    Q_OBJECT
public:
    SheetDetailsDialog(const SheetDetails& details, QWidget* parent);
    SheetDetails details() const;
    // The box of each field, in the order of the title block.
    QLineEdit* box(int index) const { return boxes_[std::size_t(index)]; }
    static constexpr int FieldCount = 6;
    // The units: metric (item 0) or US customary (item 1).
    QComboBox* unitsBox() const { return units_; }

private:
    std::array<QLineEdit*, FieldCount> boxes_{};
    QComboBox* units_;
};

} // namespace tavrin::ui
