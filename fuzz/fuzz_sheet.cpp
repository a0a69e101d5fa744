// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation sheet's layout: an arbitrary catalogue, alloy file, eleven entries and title
// block through the calculation and the sheet's painter into a PDF in memory. Input parts
// (separated by "|||\n"): the pipe catalogue's bytes, the alloy file's bytes, the settings
// text with the entries, the title block (its six fields one a line, UTF-8: project,
// calculation, revision, prepared by, checked by, date). The entries' first byte also picks the
// decimal separator ('.' when even, ',' when odd).
//
// Checked: every block has a finite height of zero or more; a page holds more than its body's
// height only when one block alone is taller; the pages hold every block once, in order; the
// PDF is written whole, with as many pages as the layout has.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QBuffer>
#include <QPdfWriter>

#include "FuzzSupport.h"
#include "SheetPainter.h"
#include "runtime/RunTimeError.h"
#include "settings/Settings.h"
#include "ui/CalculationSnapshot.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_sheet: %s\n", what);
    std::abort();
}

class QuietSink : public tavrin::MessageSink {
public:
    void showMessage(const std::string&) override {}
};

void checkLayout(const tavrin::ui::LaidOutSheet& sheet, double body) {
    const auto& blocks = sheet.content.layout.blocks();
    for (const tavrin::ui::Block& block : blocks)
        if (!std::isfinite(block.height) || block.height < 0) fail("a block's height is not a length");
    std::size_t next = 0;
    for (const tavrin::ui::Page& page : sheet.pages) {
        if (tavrin::ui::filled(page) > body * (1 + 1e-9) && page.size() > 1) fail("a page holds more than its body");
        for (const tavrin::ui::Block* block : page)
            if (next >= blocks.size() || block != &blocks[next++]) fail("the pages do not hold the blocks in order");
    }
    if (next != blocks.size()) fail("a block is on no page");
}

} // namespace

// Fontconfig's caches, which Qt fills when it first matches a font and never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication application(*argc, *argv); // fonts and the sketch's resource
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tavrin::Catalogue catalogue(tavrin::fuzz::scratchDir());
    tavrin::fuzz::Parts parts(data, size);
    tavrin::fuzz::writeBytes(tavrin::PipeDataFileName, parts.next());
    tavrin::fuzz::writeBytes(tavrin::AlloyDataFileName, parts.next());
    const std::string settings(parts.next());
    const std::string_view title = parts.next();

    const tavrin::EntryTexts entries = tavrin::parseSettingsText(settings);
    tavrin::ProgramState state;
    state.decimalSeparator = !settings.empty() && (settings[0] & 1) ? ',' : '.';
    QuietSink messages;
    std::optional<tavrin::ui::CalculationSnapshot> snapshot;
    try {
        snapshot = tavrin::ui::makeCalculationSnapshot(state, catalogue, entries,
                                                       tavrin::gradeBoxEnabled(entries.Material), messages);
    } catch (const tavrin::RunTimeError&) {
        return 0; // no sheet for a calculation that failed
    }
    if (!snapshot) return 0;

    tavrin::ui::SheetDetails details;
    const QStringList lines =
        QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())).split(QLatin1Char('\n'));
    QString tavrin::ui::SheetDetails::*fields[] = {
        &tavrin::ui::SheetDetails::project,   &tavrin::ui::SheetDetails::calculation,
        &tavrin::ui::SheetDetails::revision,  &tavrin::ui::SheetDetails::preparedBy,
        &tavrin::ui::SheetDetails::checkedBy, &tavrin::ui::SheetDetails::date};
    for (qsizetype i = 0; i < lines.size() && i < 6; ++i) details.*fields[i] = lines[i];

    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    tavrin::ui::setUpSheetPage(writer, false);
    const tavrin::ui::PageFrame frame = tavrin::ui::sheetPageFrame(writer.pageLayout(), writer.logicalDpiX());
    const tavrin::ui::LaidOutSheet sheet = tavrin::ui::layOutSheet(&writer, frame, *snapshot, details);
    checkLayout(sheet, frame.bodyHeight());
    if (!tavrin::ui::paintSheet(*snapshot, details, writer, false)) fail("the PDF was not painted");
    const QByteArray bytes = pdf.data();
    if (!bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF")) fail("the PDF is not whole");
    if (!bytes.contains("/Count " + QByteArray::number(static_cast<qsizetype>(sheet.pages.size())) + "\n"))
        fail("the PDF's pages are not the layout's");
    return 0;
}
