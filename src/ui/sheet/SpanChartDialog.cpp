// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpanChartDialog.h"

#include <cmath>
#include <limits>

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include "SpanCharts.h"

namespace tavrin::ui {

namespace {

// A chart view that reports the values under the pointer while it is over the plot area.
class PointerChartView : public QChartView {
public:
    PointerChartView(QChart* chart, SpanChartDialog* dialog) : QChartView(chart), dialog_(dialog) {
        setRenderHint(QPainter::Antialiasing);
        setMouseTracking(true);
        // Small enough for the whole window to fit a screen of 1366 x 768, or 1280 x 1024 at a
        // scale of 1.5; the axes take fewer ticks as the plot shrinks, so no label is cut short.
        setMinimumSize(300, 175);
        // Narrow margins around the plot (the view's frame is margin enough on screen).
        chart->setMargins(QMargins(4, 4, 4, 4));
        chart->layout()->setContentsMargins(0, 0, 0, 0);
        connect(chart, &QChart::plotAreaChanged, this, [chart] { fitTicksToPlot(chart); });
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        const QPointF scenePos = mapToScene(event->position().toPoint());
        const QPointF chartPos = chart()->mapFromScene(scenePos);
        if (chart()->plotArea().contains(chartPos)) dialog_->showValuesAt(chart(), chart()->mapToValue(chartPos));
        QChartView::mouseMoveEvent(event);
    }

private:
    SpanChartDialog* dialog_;
};

// A short stroke of `pen`, as the legend shows a curve.
QPixmap stroke(const QPen& pen) {
    QPixmap picture(36, 12);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pen);
    p.drawLine(QPointF(2, 6), QPointF(34, 6));
    return picture;
}

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Every entry of the tip-force legend, in columns, none of them cut off.
QWidget* legendWidget(const std::vector<LegendEntry>& entries, QWidget* parent) {
    auto* legend = new QWidget(parent);
    legend->setObjectName(QStringLiteral("TipForceLegend"));
    auto* grid = new QGridLayout(legend);
    grid->setContentsMargins(8, 0, 8, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);
    constexpr int Columns = 4;
    const int rows = (static_cast<int>(entries.size()) + Columns - 1) / Columns;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const int row = i % rows, column = i / rows; // down the columns, thinnest first
        auto* swatch = new QLabel(legend);
        swatch->setPixmap(stroke(entries[std::size_t(i)].pen));
        auto* name = new QLabel(entries[std::size_t(i)].name, legend);
        name->setObjectName(QStringLiteral("LegendEntry"));
        grid->addWidget(swatch, row, 2 * column);
        grid->addWidget(name, row, 2 * column + 1);
    }
    for (int column = 0; column < Columns; ++column) grid->setColumnStretch(2 * column + 1, 1);
    return legend;
}

} // namespace

SpanChartDialog::SpanChartDialog(const CalculationSnapshot& snapshot, UnitSystem units)
    : QDialog(nullptr, Qt::Window), unitsBox_(new QComboBox(this)), layout_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("SpanChartDialog"));
    setWindowTitle(tr("Span Chart"));
    unitsBox_->setObjectName(QStringLiteral("Units"));
    unitsBox_->addItem(tr("Metric (m, kgf)"), QVariant::fromValue(static_cast<int>(UnitSystem::Metric)));
    unitsBox_->addItem(tr("US customary (ft, lbf)"), QVariant::fromValue(static_cast<int>(UnitSystem::Us)));
    unitsBox_->setCurrentIndex(units == UnitSystem::Us ? 1 : 0);
    auto* unitsLabel = new QLabel(tr("&Units:"), this);
    unitsLabel->setBuddy(unitsBox_);
    connect(unitsBox_, &QComboBox::currentIndexChanged, this,
            [this](int index) { showUnits(static_cast<UnitSystem>(unitsBox_->itemData(index).toInt())); });

    // The units box shares the Close button's row: a row less keeps the window short enough
    // for a small screen whatever the desktop's font.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(unitsLabel);
    bottomRow->addWidget(unitsBox_);
    bottomRow->addStretch(1);
    bottomRow->addWidget(buttons);
    layout_->addLayout(bottomRow);
    setSnapshot(snapshot);
    resize(820, 900);
}

void SpanChartDialog::setSnapshot(const CalculationSnapshot& snapshot) {
    source_ = snapshot.span;
    figures_ = figuresOf(snapshot);
    showUnits(static_cast<UnitSystem>(unitsBox_->currentData().toInt()));
}

void SpanChartDialog::showUnits(UnitSystem units) {
    {
        const QSignalBlocker quiet(unitsBox_);
        unitsBox_->setCurrentIndex(units == UnitSystem::Us ? 1 : 0);
    }
    // Everything above the units box and the Close button is made anew for the snapshot and the
    // units.
    delete charts_;
    span_ = source_.series(units);
    charts_ = new QWidget(this);
    charts_->setObjectName(QStringLiteral("Charts"));
    auto* layout = new QVBoxLayout(charts_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4); // tight, so that the window fits a small screen

    QChart* ratioChart = stressRatioChart(span_, figures_);
    QChart* forceChart = tipForceChart(span_, figures_);
    forceChart_ = forceChart;
    // The headings stand above the charts, as on the sheet.
    for (QChart* chart : {ratioChart, forceChart}) chart->setTitle({});
    auto* ratio = new PointerChartView(ratioChart, this);
    ratio->setObjectName(QStringLiteral("StressRatioChart"));
    ratio->setAccessibleName(tr("Stress ratio against length"));
    auto* force = new PointerChartView(forceChart, this);
    force->setObjectName(QStringLiteral("TipForceChart"));
    force->setAccessibleName(tr("Tip force against length"));
    layout->addWidget(heading(stressRatioTitle(span_), charts_));
    layout->addWidget(ratio, 1);
    layout->addWidget(heading(tipForceTitle(span_), charts_));
    layout->addWidget(force, 1);
    layout->addWidget(legendWidget(tipForceLegend(span_, figures_), charts_));

    // The readout: three lines at most, in a height of its own, so the charts never change size.
    values_ = new QLabel(charts_);
    values_->setObjectName(QStringLiteral("PointerValues"));
    values_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    values_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    values_->setFixedHeight(3 * values_->fontMetrics().lineSpacing() + 4);
    values_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    values_->setText(span_.wallsError.empty() ? tr("Move the pointer over a chart to read its values.")
                                              : tr("No tip forces: %1").arg(QString::fromLatin1(span_.wallsError)));
    layout->addWidget(values_);

    auto* atEntered = new QLabel(charts_);
    atEntered->setObjectName(QStringLiteral("EnteredLengthValues"));
    atEntered->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard); // takes Tab
    atEntered->setWordWrap(true);
    atEntered->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QString figures = valuesAtLength(span_, static_cast<double>(span_.enteredLength), figures_);
    atEntered->setText(
        figures.isEmpty()
            ? tr("No figures at the entered length.")
            : tr("At the entered length: %1.").arg(QString(figures).replace(QLatin1Char('\n'), QStringLiteral("; "))));
    // Every curve's figures can take many lines: they scroll in a height of at most four, so that
    // the window fits the screen.
    auto* scroll = new QScrollArea(charts_);
    scroll->setObjectName(QStringLiteral("EnteredLengthScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(atEntered);
    scroll->setMaximumHeight(4 * atEntered->fontMetrics().lineSpacing() + 4);
    scroll->setMinimumHeight(2 * atEntered->fontMetrics().lineSpacing() + 4);
    layout->addWidget(scroll);

    layout_->insertWidget(0, charts_, 1); // above the units box and the buttons
}

void SpanChartDialog::showValuesAt(QChart* chart, const QPointF& value) {
    int curve = -1;
    if (chart == forceChart_) {
        // The curve nearest the pointer, on the screen, at the pointer's length.
        double best = std::numeric_limits<double>::max();
        const QPointF pointer = chart->mapToPosition(value);
        const std::vector<ForceCurve> curves = tipForceCurves(span_);
        for (std::size_t i = 0; i < curves.size(); ++i) {
            const auto& points = curves[i].wall->points;
            const auto at = std::min_element(points.begin(), points.end(), [&](const SpanPoint& a, const SpanPoint& b) {
                return std::fabs(static_cast<double>(a.length) - value.x()) <
                       std::fabs(static_cast<double>(b.length) - value.x());
            });
            if (at == points.end()) continue;
            const QPointF onCurve =
                chart->mapToPosition(QPointF(static_cast<double>(at->length), static_cast<double>(at->value)));
            if (const double distance = std::fabs(onCurve.y() - pointer.y()); distance < best) {
                best = distance;
                curve = static_cast<int>(i);
            }
        }
    }
    values_->setText(valuesAtLength(span_, value.x(), figures_, curve));
}

} // namespace tavrin::ui
