// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way the program writes a file: whole or not at all. The content goes to a temporary
// file in the same folder, every write and the close checked; commit() syncs it to disk and
// renames it over the old file. Until then, and whenever anything fails, the old file stays as
// it was; an output that is never committed (an error, an exception, a destroyed object)
// removes its temporary file. A symbolic link is followed: the file it names is replaced and
// the link stays. A file that is not a regular file (standard output, a device, a named pipe)
// is written where it is, directly, its errors reported all the same. Every failure is an
// InOutError about the name given.

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/PlatformFiles.h"

namespace tavrin {

class OutputFile {
public:
    // Opens the output: the temporary file is made here, so a folder where nothing may be made,
    // or an existing file that may not be written, fails before anything is written.
    explicit OutputFile(std::string fileName);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const std::string& name() const { return name_; }
    void write(std::string_view bytes);
    // Writes what is buffered, syncs it to disk and closes the file: the content is complete
    // but not yet in place. Called by commit(); apart, when several files are to be complete
    // before any of them replaces its old one.
    void finish();
    // finish(), then the new file takes the old one's place.
    void commit();

private:
    void flush();
    void discard() noexcept;

    std::string name_;   // as given, for messages
    std::string target_; // the file replaced (links followed); empty when written in place
    std::string temporary_;
    platform::FileHandle file_ = platform::NoFile;
    std::string buffer_;
    bool finished_ = false;
    bool committed_ = false;
};

} // namespace tavrin
