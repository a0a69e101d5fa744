// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The worked calculation of the last successful "Calculate": every conversion and formula with
// its numbers, one step a line, in a fixed-pitch font, selectable and copyable.

#include <string>
#include <vector>

#include <QDialog>

class QPlainTextEdit;

namespace tavrin::ui {

class WorkedCalculationDialog : public QDialog {
    Q_OBJECT
public:
    explicit WorkedCalculationDialog(QWidget* parent);
    // Shows these step lines (UTF-8), replacing what was shown.
    void setSteps(const std::vector<std::string>& lines);
    QPlainTextEdit* text() const { return text_; }

private:
    QPlainTextEdit* text_;
};

} // namespace tavrin::ui
