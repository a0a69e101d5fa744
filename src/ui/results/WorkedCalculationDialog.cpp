// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/results/WorkedCalculationDialog.h"

#include <QDialogButtonBox>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ui/widgets/WidgetHelpers.h"

namespace tavrin::ui {

namespace {
// Builds a read-only text view over a Close button and fills it with one paragraph a step. The
// constructor settles font and wrapping once; setSteps measures its indent in that font and
// rebuilds the whole text, so one dialog can be refilled.
constexpr int InitialWidth = 900;
constexpr int InitialHeight = 520;
constexpr int HangingIndentCharacters = 4; // the continuation lines of a step stand in by this much
} // namespace

WorkedCalculationDialog::WorkedCalculationDialog(QWidget* parent) : QDialog(parent), text_(new QTextEdit(this)) {
    setObjectName(QStringLiteral("WorkedCalculation"));
    setWindowTitle(QStringLiteral("Worked Calculation"));
    text_->setObjectName(QStringLiteral("Steps"));
    text_->setAccessibleName(QStringLiteral("Worked calculation steps"));
    text_->setReadOnly(true);
    // Set after setReadOnly, which resets these flags to its own choice; the keyboard flag lets
    // the steps be selected without a mouse.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setFont(monoFont());
    text_->setAcceptRichText(false);
    text_->setLineWrapMode(QTextEdit::WidgetWidth);
    text_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    resize(InitialWidth, InitialHeight);
}

void WorkedCalculationDialog::setSteps(const std::vector<std::string>& lines) {
    text_->clear();
    // In pixels, from the width of a digit: digits 8 pixels wide give an indent of 32.
    const double indent = HangingIndentCharacters * text_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    QTextBlockFormat step;
    step.setLeftMargin(indent);
    step.setTextIndent(-indent); // the first line starts at the edge, the rest stand in
    QTextCursor cursor(text_->document());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A cleared document still holds one empty paragraph. The first step takes it over;
        // inserting a block there too would leave a blank line on top.
        if (i == 0)
            cursor.setBlockFormat(step);
        else
            cursor.insertBlock(step);
        cursor.insertText(QString::fromUtf8(lines[i].data(), static_cast<qsizetype>(lines[i].size())));
    }
    text_->moveCursor(QTextCursor::Start); // from the first step
}

} // namespace tavrin::ui
