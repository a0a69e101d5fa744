// SPDX-License-Identifier: GPL-3.0-or-later
// The file operations of PlatformFiles.h on a POSIX system.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/PlatformFiles.h"
#include "runtime/RunTimeError.h"

namespace tavrin::platform {

namespace {

constexpr int FileAccessDenied = 5;

std::string folderOf(const std::string& fileName) {
    const auto slash = lastSeparator(fileName);
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return fileName.substr(0, slash);
}

mode_t currentUmask() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

[[noreturn]] void fail(int err, const std::string& fileName) { throw InOutError::fromSystemError(err, fileName); }

} // namespace

std::optional<int> runTimeCode(int systemError, const std::string& fileName) {
    switch (systemError) {
    case ENOENT:
        return folderOfExists(fileName) ? 2 : 3;
    case ENOTDIR:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return 5;
    case ENOSPC:
    case EDQUOT:
        return 101;
    default:
        // An errno that happens to equal one of the table's codes (EIO is 5) must not take
        // that code's message: it is reported by number.
        return std::nullopt;
    }
}

std::size_t lastSeparator(const std::string& fileName) { return fileName.find_last_of('/'); }

bool isAbsolute(const std::string& fileName) { return fileName.starts_with('/'); }

std::filesystem::path fileSystemPath(const std::string& fileName) { return std::filesystem::path(fileName); }

bool fileExists(const std::string& fileName) {
    struct stat st {};
    return ::stat(fileName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool folderOfExists(const std::string& fileName) {
    const auto slash = lastSeparator(fileName);
    if (slash == std::string::npos) return true;
    struct stat st {};
    return ::stat(folderOf(fileName).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::size_t readSome(FileHandle file, char* into, std::size_t room, const std::string& fileName) {
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(file), into, room);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) fail(errno, fileName);
    }
}

FileHandle openRegularForReading(const std::string& fileName, unsigned long long& size) {
    // O_NONBLOCK: the open of a named pipe without writer returns at once instead of waiting;
    // what is behind the name is then looked at before a byte is read.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) fail(errno, fileName);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        fail(err, fileName);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw InOutError::fromCode(FileAccessDenied, fileName);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    size = st.st_size > 0 ? static_cast<unsigned long long>(st.st_size) : 0;
    return fd;
}

std::optional<FileIdentity> fileIdentity(const std::string& fileName) {
    struct stat st {};
    if (::stat(fileName.c_str(), &st) != 0) return std::nullopt;
    return FileIdentity{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

bool writtenInPlace(const std::string& fileName) {
    // /dev/stdout, /dev/fd/1, /proc/self/fd/1: the process's own descriptors, which stand for
    // whatever they are open on (a terminal, a pipe, a file the shell opened for appending).
    for (const char* prefix : {"/dev/", "/proc/"})
        if (fileName.rfind(prefix, 0) == 0) return true;
    struct stat st {};
    if (::stat(fileName.c_str(), &st) != 0) return false;
    return !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

FileHandle openInPlaceForWriting(const std::string& fileName) {
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) fail(errno, fileName);
    return fd;
}

std::string replacementTarget(const std::string& fileName) {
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

void checkReplaceable(const std::string& target, const std::string& fileName) {
    // Asks the system whether the existing file may be written at all, without touching it.
    const int probe = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (probe >= 0) {
        ::close(probe);
        return;
    }
    if (errno != ENOENT) fail(errno, fileName);
}

FileHandle createTemporaryBeside(const std::string& target, std::string& temporaryName, const std::string& fileName) {
    mode_t mode = 0666 & ~currentUmask();
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) mode = st.st_mode & 07777;
    std::string pattern = target + ".tmp-XXXXXX"; // the same folder: the rename stays on one file system
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) fail(errno, fileName);
    if (::fchmod(fd, mode) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(pattern.c_str());
        fail(err, fileName);
    }
    temporaryName = pattern;
    return fd;
}

int tryWriteAll(FileHandle file, const char* data, std::size_t size) noexcept {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(static_cast<int>(file), data + done, size - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return put < 0 ? errno : EIO;
        done += static_cast<std::size_t>(put);
    }
    return 0;
}

void writeAll(FileHandle file, const char* data, std::size_t size, const std::string& fileName) {
    if (const int err = tryWriteAll(file, data, size); err != 0) fail(err, fileName);
}

void syncToDisk(FileHandle file, const std::string& fileName) {
    if (::fsync(static_cast<int>(file)) == 0) return;
    // A pipe, a terminal or a device such as /dev/null has nothing to sync.
    if (errno == EINVAL || errno == EROFS || errno == ENOTSUP) return;
    fail(errno, fileName);
}

int tryClose(FileHandle file) noexcept {
    // On Linux the descriptor is gone even when close reports a failure.
    if (::close(static_cast<int>(file)) != 0 && errno != EINTR) return errno;
    return 0;
}

void closeFile(FileHandle file, const std::string& fileName) {
    if (const int err = tryClose(file); err != 0) fail(err, fileName);
}

void replaceWithTemporary(const std::string& temporaryName, const std::string& target, const std::string& fileName) {
    if (::rename(temporaryName.c_str(), target.c_str()) != 0) fail(errno, fileName);
    // Makes the rename itself durable; a failure here loses nothing, so it is not reported.
    const int folder = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

void removeTemporary(const std::string& temporaryName) noexcept { ::unlink(temporaryName.c_str()); }

} // namespace tavrin::platform
