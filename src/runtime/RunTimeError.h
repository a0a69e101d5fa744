// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run-time error family. Every error that ends an operation at its failing step (file
// I/O, number conversion, floating point) is one of these, and its
// what() is the exact user-facing message, without the trailing full stop that the error
// box adds (see errorBoxText).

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
    // The name of the file the failed step worked on, as the program gave it; empty when the
    // error was made from a code alone. Lets the window tell which file was not found.
    const std::string& fileName() const { return fileName_; }

    // The error for a run-time code: 2 "File not found", 3 "Invalid filename", 4 "Too many
    // open files", 5 "File access denied", 100 "Read beyond end of file", 101 "Disk full",
    // 106 "Invalid numeric input", any other "I/O error <code>"; about `fileName` when given.
    static InOutError fromCode(int code, const std::string& fileName = "");
    // The error for a failed system call's errno, mapped onto the codes above; fileName is
    // used to tell a missing file (2) from a missing folder on its path (3), and kept.
    static InOutError fromErrno(int err, const std::string& fileName);

private:
    int code_;
    std::string fileName_;
};

// A text that the text-to-number rule refuses: "'<text>' is not a valid floating point value".
class ConvertError : public RunTimeError {
public:
    explicit ConvertError(const std::string& text);
};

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
