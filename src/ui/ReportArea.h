// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report area's rendering of a calculation: its 27 lines, the stress lines red when the
// pipe is over-stressed, and the verdict in words as the area's accessible description.

class QPlainTextEdit;

namespace tavrin::ui {

struct CalculationSnapshot;

// Replaces what `memo` shows with the snapshot's report, its cursor at the start.
void showReport(QPlainTextEdit* memo, const CalculationSnapshot& snapshot);

} // namespace tavrin::ui
