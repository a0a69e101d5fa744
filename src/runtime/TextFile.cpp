// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/OpenForReading.h"
#include "runtime/RunTimeError.h"

namespace tavrin {

int openForReading(const std::string& fileName, struct stat& status) {
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw InOutError::fromErrno(errno, fileName);
    if (::fstat(fd, &status) != 0) {
        const int err = errno;
        ::close(fd);
        throw InOutError::fromErrno(err, fileName);
    }
    if (S_ISDIR(status.st_mode)) {
        ::close(fd);
        throw InOutError::fromCode(5, fileName);
    }
    return fd;
}

bool fileExists(const std::string& fileName) {
    struct stat st {};
    return ::stat(fileName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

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

namespace {

mode_t currentUmask() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

std::string folderOf(const std::string& fileName) {
    const auto slash = fileName.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return fileName.substr(0, slash);
}

// Owns the temporary file until it has been renamed into place.
struct TemporaryFile {
    std::string name;
    int fd = -1;
    bool renamed = false;
    ~TemporaryFile() {
        if (fd >= 0) ::close(fd);
        if (!name.empty() && !renamed) ::unlink(name.c_str());
    }
};

} // namespace

namespace {

// The file a name stands for: symbolic links followed to their end, so that a save replaces
// what the link points to and the link itself stays. A name that is no link stands for itself.
std::string followLinks(const std::string& fileName) {
    std::string name = fileName;
    for (int hops = 0; hops < 40; ++hops) { // beyond that the open reports the loop
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(name.c_str(), target.data(), target.size());
        if (length < 0) break;
        target.resize(static_cast<std::size_t>(length));
        name = !target.empty() && target.front() == '/' ? target : folderOf(name) + "/" + target;
    }
    return name;
}

void writeAll(int fd, const std::string& content, const std::string& fileName) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t put = ::write(fd, content.data() + done, content.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            throw InOutError::fromErrno(errno, fileName);
        }
        done += static_cast<std::size_t>(put);
    }
}

// Cuts the file to empty and writes it, the way a text file is rewritten when nothing may be
// created beside it. A failure part-way leaves it cut short.
void writeInPlace(const std::string& path, const std::string& content, const std::string& fileName) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw InOutError::fromErrno(errno, fileName);
    try {
        writeAll(fd, content, fileName);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) throw InOutError::fromErrno(errno, fileName);
}

} // namespace

void replaceFileSafely(const std::string& fileName, const std::string& content) {
    const std::string path = followLinks(fileName);
    mode_t mode = 0666 & ~currentUmask();

    // Ask the system whether the existing file may be written at all, without touching it.
    // O_NONBLOCK keeps a named pipe without reader from blocking here.
    const int probe = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (probe >= 0) {
        struct stat st {};
        const bool haveMode = ::fstat(probe, &st) == 0;
        ::close(probe);
        if (haveMode) mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        throw InOutError::fromErrno(errno, fileName);
    }

    TemporaryFile temp;
    std::string pattern = path + ".tmp-XXXXXX"; // same folder as the file
    temp.fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (temp.fd < 0) {
        // A folder that may not be written, holding a file that may: the file is rewritten
        // where it is, which is all that can be done there.
        if (errno == EACCES || errno == EPERM) {
            writeInPlace(path, content, fileName);
            return;
        }
        throw InOutError::fromErrno(errno, fileName);
    }
    temp.name = pattern;

    writeAll(temp.fd, content, fileName);
    if (::fsync(temp.fd) != 0) throw InOutError::fromErrno(errno, fileName);
    if (::fchmod(temp.fd, mode) != 0) throw InOutError::fromErrno(errno, fileName);
    const int fd = temp.fd;
    temp.fd = -1;
    if (::close(fd) != 0) throw InOutError::fromErrno(errno, fileName);
    if (::rename(temp.name.c_str(), path.c_str()) != 0) throw InOutError::fromErrno(errno, fileName);
    temp.renamed = true;

    // Make the rename itself durable; a failure here loses nothing, so it is not reported.
    const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

} // namespace tavrin
