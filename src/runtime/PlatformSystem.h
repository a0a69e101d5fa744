// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What else differs from one operating system to another for a program: its standard streams,
// its command line, the user's decimal separator. One source file implements it per system
// (PlatformSystemPosix.cpp, PlatformSystemWindows.cpp).

#include <string>
#include <vector>

#include "runtime/PlatformFiles.h"

namespace tavrin::platform {

// Called first thing in main. The three standard streams are made to pass bytes as they are
// (Windows would otherwise turn LF into CR LF and stop reading at Ctrl-Z), and a standard input
// that the program was started without is kept from being taken by a file opened later, so that
// reading it fails as reading a closed stream does.
void prepareStandardStreams();

FileHandle standardInput();
FileHandle standardOutput();
FileHandle standardError();

// Closes standard output or error at the end, for a failure that the system reports only then
// (0, or the system's error); one that was not open at all is no failure.
int closeStandardStream(FileHandle stream) noexcept;

// Reads standard input; 0 at the end. A closed standard input, or one open for writing only,
// fails as the system says. Throws InOutError about "-".
std::size_t readStandardInput(char* into, std::size_t room);

// Whether standard output is a terminal that shows colour escapes (on Windows, a console
// that was switched to take them).
bool standardOutputIsColourTerminal();

// The system's own words for one of its errors (strerror on POSIX), for messages such as
// "write error: No space left on device".
std::string systemErrorText(int systemError);

// The program's arguments after its name, as byte strings (on Windows from the UTF-16 command
// line, as WTF-8).
std::vector<std::string> commandLineArguments(int argc, char** argv);

// The decimal separator of the user's regional settings (LC_NUMERIC from the environment on
// POSIX, the user's locale on Windows); '.' when it is not a single character of one byte.
char userDecimalSeparator();

} // namespace tavrin::platform
