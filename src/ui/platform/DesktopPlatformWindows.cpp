// SPDX-License-Identifier: GPL-3.0-or-later
// The window's platform functions on Windows (DesktopPlatform.h).
#include <cwchar>
#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QWidget>

#include "runtime/PlatformSystem.h"
#include "ui/platform/DesktopPlatform.h"

namespace tavrin::ui::desktop {

namespace {

// UTF-8 bytes held one a character, as the rest of the window holds file names.
QString asBytes(const QString& text) { return QString::fromLatin1(text.toUtf8()); }

} // namespace

bool displayAvailable(int, char*[]) { return true; }

QString noDisplayMessage() { return QStringLiteral("no display"); }

QByteArray headlessPlatform() { return windowPlatform(); }

QByteArray windowPlatform() { return QByteArrayLiteral("windows:fontengine=freetype"); }

QStringList programArguments(int argc, char* argv[]) {
    QStringList arguments;
    // Once the application exists it has taken its own options out of the command line.
    if (QCoreApplication::instance()) {
        for (const QString& argument : QCoreApplication::arguments()) arguments << asBytes(argument);
        return arguments;
    }
    arguments << QString::fromLatin1(argc > 0 ? argv[0] : "tavrin");
    for (const std::string& argument : tavrin::platform::commandLineArguments(argc, argv))
        arguments << QString::fromLatin1(argument.data(), static_cast<qsizetype>(argument.size()));
    return arguments;
}

std::string fileNameBytes(const QString& fileName) { return fileName.toUtf8().toStdString(); }

QString fileNameText(const std::string& fileName) { return QString::fromUtf8(fileName); }

QString argumentText(const QString& argument) { return QString::fromUtf8(argument.toLatin1()); }

QString userFolderPath() {
    return QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA")) + QStringLiteral("/Tavrin");
}

char userDecimalSeparator() { return tavrin::platform::userDecimalSeparator(); }

namespace {

// Hands the system's announcement of changed regional settings to the windows.
class RegionalSettingsFilter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const MSG* msg = static_cast<const MSG*>(message);
        if (type != "windows_generic_MSG" || msg->message != WM_SETTINGCHANGE || !msg->lParam) return false;
        if (std::wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"intl") != 0) return false;
        for (QWidget* window : QApplication::topLevelWidgets())
            QCoreApplication::postEvent(window, new QEvent(QEvent::LocaleChange));
        return false;
    }
};

} // namespace

void prepareApplication() {
    static RegionalSettingsFilter regionalSettings;
    QCoreApplication::instance()->installNativeEventFilter(&regionalSettings);

    // The program ships its typefaces (fonts\ beside it) so that the window and the sheet look
    // as they do on Linux.
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(file));
    // With full hinting, the one-pixel stem of Liberation Sans's capital I at 11 px vanishes;
    // vertical hinting keeps it. Fonts made later inherit the preference from the application's
    // font.
    QFont font = QGuiApplication::font();
    font.setHintingPreference(QFont::PreferVerticalHinting);
    QGuiApplication::setFont(font);
}

} // namespace tavrin::ui::desktop
