// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window and `tavrin --sheet` do differently on Linux and on Windows, each a small
// function; one source file implements them per system (DesktopPlatformPosix.cpp,
// DesktopPlatformWindows.cpp), so that no other file of the window asks which system it is on.
// The core's own platform differences (files, numbers, the command line's bytes) live in
// runtime/; these need Qt.

#include <string>

#include <QString>
#include <QStringList>

namespace tavrin::ui::desktop {

// Whether Qt has a display to open the window on. On Linux: X11 or Wayland named in the
// environment, or a platform chosen (QT_QPA_PLATFORM, -platform); without any, Qt's own failure
// would be an abort. On Windows there is always one.
bool displayAvailable(int argc, char* argv[]);

// What to say when there is none, after the program's name and ": ".
QString noDisplayMessage();

// The Qt platform plugin that draws the sheet without showing a window: "offscreen" on Linux; on
// Windows the native one, since the offscreen plugin has no fonts there.
QByteArray headlessPlatform();

// The platform plugin for the window when the user names none (QT_QPA_PLATFORM), or empty for
// Qt's own choice. On Windows it is the native one with FreeType's font engine, so that text is
// measured and set as on Linux: the sheet's lines then break where Linux breaks them.
QByteArray windowPlatform();

// The program's arguments (argv[0] first), each file name kept exactly: on Linux argv's bytes
// (as Latin-1 characters, one a byte, so that a name that is not valid UTF-8 survives), on
// Windows the command line of the wide-character API as UTF-8 bytes held the same way.
QStringList programArguments(int argc, char* argv[]);

// A file name as the platform's file functions take it (the bytes of the name) and back: the
// locale's encoding on Linux, UTF-8 on Windows (whose file layer converts UTF-8 to UTF-16).
std::string fileNameBytes(const QString& fileName);
QString fileNameText(const std::string& fileName);

// An option's text given on the command line (held as programArguments holds it) as the text
// it stands for: decoded with the locale on Linux, as UTF-8 on Windows.
QString argumentText(const QString& argument);

// The folder that holds the per-user folder ("tavrin" on Linux, "Tavrin" on Windows):
// $XDG_DATA_HOME (~/.local/share when unset, empty or relative) on Linux, %APPDATA% on Windows.
QString userFolderPath();

// The user's decimal separator, as a single byte ('.' when the user's is none): on Linux the
// system locale's (LC_NUMERIC); on Windows the regional settings' (GetLocaleInfoEx,
// LOCALE_SDECIMAL), read anew at each call, since Qt keeps the value it read first.
char userDecimalSeparator();

// Run once the application object exists, before any window: on Windows the Liberation fonts
// shipped beside the program are loaded and given a hinting that keeps thin stems (the 11 px
// capital I), and a change of the regional settings that the system announces (WM_SETTINGCHANGE
// for "intl") is passed to every top-level window as a QEvent::LocaleChange, which Qt 6.4 does
// not do there; nothing on Linux, where the system provides the fonts and Qt sends the event.
void prepareApplication();

} // namespace tavrin::ui::desktop
