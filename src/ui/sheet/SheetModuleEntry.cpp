// SPDX-License-Identifier: GPL-3.0-or-later
// The module's one export: the instance behind the SheetModule interface.

#include <QMessageBox>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include "PackagePainter.h"
#include "SheetPainter.h"
#include "SpanChartDialog.h"
#include "ui/SheetModule.h"

namespace tavrin::ui {

namespace {

class SheetModuleImpl : public SheetModule {
public:
    bool writePdf(const CalculationSnapshot& snapshot, const SheetDetails& details, QIODevice& out) override {
        QPdfWriter pdf(&out);
        pdf.setResolution(1200); // a high-resolution printer's, which the sheet was laid out for
        return paintSheet(snapshot, details, pdf, false);
    }

    bool writePackagePdf(const CalculationPackage& package, const SheetDetails& details, QIODevice& out) override {
        QPdfWriter pdf(&out);
        pdf.setResolution(1200); // as the sheet's
        return paintPackage(package, details, pdf);
    }

    void print(const CalculationSnapshot& snapshot, const SheetDetails& details, const QString& outputFile,
               QWidget* parent, const WholeFileWriter& toFile) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(sheetPageSize()));
        // What "Print to File" offers; the output stays the system's printer until it is chosen.
        printer.setOutputFileName(outputFile);
        printer.setOutputFormat(QPrinter::NativeFormat);
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QPrintDialog::tr("Print Calculation Sheet"));
        if (dialog.exec() != QDialog::Accepted) return;
        std::string error;
        bool printed = false;
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
            // Printed to a file: written whole or not at all, on the page chosen in the dialog.
            printed = toFile(
                printer.outputFileName(),
                [&](QIODevice& out) {
                    QPdfWriter pdf(&out);
                    pdf.setResolution(printer.resolution());
                    pdf.setPageLayout(printer.pageLayout());
                    return paintSheet(snapshot, details, pdf, true);
                },
                &error);
        } else {
            printed = paintSheet(snapshot, details, printer, true);
            if (!printed)
                error = QPrintDialog::tr("Cannot write \"%1\".").arg(printer.printerName()).toLocal8Bit().toStdString();
        }
        if (!printed) QMessageBox::warning(parent, QPrintDialog::tr("Print"), QString::fromLocal8Bit(error));
    }

    QWidget* spanChart(const CalculationSnapshot& snapshot, QWidget* messageParent, QWidget* open,
                       UnitSystem units) override {
        if (snapshot.span.series(units).stressRatio.empty()) { // a snapshot taken without its span series
            if (!open)
                QMessageBox::information(messageParent, SpanChartDialog::tr("Span Chart"),
                                         SpanChartDialog::tr("No span chart for this calculation."));
            return nullptr;
        }
        if (auto* chart = qobject_cast<SpanChartDialog*>(open)) {
            chart->setSnapshot(snapshot);
            return chart;
        }
        auto* chart = new SpanChartDialog(snapshot, units);
        chart->setAttribute(Qt::WA_DeleteOnClose);
        return chart;
    }
};

} // namespace

} // namespace tavrin::ui

extern "C" Q_DECL_EXPORT tavrin::ui::SheetModule* tavrinSheetModule() {
    static tavrin::ui::SheetModuleImpl module;
    return &module;
}
