// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run-time error family. Every error that ends an operation at its failing step (file
// I/O, number conversion, floating point) is one of these, and its
// what() is the exact user-facing message, without the trailing full stop that the error
// box adds (see errorBoxText).

#include <cstddef>
#include <stdexcept>
#include <string>

namespace tavrin {

class RunTimeError : public std::runtime_error {
public:
    explicit RunTimeError(const std::string& message) : std::runtime_error(message), message_(message) {}
    // The whole message, byte for byte; what() ends at the first NUL byte that a text quoted in
    // the message (an entry, a catalogue field) may hold.
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// File input/output failure carrying the run time's error code.
class InOutError : public RunTimeError {
public:
    InOutError(int code, const std::string& message) : RunTimeError(message), code_(code) {}
    int code() const { return code_; }
    // Whether the error is about a file, and its name as the program gave it (which may be
    // empty); no file when the error was made from a code alone. Lets the window tell which
    // file was not found, and the command line name it.
    bool namesFile() const { return namesFile_; }
    const std::string& fileName() const { return fileName_; }

    // The error for a run-time code: 2 "File not found", 3 "Invalid filename", 4 "Too many
    // open files", 5 "File access denied", 100 "Read beyond end of file", 101 "Disk full",
    // 106 "Invalid numeric input", any other "I/O error <code>"; about `fileName` when given.
    static InOutError fromCode(int code);
    static InOutError fromCode(int code, const std::string& fileName);
    // The error for a failed system call's error (errno on POSIX, GetLastError() on Windows),
    // mapped onto the codes above, or reported by its number; fileName is used to tell a
    // missing file (2) from a missing folder on its path (3), and kept.
    static InOutError fromSystemError(int err, const std::string& fileName);

private:
    int code_;
    bool namesFile_ = false;
    std::string fileName_;
};

// A text that the text-to-number rule refuses: "'<text>' is not a valid floating point value".
class ConvertError : public RunTimeError {
public:
    explicit ConvertError(const std::string& text);
    // The text refused, as quoted in the message.
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// A line of a text file longer than text input takes (TextFile.h): "FILE:LINE: Line longer
// than 1 MiB", the file as shownFileName gives it, so that the window's box names it too.
class LineTooLongError : public RunTimeError {
public:
    LineTooLongError(const std::string& fileName, std::size_t line);
};

// A file's name as a message shows it: as given, except that the empty name shows as ''.
std::string shownFileName(const std::string& fileName);

// A run-time error as the command line words it: the message by the error box's full-stop
// rule, after the name of the file it is about and ": " when there is one
// ("PipeData 01.dbs: File not found.").
std::string commandLineText(const RunTimeError& error);

// The three floating-point failures of the checked arithmetic.
class MathError : public RunTimeError {
public:
    enum class Kind { InvalidOperation, DivisionByZero, Overflow };
    explicit MathError(Kind kind);
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// The message as the run-time error box shows it: a full stop is appended when the last
// character sorts after "." (byte order), so "File not found" gets one and "I/O error 32" ...
// also gets one ('2' > '.'), while a message ending in "." or a blank does not.
std::string errorBoxText(const std::string& message);

// The program title shown on the error box: the program file's name without its folders,
// cut at its first ".", every letter after the first in lower case (ASCII only).
std::string programTitle(const std::string& programPath);

} // namespace tavrin
