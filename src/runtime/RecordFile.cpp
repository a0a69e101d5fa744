#include "runtime/RecordFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/RunTimeError.h"

namespace tavrin {

// The data files are only ever read, so they are opened read-only: a catalogue installed
// without write permission reads as well as any other.
RecordFile::RecordFile(const std::string& fileName, std::size_t recordSize)
    : name_(fileName), recordSize_(recordSize) {
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw InOutError::fromErrno(errno, fileName);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        throw InOutError::fromErrno(err, fileName);
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw InOutError::fromCode(5);
    }
    fd_ = fd;
    recordCount_ = recordSize_ == 0 || st.st_size <= 0
                       ? 0
                       : static_cast<unsigned long long>(st.st_size) / recordSize_;
}

RecordFile::~RecordFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool RecordFile::atEnd() const { return recordsRead_ >= recordCount_; }

void RecordFile::read(void* buffer) {
    if (fd_ < 0) throw InOutError::fromCode(103); // the run time's "file not open"
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < recordSize_) {
        const ssize_t got = ::read(fd_, out + done, recordSize_ - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw InOutError::fromErrno(errno, name_);
        }
        if (got == 0) throw InOutError::fromCode(100);
        done += static_cast<std::size_t>(got);
    }
    ++recordsRead_;
}

void RecordFile::close() {
    if (fd_ < 0) return;
    const int fd = fd_;
    fd_ = -1; // on Linux the descriptor is gone even when close reports an error
    if (::close(fd) != 0) throw InOutError::fromErrno(errno, name_);
}

} // namespace tavrin
