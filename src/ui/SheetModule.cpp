// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SheetModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

#include "ui/WholeFile.h"
#include "ui/platform/DesktopPlatform.h"

namespace tavrin::ui {

namespace {

// The module exports one C function that hands out its single instance.
using ModuleEntry = SheetModule* (*)();
constexpr char EntryName[] = "tavrinSheetModule";
constexpr char LibraryName[] = "tavrin-sheet";

// Where the module may lie: beside the program (the build tree puts it there, and links it
// beside the widget tests), then the install folder fixed at build time.
QStringList moduleFolders() {
    QStringList folders{QCoreApplication::applicationDirPath()};
#ifdef TAVRIN_MODULE_INSTALL_DIR
    folders << QString::fromUtf8(TAVRIN_MODULE_INSTALL_DIR);
#endif
    return folders;
}

} // namespace

SheetModule* sheetModule(QString* error) {
    static SheetModule* module = nullptr;
    if (module) return module;
    QStringList reasons;
    for (const QString& folder : moduleFolders()) {
        QLibrary library(QDir(folder).filePath(QLatin1String(LibraryName)));
        if (!library.load()) {
            reasons << library.errorString();
            continue;
        }
        const auto entry = reinterpret_cast<ModuleEntry>(library.resolve(EntryName));
        if (entry && (module = entry())) return module; // the library stays loaded for the run
        reasons << library.errorString();
        library.unload();
    }
    if (error)
        *error = QCoreApplication::translate("SheetModule", "The sheet and chart module could not be loaded:\n%1")
                     .arg(reasons.join(QLatin1Char('\n')));
    return nullptr;
}

bool saveSheetPdf(SheetModule& module, const CalculationSnapshot& snapshot, const SheetDetails& details,
                  const std::string& fileName, std::string* error) {
    return writeFileWhole(
        fileName, [&](QIODevice& out) { return module.writePdf(snapshot, details, out); }, error);
}

bool savePackagePdf(SheetModule& module, const CalculationPackage& package, const SheetDetails& details,
                    const std::string& fileName, std::string* error) {
    return writeFileWhole(
        fileName, [&](QIODevice& out) { return module.writePackagePdf(package, details, out); }, error);
}

bool saveSheetPdf(SheetModule& module, const CalculationSnapshot& snapshot, const SheetDetails& details,
                  const QString& fileName, std::string* error) {
    return saveSheetPdf(module, snapshot, details, desktop::fileNameBytes(fileName), error);
}

} // namespace tavrin::ui
