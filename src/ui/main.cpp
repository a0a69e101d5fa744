// SPDX-License-Identifier: GPL-3.0-or-later
// Tavrin: the window, or with --sheet the calculation sheet without one.

#include <cstdio>
#include <optional>
#include <string>

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include "data/VersionText.h"
#include "runtime/InputFile.h"
#include "runtime/OutOfMemory.h"
#include "runtime/RunTimeError.h"
#include "runtime/StandardOutput.h"
#include "ui/SheetCommand.h"
#include "ui/Windows.h"

namespace {

const char* const Program = "tavrin";

// The window's command line: every option is added here, so that --help lists them all.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help{{"h", "help"}, "Display this help and exit."};
    QCommandLineOption version{"version", "Output version information and exit."};
    // Handled by runSheetOption; listed here for --help.
    QCommandLineOption sheet{"sheet",
                             "Write the calculation sheet of the entries in ENTRIES (default TVR01.ini, - for\n"
                             "standard input) as the PDF file OUT.pdf, without a window.",
                             "OUT.pdf"};

    CommandLine() {
        parser.setApplicationDescription("Check a straight pipe fixed at one end and free at the other, in a window.\n"
                                         "The folder it is started in holds the catalogue (\"PipeData 01.dbs\" and\n"
                                         "\"SSMaterialData 01.dbs\") and keeps the entries in TVR01.ini; without a\n"
                                         "display, tavrin-report does the same calculation.");
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(sheet);
    }
};

QStringList argumentList(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Prints `text` on standard output and ends as a program that printed must (a failed write is
// said, with status 1).
int printAndFinish(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    return tavrin::finishStandardOutput(Program, 0);
}

// --help and --version, answered before the application starts, so that they need no display.
// Anything else, Qt's own options among it, is left for the application. Returns the exit
// status when one of the two was given.
std::optional<int> answerHelpOrVersion(int argc, char* argv[]) {
    CommandLine commandLine;
    commandLine.parser.parse(argumentList(argc, argv));
    if (commandLine.parser.isSet(commandLine.help)) {
        QString text = commandLine.parser.helpText();
        // The usage line names the program as it is called, not by the path it was started by.
        const int end = static_cast<int>(text.indexOf(' ', 7));
        if (text.startsWith("Usage: ") && end > 0) text.replace(7, end - 7, Program);
        return printAndFinish(text);
    }
    if (commandLine.parser.isSet(commandLine.version))
        return printAndFinish(QString::fromStdString(tavrin::versionText(Program)));
    return std::nullopt;
}

// Qt's diagnostics are dropped; one that ends the program is still said, as the program's own.
void dropQtMessagesButFatal(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) std::fprintf(stderr, "%s: %s\n", Program, message.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char* argv[]) {
    tavrin::reserveStandardInput();
    tavrin::exitOnUncaughtOutOfMemory(Program);
    if (const auto status = answerHelpOrVersion(argc, argv)) return *status;

    const std::string programPath = argc > 0 ? argv[0] : "tavrin";
    if (sheetRequested(argc, argv)) {
        // The sheet shows no window: it needs no display. Standard error carries its own messages
        // alone, none of Qt's (a missing run-time folder, a painter that could not begin).
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(dropQtMessagesButFatal);
    }
    QApplication application(argc, argv);
    if (const std::optional<int> status = runSheetOption(QApplication::arguments())) return *status;
    // The application has taken its own options (-platform, -style, ...) out; what is left must
    // be ours.
    CommandLine commandLine;
    QString usageError;
    if (!commandLine.parser.parse(application.arguments()))
        usageError = commandLine.parser.errorText();
    else if (!commandLine.parser.positionalArguments().isEmpty())
        usageError = "extra operand '" + commandLine.parser.positionalArguments().constFirst() + "'";
    if (!usageError.isEmpty()) {
        const QByteArray message = usageError.toLocal8Bit();
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", Program, message.constData(), Program);
        return 2;
    }
    const tavrin::ui::TavrinWindows windows =
        tavrin::ui::createWindows(QString::fromLatin1(tavrin::programTitle(programPath)));
    windows.Form1->show();
    return application.exec();
}
