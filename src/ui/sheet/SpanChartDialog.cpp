// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpanChartDialog.h"

#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMouseEvent>
#include <QToolTip>
#include <QVBoxLayout>

#include "SpanCharts.h"

namespace tavrin::ui {

namespace {

// A chart view that reports the length under the pointer while it is over the plot area.
class PointerChartView : public QChartView {
public:
    PointerChartView(QChart* chart, SpanChartDialog* dialog) : QChartView(chart), dialog_(dialog) {
        setRenderHint(QPainter::Antialiasing);
        setMouseTracking(true);
        setMinimumSize(360, 260);
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        const QPointF scenePos = mapToScene(event->position().toPoint());
        const QPointF chartPos = chart()->mapFromScene(scenePos);
        if (chart()->plotArea().contains(chartPos))
            dialog_->showValuesAt(chart()->mapToValue(chartPos).x(), event->globalPosition().toPoint());
        QChartView::mouseMoveEvent(event);
    }

private:
    SpanChartDialog* dialog_;
};

} // namespace

SpanChartDialog::SpanChartDialog(const CalculationSnapshot& snapshot, QWidget* parent)
    : QDialog(parent), span_(snapshot.span), separator_(snapshot.decimalSeparator), values_(new QLabel(this)) {
    setObjectName(QStringLiteral("SpanChartDialog"));
    setWindowTitle(tr("Span Chart"));
    auto* layout = new QVBoxLayout(this);
    auto* ratio = new PointerChartView(stressRatioChart(span_, separator_), this);
    ratio->setObjectName(QStringLiteral("StressRatioChart"));
    ratio->setAccessibleName(tr("Stress ratio against length"));
    auto* force = new PointerChartView(tipForceChart(span_, separator_), this);
    force->setObjectName(QStringLiteral("TipForceChart"));
    force->setAccessibleName(tr("Tip force against length"));
    layout->addWidget(ratio, 1);
    layout->addWidget(force, 1);

    values_->setObjectName(QStringLiteral("PointerValues"));
    values_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    values_->setWordWrap(true);
    values_->setText(span_.wallsError.empty() ? tr("Move the pointer over a chart to read its values.")
                                              : tr("No tip forces: %1").arg(QString::fromLatin1(span_.wallsError)));
    layout->addWidget(values_);

    atEntered_ = new QLabel(this);
    atEntered_->setObjectName(QStringLiteral("EnteredLengthValues"));
    atEntered_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard); // takes Tab
    atEntered_->setWordWrap(true);
    const QString figures = valuesAtLength(span_, static_cast<double>(span_.enteredLength), separator_);
    atEntered_->setText(
        figures.isEmpty()
            ? tr("No figures at the entered length.")
            : tr("At the entered length: %1.").arg(QString(figures).replace(QLatin1Char('\n'), QStringLiteral("; "))));
    layout->addWidget(atEntered_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(820, 860);
}

void SpanChartDialog::showValuesAt(double length, const QPoint& globalPos) {
    const QString text = valuesAtLength(span_, length, separator_);
    values_->setText(QString(text).replace(QLatin1Char('\n'), QStringLiteral(";  ")));
    QToolTip::showText(globalPos, text, this);
}

} // namespace tavrin::ui
