// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetContent.h"

#include <cstdlib>

#include <QChart>
#include <QCoreApplication>
#include <QDateTime>
#include <QGraphicsScene>
#include <QLocale>
#include <QPainter>
#include <QSvgRenderer>

#include "SheetFonts.h"
#include "SpanCharts.h"
#include "calculation/Verdict.h"
#include "data/VarConst.h"

namespace tavrin::ui {

namespace {

// Builds the sheet of one case as blocks appended from top to bottom: sheetContent sets the order,
// and the add… helpers append to the same layout it passes them. Text and figures come ready made
// from the snapshot, so the chosen units mostly select between texts it already holds. Pictures
// are not drawn here but left as callbacks that run when a page is painted. The short texts for
// verdict, case and calculation number are separate functions, so that the frame and the footers
// can use them without a layout.
const QString SketchResource = QStringLiteral(":/sketch.svg");

// These are free functions with no class to supply a translation context, so the context is fixed
// as "Sheet"; a translation filed under another one is not found.
QString tr(const char* text) { return QCoreApplication::translate("Sheet", text); }

// The length is taken from the view, which need not end in a null character.
QString utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The SVG is loaded on every call, so nothing is kept between paints. If it cannot be loaded, a
// note is drawn inside the same area and the block keeps its height.
void drawSketch(QPainter& p, const QRectF& area) {
    QSvgRenderer renderer(SketchResource);
    if (!renderer.isValid()) {
        p.setPen(Qt::black);
        p.drawText(area, Qt::AlignCenter, tr("(sketch not available)"));
        return;
    }
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, area);
    p.restore();
}

// A chart drawn as vectors: laid out at a screen size, then scaled into `area`.
void drawChart(QPainter& p, const QRectF& area, QChart* chart) {
    QGraphicsScene scene; // owns the chart
    // The scene deletes the chart when this function returns, so each call must be given a newly
    // made chart that nothing else owns.
    scene.addItem(chart);
    // The layout takes the proportions of the area, so one scale fits both directions: an area
    // 3800 wide and 1900 tall gives 760 by 380, scaled by 5.
    const QSizeF layoutSize(760, 760 * area.height() / area.width());
    chart->resize(layoutSize);
    chart->setBackgroundRoundness(0);
    chart->setTitle({}); // the sheet gives each chart a heading of its own
    // Qt Charts lays out and maps some series (an area's lower line) in posted events.
    QCoreApplication::sendPostedEvents();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    scene.render(&p, area, QRectF(QPointF(0, 0), layoutSize));
    p.restore();
}

// A text of the core's (UTF-8) as the sheet shows it: each word of it, as an entry typed into
// it, at most ShownTextLimit characters, the whole at most a few times that.
QString shownWords(const std::string& text) {
    QString shown;
    qsizetype word = 0;
    for (const QChar c : utf8(text)) { // one pass: linear in the text
        // White space resets the count, so the limit applies to each word. The count is in UTF-16
        // units: a character outside the basic plane counts as two.
        word = c.isSpace() ? 0 : word + 1;
        // With a limit of n, a word of n + 5 characters keeps its first n, gets the mark once at
        // character n + 1, and loses the other four without a further mark.
        if (word <= ShownTextLimit)
            shown += c;
        else if (word == ShownTextLimit + 1)
            shown += ShownTextMark;
    }
    // Many short words can all stay under the word limit, so the whole text has a limit of its
    // own; marks already inserted count towards it.
    return shown.size() > 8 * ShownTextLimit ? shown.left(8 * ShownTextLimit) + ShownTextMark : shown;
}

// The time of the calculation with its zone: the zone's abbreviation where the system gives one
// ("UTC", "CET"), else its offset from UTC, since Windows names its zones in words ("W. Europe
// Standard Time", or "Coordinated Universal Time" for UTC itself).
QString zonedTime(const QDateTime& time) {
    QString zone = time.timeZoneAbbreviation();
    if (zone.isEmpty() || zone.contains(QLatin1Char(' '))) {
        const int offset = time.offsetFromUtc();
        zone = QStringLiteral("UTC");
        // An offset of -12600 seconds gives "UTC-03:30": the sign is written once, then 12600 /
        // 3600 = 3 hours and the remaining 1800 / 60 = 30 minutes. A zero offset stays plain
        // "UTC".
        if (offset != 0)
            zone += QStringLiteral("%1%2:%3")
                        .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                        .arg(std::abs(offset) / 3600, 2, 10, QLatin1Char('0'))
                        .arg(std::abs(offset) % 3600 / 60, 2, 10, QLatin1Char('0'));
    }
    // The C locale keeps the digits the same whatever the user's language. The zone is appended
    // afterwards because its letters inside the format could be read as date fields.
    return QLocale::c().toString(time, QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + zone;
}

// The picture callbacks run after this function has returned: they hold the span series by
// reference, hence the need for a living snapshot, while the local figures are copied into them.
// Without stress ratios both chart indices in the content stay empty, which tells the caller there
// is no chart to resize.
void addSpanCharts(BlockLayout& s, SheetContent& content, const CalculationSnapshot& snap, double chartMm,
                   UnitSystem units) {
    const SpanSeries& span = snap.span.series(units);
    if (span.stressRatio.empty()) {
        s.paragraph(tr("No span chart for this calculation."), sheetSansFont(9));
        return;
    }
    QString about = tr("Stress ratio against length for an imposed tip deflection (the same for every wall: "
                       "\u03c3 = 3 E \u03b4 OD / (2 L\u00b2)); ");
    const Figures figures = figuresOf(snap);
    // A missing minimum length and one of zero or less are worded alike; the test for presence
    // must come before the value is read.
    about += span.minimumLength && *span.minimumLength > 0
                 ? tr("minimum length %1 %2.")
                       .arg(figures(static_cast<double>(*span.minimumLength)), QString::fromLatin1(span.lengthUnit))
                 : tr("no minimum length.");
    s.paragraph(about, sheetSansFont(9));
    s.subheading(shownText(stressRatioTitle(span)));
    content.ratioChart = s.picture(s.mm(chartMm), [&span, figures](QPainter& p, const QRectF& area) {
        drawChart(p, area, stressRatioChart(span, figures));
    });
    s.space(3);
    s.subheading(shownText(tipForceTitle(span)));
    content.forceChart = s.picture(s.mm(chartMm), [&span, figures](QPainter& p, const QRectF& area) {
        drawChart(p, area, tipForceChart(span, figures));
    });
    s.legend(tipForceLegend(span, figures), 4);
    // A failure of the walls as a whole gets one line, then each wall with an error of its own
    // gets another, so a missing curve is explained on the sheet.
    if (!span.wallsError.empty())
        s.paragraph(tr("No tip forces: %1").arg(shownLatin1(span.wallsError)), sheetSansFont(9));
    for (const WallSpan& wall : span.walls)
        if (!wall.error.empty())
            s.paragraph(tr("Wall %1 not drawn: %2").arg(shownLatin1(wall.wall), shownLatin1(wall.error)),
                        sheetSansFont(9));
}

// The place of an entry in Entries.
std::size_t entryIndex(std::string EntryTexts::*field) {
    // Finds the row by comparing member pointers. A field that is not in Entries gives
    // Entries.size(), so a caller that uses the result as an index must pass a listed field.
    std::size_t i = 0;
    while (i < Entries.size() && Entries[i].field != field) ++i;
    return i;
}

// The entries in a table: as typed with their unit, and in US units their converted figures.
void addEntries(BlockLayout& s, const CalculationSnapshot& snap, UnitSystem units) {
    const bool usUnits = units == UnitSystem::Us;
    std::vector<std::vector<QString>> entries{{tr("Entry"), tr("As typed"), tr("Unit"), tr("Meaning")}};
    // The US column goes in at position 3, between unit and meaning; the rows below insert theirs
    // at the same position, or figures would stand under the wrong heading.
    if (usUnits) entries.front().insert(entries.front().begin() + 3, tr("US customary"));
    for (std::size_t i = 0; i < Entries.size(); ++i) {
        const Entry& entry = Entries[i];
        QString meaning = utf8(entry.meaning);
        if (entry.field == &EntryTexts::Grade && !snap.result.gradeEnabled)
            meaning += tr(" (not used for carbon steel)");
        std::vector<QString> row{utf8(entry.caption), shownLatin1(snap.result.entries.*entry.field),
                                 entry.unit.empty() ? QStringLiteral("-") : utf8(entry.unit), meaning};
        // The US figures are matched to Entries by index alone, so both must keep the same order.
        // An entry without a converted figure shows a dash.
        if (usUnits)
            row.insert(row.begin() + 3, snap.us.entries[i].empty() ? QStringLiteral("-") : utf8(snap.us.entries[i]));
        entries.push_back(std::move(row));
    }
    // One share of the width for each column, five with the US figures and four without; either
    // set adds up to 1.
    if (usUnits)
        s.table(entries, {0.21, 0.15, 0.07, 0.19, 0.38});
    else
        s.table(entries, {0.24, 0.22, 0.08, 0.46});
}

// The calculation's figures in US units, each converted from the calculated value.
void addUsResults(BlockLayout& s, const CalculationSnapshot& snap) {
    s.heading(tr("Results in US customary units"));
    s.paragraph(tr("Converted from the calculated values (1 in = 25.4 mm, 1 ft = 0.3048 m, 1 lb = 0.45359237 kg, "
                   "1 lbf = 1 lb \u00d7 9.80665 m/s\u00b2, 1 psi = 1 lbf/in\u00b2); the report below keeps the "
                   "program's own units."),
                sheetSansFont(9));
    s.space(1);
    std::vector<std::vector<QString>> rows{{tr("Quantity"), tr("Value"), tr("Unit")}};
    // Nothing is converted or rounded here: quantity, figure and unit are printed as the snapshot
    // gives them.
    for (const UsFigureLine& line : snap.us.results)
        rows.push_back({utf8(line.quantity), utf8(line.figure), utf8(line.unit)});
    s.table(rows, {0.5, 0.3, 0.2});
}

} // namespace

// Puts the stress sentence on the first line and the minimum length on the second, each shortened
// separately so that a long first one cannot push out the other.
QString verdictText(const CalculationSnapshot& snap, UnitSystem units) {
    const VerdictTexts& verdict = units == UnitSystem::Us ? snap.us.verdict : snap.verdict;
    return shownWords(verdict.stress) + QLatin1Char('\n') + shownWords(verdict.minimumLength);
}

// Size 4, wall 40, material X with the grade disabled and length 6 read: 4" 40, X, length 6 m. An
// enabled grade follows the material after a space; US units add the converted length in brackets.
QString caseText(const CalculationSnapshot& snap, UnitSystem units) {
    QString material = shownLatin1(snap.result.entries.Material);
    if (snap.result.gradeEnabled) material += QLatin1Char(' ') + shownLatin1(snap.result.entries.Grade);
    QString length = tr("%1 m").arg(shownLatin1(snap.result.entries.PipeLength));
    if (units == UnitSystem::Us) length += tr(" (%1)").arg(utf8(snap.us.entries[entryIndex(&EntryTexts::PipeLength)]));
    // One arg call with four texts fills all the markers in a single pass, so a "%2" typed into an
    // entry stays as typed; chained calls would replace it.
    return tr("%1\" %2, %3, length %4")
        .arg(shownLatin1(snap.result.entries.NominalSize), shownLatin1(snap.result.entries.WallDesignation), material,
             length);
}

// Line breaks and runs of spaces are folded first, since the footer has a single line. Number 12
// and revision B give "Calc. 12, Rev. B"; either alone gives its own half, and paintPackage puts
// other words in place of an empty result.
QString calculationText(const SheetDetails& details) {
    const QString number = shownText(details.calculation.simplified()),
                  revision = shownText(details.revision.simplified());
    if (number.isEmpty()) return revision.isEmpty() ? QString() : tr("Rev. %1").arg(revision);
    return revision.isEmpty() ? tr("Calc. %1").arg(number) : tr("Calc. %1, Rev. %2").arg(number, revision);
}

// All six fields are passed on even when empty, so the captions do not depend on what was filled
// in.
void addTitleBlock(BlockLayout& s, const SheetDetails& details) {
    s.titleBlock({{tr("Project"), shownText(details.project)},
                  {tr("Calculation / line no."), shownText(details.calculation)},
                  {tr("Revision"), shownText(details.revision)},
                  {tr("Prepared by"), shownText(details.preparedBy)},
                  {tr("Checked by"), shownText(details.checkedBy)},
                  {tr("Date"), shownText(details.date)}},
                 3);
}

SheetContent sheetContent(QPaintDevice* device, double width, const CalculationSnapshot& snap,
                          const SheetDetails& details, double chartMm) {
    // The chart indices start empty and are plain positions in the layout, so they stay valid when
    // the content is handed to the caller; the reference below serves only inside this function.
    SheetContent content{BlockLayout(device, width), {}, {}};
    BlockLayout& s = content.layout;
    s.paragraph(tr("Tavrin \u2014 Calculation Sheet"), sheetSansFont(18, true));
    s.paragraph(
        tr("Cantilever pipe check: a straight pipe fixed at one end, with an imposed deflection at the free end"),
        sheetSansFont(10));
    s.space(3);
    addTitleBlock(s, details);
    s.space(3);
    if (details.units == UnitSystem::Us) {
        s.paragraph(tr("Figures in US customary units; the entries as typed beside their US values, and the 27-line "
                       "report and the worked calculation in the program's own units."),
                    sheetSansFont(9));
        s.space(2);
    }
    // The colour follows the calculation's over-stress flag, not the wording, so it is the same in
    // both unit systems.
    s.framed(verdictText(snap, details.units), sheetSansFont(10.5, true),
             snap.result.overStress ? SheetOverStressColour : QColor(Qt::black));
    s.space(3);
    s.table({{tr("Item"), tr("Value")},
             {tr("Calculated"), zonedTime(snap.calculatedAt)},
             {tr("Program"), tr("Tavrin %1").arg(QString::fromStdString(ProgramVersion))},
             {tr("Working folder"), snap.workingFolder},
             {tr("Pipe catalogue"), QString::fromStdString(PipeDataFileName)},
             {tr("Grade file"), QString::fromStdString(AlloyDataFileName)}},
            {0.25, 0.75});

    s.heading(tr("Entries"));
    addEntries(s, snap, details.units);
    if (details.units == UnitSystem::Us) addUsResults(s, snap);

    s.heading(tr("Sketch"));
    s.picture(s.mm(48), drawSketch);

    s.heading(tr("Report"));
    std::vector<QString> lines;
    std::vector<bool> red;
    // Both lists grow together, one flag for each line, because monoLines matches them by
    // position.
    for (std::size_t i = 0; i < snap.reportLines.size(); ++i) {
        lines.push_back(shownLatin1(snap.reportLines[i]));
        red.push_back(isRedReportLine(i, snap.result.overStress));
    }
    s.monoLines(lines, red);
    s.space(2);
    // The note comes from the metric verdict even when US units are chosen, as it belongs to the
    // report, which keeps its own units.
    s.paragraph(shownWords(snap.verdict.reportNote), sheetSansFont(10, true),
                snap.result.overStress ? SheetOverStressColour : QColor(Qt::black));

    s.heading(tr("Span chart"));
    addSpanCharts(s, content, snap, chartMm, details.units);

    s.heading(tr("Worked calculation"));
    s.paragraph(tr("Every conversion and formula in the order the calculation ran them: quantity [unit] and meaning, "
                   "the formula, the formula with the numbers (six significant digits) and the result."),
                sheetSansFont(9));
    s.space(1);
    // Steps are written in full, not passed through shownWords: a formula with part of it cut
    // could not be followed.
    for (const std::string& step : snap.workedSteps) {
        s.paragraph(utf8(step), sheetMonoFont(8), Qt::black);
        s.space(0.8);
    }
    return content;
}

} // namespace tavrin::ui
