#include "runtime/RecordFile.h"

#include <algorithm>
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

// Records are fetched from the file in blocks and handed out one at a time; a scan over a
// catalogue of a thousand records then costs a few system calls instead of a thousand.
void RecordFile::read(void* buffer) {
    if (fd_ < 0) throw InOutError::fromCode(103); // the run time's "file not open"
    if (blockPos_ >= block_.size()) fillBlock();
    auto* out = static_cast<unsigned char*>(buffer);
    if (blockPos_ + recordSize_ > block_.size()) {
        // The file shrank since it was opened: hand over what there is, then fail.
        std::copy(block_.begin() + static_cast<std::ptrdiff_t>(blockPos_), block_.end(), out);
        blockPos_ = block_.size();
        throw InOutError::fromCode(100);
    }
    std::copy_n(block_.begin() + static_cast<std::ptrdiff_t>(blockPos_), recordSize_, out);
    blockPos_ += recordSize_;
    ++recordsRead_;
}

void RecordFile::fillBlock() {
    constexpr std::size_t BlockBytes = 64 * 1024;
    const unsigned long long remaining = recordCount_ - recordsRead_;
    const std::size_t records = static_cast<std::size_t>(
        std::max<unsigned long long>(1, std::min<unsigned long long>(remaining, BlockBytes / recordSize_ + 1)));
    block_.resize(records * recordSize_);
    blockPos_ = 0;
    std::size_t done = 0;
    while (done < block_.size()) {
        const ssize_t got = ::read(fd_, block_.data() + done, block_.size() - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            block_.clear();
            throw InOutError::fromErrno(err, name_);
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    block_.resize(done);
}

void RecordFile::close() {
    if (fd_ < 0) return;
    const int fd = fd_;
    fd_ = -1; // on Linux the descriptor is gone even when close reports an error
    if (::close(fd) != 0) throw InOutError::fromErrno(errno, name_);
}

} // namespace tavrin
