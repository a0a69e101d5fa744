// SPDX-License-Identifier: GPL-3.0-or-later
// The window's platform functions on Linux (DesktopPlatform.h).
#include <cstdlib>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QLocale>

#include "ui/platform/DesktopPlatform.h"

namespace tavrin::ui::desktop {

// Answers each question afresh from the environment, the arguments or Qt's locale and file name
// conversions, keeping no state between calls, so the functions need no set order among
// themselves.
bool displayAvailable(int argc, char* argv[]) {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (value && *value) return true;
    }
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return true;
    return false;
}

QString noDisplayMessage() {
    return QStringLiteral("no display: the window needs X11 or Wayland (DISPLAY or WAYLAND_DISPLAY); "
                          "without one, tavrin-report calculates, tavrin --sheet OUT.pdf writes the sheet and "
                          "tavrin --package OUT.pdf CASES the package");
}

QByteArray headlessPlatform() { return QByteArrayLiteral("offscreen"); }

QByteArray windowPlatform() { return {}; }

QStringList programArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLatin1(argv[i]);
    return arguments;
}

std::string fileNameBytes(const QString& fileName) { return QFile::encodeName(fileName).toStdString(); }

QString fileNameText(const std::string& fileName) { return QFile::decodeName(QByteArray::fromStdString(fileName)); }

// Latin-1 gives back the bytes that programArguments held: C3 A9 arrives as two characters and, in
// a UTF-8 locale, becomes the single letter é.
QString argumentText(const QString& argument) { return QString::fromLocal8Bit(argument.toLatin1()); }

QString userFolderPath() {
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset or empty variable reads as an empty string, which is not an absolute path, so this
    // one test covers both as well as a relative value.
    if (!QDir::isAbsolutePath(dataHome)) dataHome = qEnvironmentVariable("HOME") + QStringLiteral("/.local/share");
    return dataHome + QStringLiteral("/tavrin");
}

char userDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    // The result must fit one byte: a comma (0x2C) is returned as it is, while the Arabic
    // separator U+066B is beyond 0xFF and gives '.'.
    if (point.size() == 1 && point.at(0).unicode() < 0x100) return static_cast<char>(point.at(0).unicode());
    return '.';
}

void prepareApplication() {}

} // namespace tavrin::ui::desktop
