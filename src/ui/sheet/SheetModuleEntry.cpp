// SPDX-License-Identifier: GPL-3.0-or-later
// The module's one export: the instance behind the SheetModule interface.

#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "SheetPainter.h"
#include "SpanChartDialog.h"
#include "ui/SheetModule.h"

namespace tavrin::ui {

namespace {

class SheetModuleImpl : public SheetModule {
public:
    bool writePdf(const CalculationSnapshot& snapshot, const SheetDetails& details, const QString& path,
                  QString* error) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return paintSheet(snapshot, details, printer, false, error);
    }

    QString print(const CalculationSnapshot& snapshot, const SheetDetails& details, const QString& outputFile,
                  QWidget* parent) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(sheetPageSize()));
        // What "Print to File" offers; the output stays the system's printer until it is chosen.
        printer.setOutputFileName(outputFile);
        printer.setOutputFormat(QPrinter::NativeFormat);
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QPrintDialog::tr("Print Calculation Sheet"));
        if (dialog.exec() != QDialog::Accepted) return {};
        QString error;
        if (!paintSheet(snapshot, details, printer, true, &error))
            QMessageBox::warning(parent, QPrintDialog::tr("Print"), error);
        return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    }

    void showSpanChart(const CalculationSnapshot& snapshot, QWidget* parent) override {
        if (snapshot.span.series().stressRatio.empty()) { // a snapshot taken without its span series
            QMessageBox::information(parent, SpanChartDialog::tr("Span Chart"),
                                     SpanChartDialog::tr("No span chart for this calculation."));
            return;
        }
        auto* dialog = new SpanChartDialog(snapshot, parent);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    }
};

} // namespace

} // namespace tavrin::ui

extern "C" Q_DECL_EXPORT tavrin::ui::SheetModule* tavrinSheetModule() {
    static tavrin::ui::SheetModuleImpl module;
    return &module;
}
