// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/results/WorkedCalculationDialog.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

#include "ui/widgets/WidgetHelpers.h"

namespace tavrin::ui {

namespace {
constexpr int InitialWidth = 900;
constexpr int InitialHeight = 520;
} // namespace

WorkedCalculationDialog::WorkedCalculationDialog(QWidget* parent) : QDialog(parent), text_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("WorkedCalculation"));
    setWindowTitle(QStringLiteral("Worked Calculation"));
    text_->setObjectName(QStringLiteral("Steps"));
    text_->setAccessibleName(QStringLiteral("Worked calculation steps"));
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setFont(monoFont());
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    resize(InitialWidth, InitialHeight);
}

void WorkedCalculationDialog::setSteps(const std::vector<std::string>& lines) {
    QStringList shown;
    for (const std::string& line : lines) shown << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    text_->setPlainText(shown.join(QLatin1Char('\n')));
    text_->moveCursor(QTextCursor::Start); // from the first step
}

} // namespace tavrin::ui
