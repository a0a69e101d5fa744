// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Line-by-line text input and safe text output for the small settings file.

#include <cstddef>
#include <functional>
#include <string>

#include "runtime/InputFile.h"

namespace tavrin {

bool fileExists(const std::string& fileName); // a regular file or anything else that exists

// The longest line that text input takes: far beyond any real entry, and a bound on the memory
// that an endless line (a device, a file without line ends) may take.
inline constexpr std::size_t MaxLineBytes = std::size_t{1} << 20;

// The line rule of text input: a line ends at LF; no CR is ever part of a line (the CR of a
// CR LF, and a lone CR, are dropped); byte 26 (Ctrl-Z) ends the text; past the end every line
// reads as the empty text. The bytes come from `fetch` in small blocks as lines are asked
// for, so nothing much beyond the last line asked for is fetched. A line of more than
// MaxLineBytes bytes before its LF (its CRs counted) throws LineTooLongError about `sourceName`
// and the line's number, having read no more than that of it.
class LineReader {
public:
    using Fetch = ByteFetch;
    LineReader(Fetch fetch, std::string sourceName) : fetch_(std::move(fetch)), sourceName_(std::move(sourceName)) {}
    std::string readLine();

private:
    Fetch fetch_;
    std::string sourceName_;
    std::size_t lineNumber_ = 0;
    char block_[512];
    std::size_t pos_ = 0;
    std::size_t size_ = 0;
    bool ended_ = false;
};

// A text file read line by line by the rule above: one opened by name, or standard input.
// Throws InOutError, on opening and on reading, and LineTooLongError.
class TextFileReader {
public:
    explicit TextFileReader(const std::string& fileName) : TextFileReader(InputFile(fileName)) {}
    explicit TextFileReader(InputFile file);
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;
    std::string readLine() { return lines_.readLine(); }
    void close() { file_.close(); }

private:
    InputFile file_;
    LineReader lines_;
};

// The lines of a text held in memory, by the same rule; `sourceName` names it in a message.
// The text must outlive the reader.
class TextLineReader {
public:
    explicit TextLineReader(const std::string& text, const std::string& sourceName = "");
    std::string readLine() { return lines_.readLine(); }

private:
    LineReader lines_;
};

// Replaces `fileName` with `content` whole or not at all (OutputFile): on any failure the old
// file stays as it was and nothing else is left behind. A symbolic link is followed: the file
// it points to is replaced, keeping its mode, and the link stays. An existing file that may not
// be written fails with "File access denied", as does a folder where nothing may be made beside
// the file (the file is then left as it was, never rewritten in place). A file that is not a
// regular one (a device, a named pipe) is written directly. Throws InOutError.
void replaceFileSafely(const std::string& fileName, const std::string& content);

} // namespace tavrin
