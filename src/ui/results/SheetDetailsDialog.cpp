// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/results/SheetDetailsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavrin::ui {

namespace {

struct FieldText {
    QString SheetDetails::*field;
    const char* caption;
    const char* name;
};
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
        label->setBuddy(box);
        form->addRow(label, box);
        boxes_[i] = box;
    }
    auto* note = new QLabel(QStringLiteral("Printed in the title block of the calculation sheet; an empty field is "
                                           "left as a line to write on."),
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

SheetDetails SheetDetailsDialog::details() const {
    SheetDetails details;
    for (std::size_t i = 0; i < Fields.size(); ++i) details.*Fields[i].field = boxes_[i]->text().trimmed();
    return details;
}

} // namespace tavrin::ui
