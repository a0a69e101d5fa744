// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/results/SheetDetailsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavrin::ui {

namespace {

// Drives the dialog from one table of text fields, each row pairing a member of SheetDetails with
// its caption and object name. The constructor makes a line edit for each row and keeps it in
// boxes_ at the row's index; details() walks the same table to read the boxes back into the same
// members. The units stand apart, in a combo box whose item order both methods rely on.
struct FieldText {
    QString SheetDetails::*field;
    const char* caption;
    const char* name;
};
// The "&" marks each caption's Alt key, and the letters must differ, also from the U of the units:
// "Checked by" takes H because "Calculation" has C. FieldCount must equal the number of rows,
// since a missing row would leave a null member pointer for the loops to use.
const std::array<FieldText, SheetDetailsDialog::FieldCount> Fields = {{
    {&SheetDetails::project, "&Project:", "Project"},
    {&SheetDetails::calculation, "&Calculation / line no.:", "Calculation"},
    {&SheetDetails::revision, "&Revision:", "Revision"},
    {&SheetDetails::preparedBy, "Prepared &by:", "PreparedBy"},
    {&SheetDetails::checkedBy, "C&hecked by:", "CheckedBy"},
    {&SheetDetails::date, "&Date:", "Date"},
}};

} // namespace

SheetDetailsDialog::SheetDetailsDialog(const SheetDetails& details, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SheetDetails"));
    setWindowTitle(QStringLiteral("Sheet Details"));
    auto* form = new QFormLayout;
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        auto* box = new QLineEdit(details.*Fields[i].field, this);
        box->setObjectName(QString::fromLatin1(Fields[i].name));
        box->setMinimumWidth(280);
        auto* label = new QLabel(QString::fromLatin1(Fields[i].caption), this);
        // Without a buddy, the caption's Alt key would not move the focus to the box.
        label->setBuddy(box);
        form->addRow(label, box);
        boxes_[i] = box;
    }
    units_ = new QComboBox(this);
    units_->setObjectName(QStringLiteral("Units"));
    // Item 0 is metric and item 1 US customary; the index set below and the test in details()
    // depend on this order.
    units_->addItem(QStringLiteral("Metric (the report's units)"));
    units_->addItem(QStringLiteral("US customary (in, ft, lb, lbf, psi)"));
    units_->setCurrentIndex(details.units == UnitSystem::Us ? 1 : 0);
    auto* unitsLabel = new QLabel(QStringLiteral("&Units:"), this);
    unitsLabel->setBuddy(units_);
    form->addRow(unitsLabel, units_);
    auto* note = new QLabel(QStringLiteral("Printed in the title block of the calculation sheet; an empty field is "
                                           "left as a line to write on. In US units the sheet shows its figures "
                                           "converted, and the entries as typed and converted."),
                            this);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

// Spaces around a text are dropped, so " A-12 " gives "A-12" and a field of spaces alone counts as
// empty. Any index other than 1 gives metric.
SheetDetails SheetDetailsDialog::details() const {
    SheetDetails details;
    for (std::size_t i = 0; i < Fields.size(); ++i) details.*Fields[i].field = boxes_[i]->text().trimmed();
    details.units = units_->currentIndex() == 1 ? UnitSystem::Us : UnitSystem::Metric;
    return details;
}

} // namespace tavrin::ui
