// SPDX-License-Identifier: GPL-3.0-or-later
// The span chart on the sample catalogue, loaded from the sheet module as the window loads it:
// for every size, each tip-force curve is named in a legend that shows all of it, ordered by
// wall thickness, in a colour that its neighbours do not share; hovering shows one readout of
// at most three lines that names the curve under the pointer and never resizes the charts; the
// sheet's tip-force chart has its heading and every curve's name on its page.

#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QProcess>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QToolTip>
#include <QValueAxis>
#include <QtTest>

#include "UiTestSupport.h"
#include "lists/Lists.h"
#include "ui/CalculationSnapshot.h"
#include "ui/SheetModule.h"

using namespace tavrin;
using namespace tavrin::ui;
using namespace Qt::StringLiterals;

namespace {

CalculationSnapshot snapshotOf(const EntryTexts& entries) {
    ProgramState state;
    testing::RecordingSink messages;
    const auto snap = makeCalculationSnapshot(state, Catalogue(testing::scratchFolder()), entries,
                                              gradeBoxEnabled(entries.Material), messages);
    if (!snap) qFatal("the calculation of %s failed", entries.NominalSize.c_str());
    return *snap;
}

EntryTexts stainless4() {
    return {"4", "Stainless Steel", "TP316", "SCH 10S", "50", "0.1", "1", "3", "10", "193", "100"};
}

struct OpenChart {
    QWidget parent;
    std::unique_ptr<QWidget> owned; // the span chart, a window of its own
    QWidget* dialog = nullptr;
    QChartView* force = nullptr;
    QChartView* ratio = nullptr;
    QLabel* readout = nullptr;
    QList<QLineSeries*> curves; // the walls' curves, without the entered length's line
    QStringList legend;
    QList<QLabel*> legendLabels;
};

bool open(OpenChart& chart, const CalculationSnapshot& snap, UnitSystem units = UnitSystem::Metric) {
    SheetModule* module = sheetModule(nullptr);
    if (!module) return false;
    chart.owned.reset(module->spanChart(snap, &chart.parent, nullptr, units));
    chart.dialog = chart.owned.get();
    if (!chart.dialog) return false;
    chart.dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    chart.dialog->show();
    if (!QTest::qWaitForWindowExposed(chart.dialog)) return false;
    chart.force = chart.dialog->findChild<QChartView*>(u"TipForceChart"_s);
    chart.ratio = chart.dialog->findChild<QChartView*>(u"StressRatioChart"_s);
    chart.readout = chart.dialog->findChild<QLabel*>(u"PointerValues"_s);
    if (!chart.force || !chart.ratio || !chart.readout) return false;
    for (QAbstractSeries* s : chart.force->chart()->series())
        if (auto* line = qobject_cast<QLineSeries*>(s); line && !line->name().startsWith(u"entered length"_s))
            chart.curves << line;
    if (QWidget* legend = chart.dialog->findChild<QWidget*>(u"TipForceLegend"_s)) {
        // In reading order of the legend: down each column.
        QList<QLabel*> labels = legend->findChildren<QLabel*>(u"LegendEntry"_s);
        std::sort(labels.begin(), labels.end(), [](const QLabel* a, const QLabel* b) {
            return a->x() != b->x() ? a->x() < b->x() : a->y() < b->y();
        });
        for (QLabel* label : labels) chart.legend << label->text();
        chart.legendLabels = labels;
    }
    return true;
}

// The force of a curve at the point nearest the entered length.
double forceAt(const QLineSeries* curve, double length) {
    const QList<QPointF> points = curve->points();
    return std::min_element(points.begin(), points.end(),
                            [length](const QPointF& a, const QPointF& b) {
                                return std::fabs(a.x() - length) < std::fabs(b.x() - length);
                            })
        ->y();
}

double hueDistance(const QColor& a, const QColor& b) {
    const double d = std::fabs(a.hueF() - b.hueF());
    return std::min(d, 1 - d) * 360;
}

bool isNumber(const QString& text) {
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

QString pdfPageText(const QString& pdf, int page) {
    QProcess p;
    p.start(u"pdftotext"_s,
            {u"-f"_s, QString::number(page), u"-l"_s, QString::number(page), u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace

class SpanChartTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everySizesCurvesAreNamedOrderedAndColoured();
    void hoverShowsOneCompactReadout();
    void sheetChartHasItsHeadingAndEveryName();
    void tipForceChartFollowsTheEnteredLengthAndMarksItsWall();
    void aPipePushedTheOtherWayIsOverStressedByMagnitude();
    void unitsBoxDrawsTheChartsInFeetAndPoundsForce();
    void fitsTheScreenAndShrinksWithoutCuttingALabel();

private:
    std::unique_ptr<testing::ScratchDir> dir_;
};

void SpanChartTest::init() {
    namespace fs = std::filesystem;
    dir_ = std::make_unique<testing::ScratchDir>();
    for (const std::string& name : {PipeDataFileName, AlloyDataFileName})
        fs::copy_file(fs::path(TAVRIN_BUILD_CATALOGUE_DIR) / name, dir_->file(name));
}

void SpanChartTest::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    dir_.reset();
}

void SpanChartTest::everySizesCurvesAreNamedOrderedAndColoured() {
    int sizes = 0;
    for (const std::string material : {"Carbon Steel", "Stainless Steel"}) {
        ProgramState state;
        testing::RecordingSink messages;
        const auto items = buildSizeComboItems(state, dir_->catalogue(), material, messages);
        QVERIFY(items && !items->empty());
        for (const std::string& size : *items) {
            const std::vector<std::string> walls = WallComboItems(state, dir_->catalogue(), size);
            QVERIFY(!walls.empty());
            EntryTexts entries{size, material, "TP304", walls.front(), "50", "0.1", "1", "3", "10", "200", "100"};
            OpenChart chart;
            QVERIFY(open(chart, snapshotOf(entries)));
            const QString what = QString::fromStdString(material + " " + size);
            QVERIFY2(!chart.curves.isEmpty(), qPrintable(what));

            // The legend names every curve, in the curves' order, then the entered length;
            // each name is shown whole, inside the dialog.
            QStringList names;
            for (const QLineSeries* curve : chart.curves) names << curve->name();
            QCOMPARE(chart.legend.mid(0, names.size()), names);
            QCOMPARE(chart.legend.size(), names.size() + 1);
            QVERIFY(chart.legend.last().startsWith(u"entered length"_s));
            for (const QLabel* label : chart.legendLabels) {
                QVERIFY2(label->isVisible() && label->width() >= label->sizeHint().width(), qPrintable(label->text()));
                const QRect inDialog(label->mapTo(chart.dialog, QPoint(0, 0)), label->size());
                QVERIFY2(chart.dialog->rect().contains(inDialog), qPrintable(label->text()));
            }

            // Thinnest first: the force (which grows with the wall) rises curve by curve.
            for (qsizetype i = 1; i < chart.curves.size(); ++i)
                QVERIFY2(forceAt(chart.curves[i - 1], 3) < forceAt(chart.curves[i], 3),
                         qPrintable(what + u": "_s + names[i - 1] + u" / "_s + names[i]));

            // Colours: all different, neighbours far apart on the colour circle.
            QSet<QRgb> colours;
            for (qsizetype i = 0; i < chart.curves.size(); ++i) {
                colours.insert(chart.curves[i]->pen().color().rgb());
                if (i > 0)
                    QVERIFY2(hueDistance(chart.curves[i - 1]->pen().color(), chart.curves[i]->pen().color()) > 60,
                             qPrintable(what));
            }
            QCOMPARE(colours.size(), chart.curves.size());

            // A curve with a name (identification or schedule) shows its names only; a curve
            // known only by its thickness shows that in mm.
            for (const QString& name : names) {
                const QStringList parts = name.split(u", "_s);
                if (name.endsWith(u" mm"_s)) {
                    QVERIFY2(isNumber(parts.last().chopped(3)), qPrintable(name));
                } else {
                    for (const QString& part : parts) QVERIFY2(!isNumber(part), qPrintable(what + u": "_s + name));
                }
            }
            ++sizes;
        }
    }
    QVERIFY(sizes > 40);
}

void SpanChartTest::hoverShowsOneCompactReadout() {
    OpenChart chart;
    QVERIFY(open(chart, snapshotOf(stainless4())));
    QVERIFY(chart.curves.size() >= 15);
    const QSize forceSize = chart.force->size(), ratioSize = chart.ratio->size();
    QChart* c = chart.force->chart();
    // Onto three curves in turn, at the entered length.
    for (const qsizetype index : {qsizetype(0), chart.curves.size() / 2, chart.curves.size() - 1}) {
        const QLineSeries* curve = chart.curves[index];
        const QPointF onCurve = c->mapToPosition(QPointF(3.0, forceAt(curve, 3.0)), const_cast<QLineSeries*>(curve));
        const QPoint at = chart.force->mapFromScene(c->mapToScene(onCurve));
        QTest::mouseMove(chart.force->viewport(), at);
        QTRY_VERIFY(chart.readout->text().contains(curve->name() + u": "_s));
        const QStringList lines = chart.readout->text().split(u'\n');
        QVERIFY2(lines.size() <= 3, qPrintable(chart.readout->text()));
        QVERIFY(lines.first().startsWith(u"length 3.0"_s));
        QVERIFY(lines.at(1).startsWith(u"stress ratio "_s));
        QVERIFY(!QToolTip::isVisible());
        QCOMPARE(chart.force->size(), forceSize);
        QCOMPARE(chart.ratio->size(), ratioSize);
    }
    // Over the stress ratio chart: the calculated wall's force.
    QTest::mouseMove(chart.ratio->viewport(), chart.ratio->viewport()->rect().center());
    QTRY_VERIFY(chart.readout->text().contains(u"SCH 10S"_s));
    QVERIFY(chart.readout->text().split(u'\n').size() <= 3);
    QCOMPARE(chart.force->size(), forceSize);

    if (const QByteArray shots = qgetenv("TAVRIN_SCREENSHOT_DIR"); !shots.isEmpty())
        chart.dialog->grab().save(QString::fromLocal8Bit(shots) + u"/span-chart-4in-stainless.png"_s);
}

void SpanChartTest::sheetChartHasItsHeadingAndEveryName() {
    const CalculationSnapshot snap = snapshotOf(stainless4());
    OpenChart chart;
    QVERIFY(open(chart, snap));
    QVERIFY(chart.legend.size() > 15); // the names of the curves, as the dialog shows them
    QTemporaryDir out;
    const QString pdf = out.filePath(u"sheet.pdf"_s);
    std::string error;
    QVERIFY2(saveSheetPdf(*sheetModule(nullptr), snap, {}, pdf, &error), error.c_str());
    int page = 0;
    QString text;
    for (int n = 1; n < 10 && !page; ++n) {
        text = pdfPageText(pdf, n);
        if (text.contains(u"Tip force against length, each wall of size 4\""_s)) page = n;
    }
    QVERIFY(page > 0);
    // The heading, then the chart and its legend on the same page.
    QVERIFY(text.contains(u"Tip force (kgf)"_s));
    for (const QString& name : chart.legend) QVERIFY2(text.contains(name), qPrintable(name));
}

void SpanChartTest::tipForceChartFollowsTheEnteredLengthAndMarksItsWall() {
    struct Case {
        EntryTexts entries;
        QString wallCurve; // the name of the calculated wall's curve
    };
    const Case cases[] = {
        // Far shorter than the minimum length: today's spike at the left.
        {{"4", "Stainless Steel", "TP316", "SCH 10S", "50", "0.1", "1", "0.5", "20", "193", "70"},
         u"SCH 10, SCH 10S"_s},
        {stainless4(), u"SCH 10, SCH 10S"_s},
        {{"2", "Carbon Steel", "TP304", "STD", "25", "0.2", "1", "1.5", "30", "207", "70"}, u"STD, SCH 40, SCH 40S"_s},
    };
    for (const Case& c : cases) {
        const CalculationSnapshot snap = snapshotOf(c.entries);
        OpenChart chart;
        QVERIFY(open(chart, snap));
        const double entered = std::stod(c.entries.PipeLength);
        QChart* force = chart.force->chart();
        const auto* x = qobject_cast<QValueAxis*>(force->axes(Qt::Horizontal).first());
        const auto* y = qobject_cast<QValueAxis*>(force->axes(Qt::Vertical).first());
        QVERIFY(x && y);
        // Every curve crosses the entered length inside the plot, the largest force there in
        // the upper part of it; the lengths reach at most four times the entered one.
        double largest = 0;
        for (const QLineSeries* curve : chart.curves) largest = std::max(largest, forceAt(curve, entered));
        QVERIFY2(y->max() >= largest && y->max() <= 2 * largest, qPrintable(c.wallCurve));
        QVERIFY2(x->max() > entered && x->max() <= 4 * entered + 1e-9, qPrintable(c.wallCurve));

        // The calculated wall's curve is marked where it meets the entered length, and named there.
        const QLineSeries* wall = nullptr;
        for (const QLineSeries* curve : chart.curves)
            if (curve->name() == c.wallCurve) wall = curve;
        QVERIFY2(wall, qPrintable(c.wallCurve));
        QList<QScatterSeries*> marks;
        for (QAbstractSeries* series : force->series())
            if (auto* mark = qobject_cast<QScatterSeries*>(series)) marks << mark;
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks.first()->name(), u"entered wall "_s + c.wallCurve);
        QCOMPARE(marks.first()->points(), QList<QPointF>{QPointF(entered, forceAt(wall, entered))});
        QGraphicsSimpleTextItem* label = nullptr;
        for (QGraphicsItem* item : force->scene()->items())
            if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item); text && text->text() == c.wallCurve)
                label = text;
        QVERIFY2(label && label->isVisible(), qPrintable(c.wallCurve));
        QVERIFY(force->plotArea().contains(label->sceneBoundingRect()));

        // On the sheet too: the name beside the mark as well as in the legend.
        QTemporaryDir out;
        const QString pdf = out.filePath(u"sheet.pdf"_s);
        std::string error;
        QVERIFY2(saveSheetPdf(*sheetModule(nullptr), snap, {}, pdf, &error), error.c_str());
        QString text;
        for (int n = 1; n < 10 && !text.contains(u"Tip force (kgf)"_s); ++n) text = pdfPageText(pdf, n);
        QVERIFY2(text.count(c.wallCurve) >= 2, qPrintable(text));
        if (const QByteArray shots = qgetenv("TAVRIN_SCREENSHOT_DIR"); !shots.isEmpty())
            chart.dialog->grab().save(QString::fromLocal8Bit(shots) + u"/span-chart-"_s +
                                      QString::fromStdString(c.entries.PipeLength) + u"m.png"_s);
    }
}

void SpanChartTest::aPipePushedTheOtherWayIsOverStressedByMagnitude() {
    // 2" STD carbon steel, 3 m, -50 mm: a stress ratio of -148.596 %.
    const CalculationSnapshot snap =
        snapshotOf({"2", "Carbon Steel", "TP304", "STD", "0", "0", "0", "3", "-50", "207", "70"});
    OpenChart chart;
    QVERIFY(open(chart, snap));
    QStringList lines;
    for (QAbstractSeries* series : chart.ratio->chart()->series())
        if (auto* line = qobject_cast<QLineSeries*>(series);
            line && line->count() == 2 && line->at(0).y() == line->at(1).y())
            lines << line->name() + u" @ "_s + QString::number(line->at(0).y());
    QVERIFY2(lines.contains(u"100 % (allowable stress) @ 100"_s), qPrintable(lines.join(u'|')));
    QVERIFY2(lines.contains(u"-100 % (allowable stress) @ -100"_s), qPrintable(lines.join(u'|')));
    // The figures at the entered length say over-stress, the ratio with its sign.
    auto* atEntered = chart.dialog->findChild<QLabel*>(u"EnteredLengthValues"_s);
    QVERIFY(atEntered);
    QVERIFY2(atEntered->text().contains(u"stress ratio -148.596 % (over-stress)"_s), qPrintable(atEntered->text()));
}

// Opened in US units (the remembered Sheet Details' choice), the charts are in ft and lbf: the
// 4" SCH 10S case's tip force at the entered length is the hand-worked 79.564 lbf at 9.843 ft
// (tests/calculation/test_units.cpp); the units box draws them again in m and kgf.
void SpanChartTest::unitsBoxDrawsTheChartsInFeetAndPoundsForce() {
    const CalculationSnapshot snap = snapshotOf(stainless4());
    OpenChart chart;
    QVERIFY(open(chart, snap, UnitSystem::Us));
    const auto axisTitle = [](QChartView* view, Qt::Orientation orientation) {
        return view->chart()->axes(orientation).first()->titleText();
    };
    QCOMPARE(axisTitle(chart.force, Qt::Horizontal), u"Length (ft)"_s);
    QCOMPARE(axisTitle(chart.force, Qt::Vertical), u"Tip force (lbf)"_s);
    QCOMPARE(axisTitle(chart.ratio, Qt::Horizontal), u"Length (ft)"_s);
    const QLineSeries* tenS = nullptr;
    for (const QLineSeries* curve : chart.curves)
        if (curve->name().contains(u"SCH 10S"_s)) tenS = curve;
    QVERIFY(tenS);
    const double enteredFeet = 3 / 0.3048;
    QCOMPARE(QString::number(forceAt(tenS, enteredFeet), 'f', 3), u"79.564"_s);
    QVERIFY(chart.legend.last().endsWith(u"9.843 ft"_s));
    auto* atEntered = chart.dialog->findChild<QLabel*>(u"EnteredLengthValues"_s);
    QVERIFY(atEntered);
    QVERIFY2(atEntered->text().contains(u"length 9.843 ft"_s) && atEntered->text().contains(u"79.564 lbf"_s),
             qPrintable(atEntered->text()));

    auto* units = chart.dialog->findChild<QComboBox*>(u"Units"_s);
    QVERIFY(units);
    QCOMPARE(units->currentIndex(), 1);
    units->setCurrentIndex(0);
    auto* force = chart.dialog->findChild<QChartView*>(u"TipForceChart"_s);
    QVERIFY(force && force != chart.force);
    QCOMPARE(axisTitle(force, Qt::Horizontal), u"Length (m)"_s);
    QCOMPARE(axisTitle(force, Qt::Vertical), u"Tip force (kgf)"_s);
    atEntered = chart.dialog->findChild<QLabel*>(u"EnteredLengthValues"_s);
    QVERIFY2(atEntered->text().contains(u"length 3.000 m"_s), qPrintable(atEntered->text()));
    QCOMPARE(chart.dialog->findChildren<QChartView*>().size(), 2); // the US charts are gone
}

// The texts a chart view shows (the axes' labels and titles, the marks' names).
QStringList chartTexts(const QChartView* view) {
    QStringList texts;
    for (const QGraphicsItem* item : view->scene()->items()) {
        if (!item->isVisible()) continue;
        if (const auto* simple = dynamic_cast<const QGraphicsSimpleTextItem*>(item))
            texts << simple->text();
        else if (const auto* rich = dynamic_cast<const QGraphicsTextItem*>(item))
            texts << rich->toPlainText();
    }
    return texts;
}

void SpanChartTest::fitsTheScreenAndShrinksWithoutCuttingALabel() {
    // The tip forces of nineteen walls (the tallest legend of the sample catalogue), and a small
    // pipe whose forces reach 10 kgf (steps of 2.5 there would be written "3" and "8"); in
    // either system of units, whose labels differ in length.
    const EntryTexts small{"2", "Carbon Steel", "TP304", "STD", "0", "0.1", "1", "3", "5", "207", "70"};
    for (const auto& [entries, units] :
         {std::pair{stainless4(), UnitSystem::Metric}, std::pair{small, UnitSystem::Metric},
          std::pair{stainless4(), UnitSystem::Us}, std::pair{small, UnitSystem::Us}}) {
        OpenChart chart;
        QVERIFY(open(chart, snapshotOf(entries), units));
        // With a window manager's frame (about 32 pixels), the whole window fits 1366 x 768, and
        // 1280 x 1024 at a scale of 1.5 (853 x 682 in the window's pixels).
        const QSize least = chart.dialog->minimumSizeHint();
        QVERIFY2(least.width() + 16 <= 853 && least.height() + 32 <= 682,
                 qPrintable(u"%1 x %2"_s.arg(least.width()).arg(least.height())));

        // From that size up to the size it opens at, every control is in the window and no axis
        // label is cut short or written wrong.
        for (int step = 0; step <= 10; ++step) {
            chart.dialog->resize(least.width() + (820 - least.width()) * step / 10,
                                 least.height() + (900 - least.height()) * step / 10);
            QTest::qWait(50);
            const QString what = QString::fromStdString(entries.NominalSize) +
                                 (units == UnitSystem::Us ? u"\" US"_s : u"\""_s) +
                                 u" %1 x %2"_s.arg(chart.dialog->width()).arg(chart.dialog->height());
            for (const QChartView* view : {chart.force, chart.ratio}) {
                const QStringList texts = chartTexts(view);
                QVERIFY(texts.size() > 4);
                for (const QString& text : texts)
                    QVERIFY2(!text.contains(QChar(0x2026)) && !text.endsWith(u"..."_s),
                             qPrintable(what + u" "_s + view->objectName() + u": "_s + texts.join(u" | "_s)));
                // Two labels at least on each axis, each step one that the labels' decimals write.
                for (const QAbstractAxis* axis : view->chart()->axes()) {
                    const auto* values = qobject_cast<const QValueAxis*>(axis);
                    QVERIFY(values && (values->max() - values->min()) / values->tickInterval() >= 1);
                    const QString format = values->labelFormat();
                    const int decimals = format == u"%.0f"_s ? 0 : format == u"%.2f"_s ? 2 : 3;
                    const double scaled = values->tickInterval() * std::pow(10.0, decimals);
                    QVERIFY2(std::fabs(scaled - std::round(scaled)) < 1e-6,
                             qPrintable(what + u": step "_s + QString::number(values->tickInterval()) + u" written "_s +
                                        format));
                }
            }
            for (const QWidget* control : chart.dialog->findChildren<QWidget*>()) {
                if (!control->isVisibleTo(chart.dialog) || control->parentWidget() != chart.dialog) continue;
                QVERIFY2(chart.dialog->rect().contains(control->geometry()), qPrintable(what + control->objectName()));
            }
            QVERIFY(chart.legendLabels.size() > 5);
            for (const QLabel* label : chart.legendLabels)
                QVERIFY2(label->isVisible() && label->width() >= label->sizeHint().width(),
                         qPrintable(what + label->text()));
        }
    }
}

QTEST_MAIN(SpanChartTest)
#include "test_span_chart.moc"
