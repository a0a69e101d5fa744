// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/RunTimeError.h"

#include <optional>

#include "runtime/PlatformFiles.h"

namespace tavrin {

namespace {

// Returns null for a code without wording of its own, which fromCode then words by number: 103
// becomes "I/O error 103".
const char* codeMessage(int code) {
    switch (code) {
    case 2:
        return "File not found";
    case 3:
        return "Invalid filename";
    case 4:
        return "Too many open files";
    case 5:
        return "File access denied";
    case 100:
        return "Read beyond end of file";
    case 101:
        return "Disk full";
    case 106:
        return "Invalid numeric input";
    default:
        return nullptr;
    }
}

} // namespace

InOutError InOutError::fromCode(int code) {
    const char* message = codeMessage(code);
    return InOutError(code, message ? std::string(message) : "I/O error " + std::to_string(code));
}

InOutError InOutError::fromCode(int code, const std::string& fileName) {
    InOutError error = fromCode(code);
    // Set apart from the name, because an empty name still counts as a file and is shown as ''.
    error.namesFile_ = true;
    error.fileName_ = fileName;
    return error;
}

InOutError InOutError::fromSystemError(int err, const std::string& fileName) {
    const std::optional<int> code = platform::runTimeCode(err, fileName);
    // A system error without a run-time code keeps its own number in both code and message: on
    // Windows, 32 gives code 32 and "I/O error 32".
    InOutError error = code ? fromCode(*code) : InOutError(err, "I/O error " + std::to_string(err));
    error.namesFile_ = true;
    error.fileName_ = fileName;
    return error;
}

ConvertError::ConvertError(const std::string& text)
    : RunTimeError("'" + text + "' is not a valid floating point value"), text_(text) {}

LineTooLongError::LineTooLongError(const std::string& fileName, std::size_t line)
    : RunTimeError(shownFileName(fileName) + ":" + std::to_string(line) + ": Line longer than 1 MiB") {}

std::string shownFileName(const std::string& fileName) { return fileName.empty() ? "''" : fileName; }

std::string commandLineText(const RunTimeError& error) {
    std::string text;
    // The pointer form of the cast gives null for other kinds of error, so they get no prefix;
    // LineTooLongError already carries the file's name in its message.
    if (const auto* io = dynamic_cast<const InOutError*>(&error); io && io->namesFile())
        text = shownFileName(io->fileName()) + ": ";
    return text + errorBoxText(error.message());
}

namespace {

const char* mathMessage(MathError::Kind kind) {
    switch (kind) {
    case MathError::Kind::InvalidOperation:
        return "Invalid floating point operation";
    case MathError::Kind::DivisionByZero:
        return "Floating point division by zero";
    case MathError::Kind::Overflow:
        return "Floating point overflow";
    }
    // Reached only by a value outside the enumerators, so that no path ends without a message.
    return "Invalid floating point operation";
}

} // namespace

MathError::MathError(Kind kind) : RunTimeError(mathMessage(kind)), kind_(kind) {}

std::string errorBoxText(const std::string& message) {
    // Compared as unsigned bytes, so a last character of 0x80 or above also gets its full stop
    // where char is signed. A closing quote or bracket sorts before "." and gets none.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        return message + ".";
    return message;
}

std::string programTitle(const std::string& programPath) {
    const auto slash = platform::lastSeparator(programPath);
    std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
    // The first dot, not the last: "PipeDATA.1.exe" becomes "PipeDATA", then "Pipedata" below. A
    // name that starts with a dot leaves an empty title.
    const auto dot = name.find('.');
    if (dot != std::string::npos) name.erase(dot);
    // Starts at 1 to leave the first character's case as it is; an empty name skips the loop.
    for (std::size_t i = 1; i < name.size(); ++i)
        if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] - 'A' + 'a');
    return name;
}

} // namespace tavrin
