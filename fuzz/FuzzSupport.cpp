// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace tavrin::fuzz {

// The initialiser runs on the first call only; later calls return the same string, so every
// inScratch path stays in one folder.
const std::string& scratchDir() {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tavrin-fuzz-XXXXXX";
        // mkdtemp overwrites the six X's in pattern's own buffer, so pattern holds the real path
        // when returned.
        if (!::mkdtemp(pattern.data())) {
            std::perror("tavrin fuzz: scratch directory");
            std::abort();
        }
        return pattern;
    }();
    return folder;
}

std::string inScratch(const std::string& name) { return scratchDir() + "/" + name; }

void writeBytes(const std::string& name, std::string_view bytes) {
    const int fd = ::open(inScratch(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::perror(name.c_str());
        std::abort();
    }
    std::size_t done = 0;
    // write may take fewer bytes than asked, so each round resumes at done; empty bytes skip the
    // loop and leave an empty file.
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put <= 0) {
            std::perror(name.c_str());
            std::abort();
        }
        done += static_cast<std::size_t>(put);
    }
    ::close(fd);
}

// The returned view points into the caller's input, which must outlive it.
std::string_view Parts::next() {
    static constexpr std::string_view Separator = "|||\n";
    const auto at = rest_.find(Separator);
    // Without a separator, at is npos and substr takes all that is left. "ab|||\ncd" gives "ab"
    // (at 2, rest from 6), then "cd", then empty views.
    std::string_view part = rest_.substr(0, at);
    rest_ = at == std::string_view::npos ? std::string_view() : rest_.substr(at + Separator.size());
    return part;
}

} // namespace tavrin::fuzz
