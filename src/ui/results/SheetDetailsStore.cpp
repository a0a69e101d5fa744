// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/results/SheetDetailsStore.h"

#include <array>
#include <string_view>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "data/UnitSystem.h"
#include "runtime/InputFile.h"
#include "runtime/RunTimeError.h"
#include "runtime/TextFile.h"
#include "settings/SheetDetailsText.h"
#include "ui/platform/DesktopPlatform.h"

namespace tavrin::ui {

namespace {

// The fields in the order of the file's keys (SheetDetailKeys).
using Field = QString SheetDetails::*;
const std::array<Field, 6> Fields = {&SheetDetails::project,    &SheetDetails::calculation, &SheetDetails::revision,
                                     &SheetDetails::preparedBy, &SheetDetails::checkedBy,   &SheetDetails::date};
static_assert(Fields.size() == SheetDetailKeys.size());

// At most the bound and one byte more, which tells a file past the bound.
std::string readBounded(const std::string& fileName) {
    InputFile file(fileName);
    std::string text(MaxSheetDetailsBytes + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const std::size_t n = file.read(text.data() + got, text.size() - got);
        if (n == 0) break;
        got += n;
    }
    file.close();
    text.resize(got);
    return text;
}

// Whether this run has already said that the file could not be taken: it is said once.
bool problemSaid = false;

constexpr std::size_t DateKey = 5; // SheetDetailKeys[5], "date"
static_assert(std::string_view(SheetDetailKeys[DateKey]) == "date");

// What an empty Date stands for until the user clears it: the day of the run, ISO 8601.
QString today() { return QDate::currentDate().toString(Qt::ISODate); }

} // namespace

QString sheetDetailsPath() {
    // By the XDG rule, not by the application's name, so that the window and tavrin --sheet
    // (and a renamed binary) share one file.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("tavrin/sheet.ini"));
}

SheetDetails loadSheetDetails(QString* problem) {
    const QString path = sheetDetailsPath();
    const std::string fileName = desktop::fileNameBytes(path);
    SheetDetails details;
    details.date = today(); // unless the file gives a date, or a cleared one
    std::string reason;
    try {
        const SheetDetailsRead read = parseSheetDetails(readBounded(fileName));
        reason = read.problem;
        for (std::size_t i = 0; i < Fields.size(); ++i)
            if (read.given[i]) details.*Fields[i] = QString::fromUtf8(read.texts[i]);
        // Metric unless the file says "us" (files of earlier versions have no units).
        details.units = unitSystemNamed(read.units).value_or(UnitSystem::Metric);
    } catch (const InOutError& e) {
        if (e.code() == 2 || e.code() == 3) return details; // none remembered yet
        reason = errorBoxText(e.message());
    }
    if (!reason.empty() && problem && !problemSaid) {
        problemSaid = true;
        *problem =
            QStringLiteral("The sheet details in \"%1\" are not used: %2").arg(path, QString::fromLocal8Bit(reason));
        if (!problem->endsWith(QLatin1Char('.'))) *problem += QLatin1Char('.');
    }
    return details;
}

bool saveSheetDetails(const SheetDetails& details, QString* error) {
    const QString path = sheetDetailsPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    SheetDetailTexts texts;
    for (std::size_t i = 0; i < Fields.size(); ++i) texts[i] = (details.*Fields[i]).toStdString();
    // Today's date is not kept, so that the Date goes on being the day's; a cleared one is kept
    // empty.
    SheetDetailKeysGiven written{true, true, true, true, true, true};
    written[DateKey] = details.date != today();
    try {
        replaceFileSafely(desktop::fileNameBytes(path),
                          sheetDetailsText(texts, written, unitSystemName(details.units)));
        return true;
    } catch (const InOutError&) {
        if (error) *error = QStringLiteral("The sheet details could not be saved in \"%1\".").arg(path);
        return false;
    }
}

} // namespace tavrin::ui
