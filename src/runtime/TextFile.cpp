// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/TextFile.h"

#include <cerrno>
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

std::string readWholeFile(const std::string& fileName) {
    struct stat st {};
    const int fd = openForReading(fileName, st);
    std::string content;
    char chunk[8192];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            throw InOutError::fromErrno(err, fileName);
        }
        if (got == 0) break;
        content.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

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

void replaceFileSafely(const std::string& fileName, const std::string& content) {
    mode_t mode = 0666 & ~currentUmask();

    // Ask the system whether the existing file may be written at all, without touching it.
    // O_NONBLOCK keeps a named pipe without reader from blocking here.
    const int probe = ::open(fileName.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (probe >= 0) {
        struct stat st {};
        const bool haveMode = ::fstat(probe, &st) == 0;
        ::close(probe);
        if (haveMode) mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        throw InOutError::fromErrno(errno, fileName);
    }

    TemporaryFile temp;
    std::string pattern = fileName + ".tmp-XXXXXX"; // same folder as the file
    temp.fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (temp.fd < 0) throw InOutError::fromErrno(errno, fileName);
    temp.name = pattern;

    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t put = ::write(temp.fd, content.data() + done, content.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            throw InOutError::fromErrno(errno, fileName);
        }
        done += static_cast<std::size_t>(put);
    }
    if (::fsync(temp.fd) != 0) throw InOutError::fromErrno(errno, fileName);
    if (::fchmod(temp.fd, mode) != 0) throw InOutError::fromErrno(errno, fileName);
    const int fd = temp.fd;
    temp.fd = -1;
    if (::close(fd) != 0) throw InOutError::fromErrno(errno, fileName);
    if (::rename(temp.name.c_str(), fileName.c_str()) != 0) throw InOutError::fromErrno(errno, fileName);
    temp.renamed = true;

    // Make the rename itself durable; a failure here loses nothing, so it is not reported.
    const int folder = ::open(folderOf(fileName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

} // namespace tavrin
