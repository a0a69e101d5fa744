// SPDX-License-Identifier: GPL-3.0-or-later
// Tavrin: the window, or with --sheet the calculation sheet and with --package the calculation
// package without one.

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QStringList>

#include "app/PackageCommand.h"
#include "app/SheetCommand.h"
#include "app/UserFolder.h"
#include "app/WindowCommandLine.h"
#include "app/WorkingFolder.h"
#include "data/VersionText.h"
#include "runtime/OutOfMemory.h"
#include "runtime/PlatformSystem.h"
#include "runtime/RunTimeError.h"
#include "runtime/StandardOutput.h"
#include "ui/Windows.h"
#include "ui/platform/DesktopPlatform.h"

using tavrin::app::WindowCommand;
using tavrin::app::WindowProgram;
using namespace Qt::StringLiterals;

namespace {

// Prints `text` on standard output and ends as a program that printed must (a failed write is
// said, with status 1).
int printAndFinish(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    return tavrin::finishStandardOutput(WindowProgram, 0);
}

// A fatal Qt diagnostic (a display that cannot be opened, no platform plugin) is said as the
// program's own and ends it with status 1; Qt itself would abort.
[[noreturn]] void endOnQtFatal(const QString& message) {
    std::fprintf(stderr, "%s: %s\n", WindowProgram, message.toLocal8Bit().constData());
    std::_Exit(1);
}

// The window's handler: Qt's diagnostics as Qt writes them, the fatal one as above.
void sayQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) endOnQtFatal(message);
    std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}

// The sheet's handler: Qt's diagnostics are dropped, the fatal one ends as above.
void dropQtMessagesButFatal(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) endOnQtFatal(message);
}

} // namespace

int main(int argc, char* argv[]) {
    tavrin::platform::prepareStandardStreams();
    tavrin::exitOnUncaughtOutOfMemory(WindowProgram);
    // --help and --version are answered before the application starts, so that they need no
    // display; the sheet and the package show no window and need none either.
    const WindowCommand early = tavrin::app::readCommandLineEarly(tavrin::app::argumentsOf(argc, argv));
    if (early.action == WindowCommand::Action::Help) return printAndFinish(early.text);
    if (early.action == WindowCommand::Action::Version)
        return printAndFinish(QString::fromStdString(tavrin::versionText(WindowProgram)));
    if (early.action == WindowCommand::Action::Sheet || early.action == WindowCommand::Action::Package) {
        qputenv("QT_QPA_PLATFORM", tavrin::ui::desktop::headlessPlatform());
        // Standard error carries the program's own messages alone, none of Qt's (a missing
        // run-time folder, a painter that could not begin).
        qInstallMessageHandler(dropQtMessagesButFatal);
    } else {
        const QByteArray platform = tavrin::ui::desktop::windowPlatform();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !platform.isEmpty()) qputenv("QT_QPA_PLATFORM", platform);
        qInstallMessageHandler(sayQtMessages);
    }
    if (!tavrin::ui::desktop::displayAvailable(argc, argv)) {
        std::fprintf(stderr, "%s: %s\n", WindowProgram,
                     tavrin::ui::desktop::noDisplayMessage().toLocal8Bit().constData());
        return 1;
    }

    const std::string programPath = argc > 0 ? argv[0] : WindowProgram;
    QApplication application(argc, argv);
    tavrin::ui::desktop::prepareApplication();
    // The application has taken its own options (-platform, -style, ...) out; what is left must
    // be ours. Read from argv, which the application has left them in, as bytes: its own
    // arguments() decodes them, and a file name that is not valid text would be lost.
    const QStringList arguments = tavrin::app::argumentsOf(argc, argv);
    const WindowCommand command = tavrin::app::readCommandLine(arguments);
    if (command.action == WindowCommand::Action::UsageError)
        return tavrin::app::printUsageError(arguments, command.text);
    // Everything below reads and writes its files in the folder -C names; the window started in a
    // folder without a catalogue runs where the desktop menu starts it.
    const bool window = command.action == WindowCommand::Action::Window;
    if (command.userFolder || (window && command.directories.empty() && !tavrin::app::holdsCatalogue(u"."_s)))
        tavrin::app::enterUserFolder(tavrin::ui::sampleCatalogueFolder());
    const std::optional<std::string> folder = tavrin::app::workingFolder(command.directories);
    if (!folder) return 1;
    const tavrin::Catalogue catalogue(*folder);
    if (command.action == WindowCommand::Action::Sheet)
        return tavrin::app::writeSheet(catalogue, command.sheetFile, command.entriesFile, command.sheetDetails,
                                       command.units);
    if (command.action == WindowCommand::Action::Package)
        return tavrin::app::writePackage(catalogue, command.packageFile, command.casesFile, command.sheetDetails,
                                         command.units);

    const tavrin::ui::TavrinWindows windows =
        tavrin::ui::createWindows(QString::fromLatin1(tavrin::programTitle(programPath)), catalogue);
    windows.mainWindow->show();
    return application.exec();
}
