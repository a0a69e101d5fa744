// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The worked calculation of the last successful "Calculate": every conversion and formula with
// its numbers, one step a paragraph, in a fixed-pitch font, selectable and copyable. A long step
// wraps to the dialog's width with a hanging indent, so the whole of it, its result at the end,
// reads without scrolling sideways.

#include <string>
#include <vector>

#include <QDialog>

class QTextEdit;

namespace tavrin::ui {

class WorkedCalculationDialog : public QDialog {
    Q_OBJECT
public:
    explicit WorkedCalculationDialog(QWidget* parent);
    // Shows these step lines (UTF-8), replacing what was shown.
    void setSteps(const std::vector<std::string>& lines);
    QTextEdit* text() const { return text_; }

private:
    QTextEdit* text_;
};

} // namespace tavrin::ui
