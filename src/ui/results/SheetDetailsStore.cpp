// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/results/SheetDetailsStore.h"

#include <array>
#include <utility>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace tavrin::ui {

namespace {

// The keys of the file and the fields they keep.
using Field = QString SheetDetails::*;
const std::array<std::pair<const char*, Field>, 6> Keys = {{{"project", &SheetDetails::project},
                                                            {"calculation", &SheetDetails::calculation},
                                                            {"revision", &SheetDetails::revision},
                                                            {"prepared_by", &SheetDetails::preparedBy},
                                                            {"checked_by", &SheetDetails::checkedBy},
                                                            {"date", &SheetDetails::date}}};
const QString Group = QStringLiteral("sheet");
const QLatin1String DateKey("date");

// What an empty Date stands for until the user clears it: the day of the run, ISO 8601.
QString today() { return QDate::currentDate().toString(Qt::ISODate); }

} // namespace

QString sheetDetailsPath() {
    // By the XDG rule, not by the application's name, so that the window and tavrin --sheet
    // (and a renamed binary) share one file.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("tavrin/sheet.ini"));
}

SheetDetails loadSheetDetails() {
    QSettings file(sheetDetailsPath(), QSettings::IniFormat);
    file.beginGroup(Group);
    SheetDetails details;
    for (const auto& [key, field] : Keys) details.*field = file.value(QLatin1String(key)).toString();
    if (!file.contains(DateKey)) details.date = today(); // never given, nor cleared
    return details;
}

bool saveSheetDetails(const SheetDetails& details, QString* error) {
    const QString path = sheetDetailsPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(Group);
    for (const auto& [key, field] : Keys) file.setValue(QLatin1String(key), details.*field);
    // Today's date is not kept, so that the Date goes on being the day's; a cleared one is kept
    // empty.
    if (details.date == today()) file.remove(DateKey);
    file.endGroup();
    file.sync();
    if (file.status() == QSettings::NoError) return true;
    if (error) *error = QStringLiteral("The sheet details could not be saved in \"%1\".").arg(path);
    return false;
}

} // namespace tavrin::ui
