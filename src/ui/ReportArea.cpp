// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ReportArea.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include "calculation/Verdict.h"
#include "ui/Latin1Text.h"
#include "ui/ReportColour.h"
#include "ui/SheetModule.h"

namespace tavrin::ui {

void showReport(QPlainTextEdit* memo, const CalculationSnapshot& snapshot) {
    const std::vector<std::string>& lines = snapshot.reportLines;
    memo->clear();
    QTextCursor cursor(memo->document());
    const QTextCharFormat normal;
    QTextCharFormat warning;
    warning.setForeground(overStressRed(memo->palette().color(QPalette::Base)));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QTextCharFormat& format = isRedReportLine(i, snapshot.result.overStress) ? warning : normal;
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), format);
        else
            cursor.setBlockCharFormat(format);
        cursor.insertText(fromBytes(lines[i]), format);
    }
    memo->moveCursor(QTextCursor::Start);
    // The verdict in words: the red of the stress lines is not the only sign of an over-stress.
    memo->setAccessibleDescription(QString::fromUtf8(snapshot.verdict.spoken));
}

} // namespace tavrin::ui
