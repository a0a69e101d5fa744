// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/TextFile.h"

#include "runtime/OutputFile.h"
#include "runtime/PlatformFiles.h"
#include "runtime/RunTimeError.h"

namespace tavrin {

bool fileExists(const std::string& fileName) { return platform::fileExists(fileName); }

std::string LineReader::readLine() {
    std::string line;
    std::size_t taken = 0; // the line's bytes before its LF, the dropped CRs among them
    if (!ended_) ++lineNumber_;
    while (!ended_) {
        if (pos_ == size_) {
            pos_ = 0;
            size_ = fetch_(block_, sizeof block_);
            if (size_ == 0) {
                ended_ = true;
                break;
            }
        }
        // Plain bytes are taken in runs; a line of any length costs no more than its bytes.
        std::size_t run = pos_;
        while (run < size_ && block_[run] != '\n' && block_[run] != '\r' && block_[run] != '\x1a') ++run;
        if (run - pos_ > MaxLineBytes - taken) throw LineTooLongError(sourceName_, lineNumber_);
        line.append(block_ + pos_, run - pos_);
        taken += run - pos_;
        pos_ = run;
        if (pos_ == size_) continue;
        const char mark = block_[pos_++];
        if (mark == '\x1a') {
            ended_ = true;
            break;
        }
        if (mark == '\n') break;
        // A CR is dropped wherever it stands, but counts towards the bound: a text of nothing
        // but CRs ends too.
        if (++taken > MaxLineBytes) throw LineTooLongError(sourceName_, lineNumber_);
    }
    return line;
}

TextFileReader::TextFileReader(InputFile file) : file_(std::move(file)), lines_(file_.fetch(), file_.name()) {}

TextLineReader::TextLineReader(const std::string& text, const std::string& sourceName)
    : lines_(textFetch(text), sourceName) {}

void replaceFileSafely(const std::string& fileName, const std::string& content) {
    OutputFile file(fileName);
    file.write(content);
    file.commit();
}

} // namespace tavrin
