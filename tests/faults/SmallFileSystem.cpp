// SPDX-License-Identifier: GPL-3.0-or-later
#include "faults/SmallFileSystem.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/mount.h>
#include <sys/stat.h>

#include "support/Fixtures.h"

namespace tavrin::testing {

// Mounts a tmpfs on a new folder for fill() to use up, and the destructor unmounts it. The size is
// passed in whole KiB, so 10000 bytes asks for 9k.
SmallFileSystem::SmallFileSystem(const std::string& folder, std::size_t bytes)
    : path_(inScratch(folder)), bytes_(bytes) {
    std::filesystem::create_directory(path_);
    const std::string options = "size=" + std::to_string(bytes / 1024) + "k,mode=0755";
    if (::mount("tavrin-test", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) {
        mounted_ = true;
        return;
    }
    skipReason_ = "cannot mount a " + std::to_string(bytes / 1024) + " KiB tmpfs to fill up (" + std::strerror(errno) +
                  "); this needs root with the right to mount";
}

SmallFileSystem::~SmallFileSystem() {
    // A lazy unmount succeeds even while a file on it is still open.
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
}

bool SmallFileSystem::fill() const {
    {
        // The inner block closes the stream, so buffered bytes are written out before the size is
        // taken.
        std::ofstream filler(path_ + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        for (std::size_t i = 0; i < bytes_ / block.size() && filler; ++i)
            filler.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    struct stat st {};
    // A filler shorter than bytes_ shows that writing stopped early; one of full length gives
    // false.
    return ::stat((path_ + "/filler").c_str(), &st) == 0 && static_cast<std::size_t>(st.st_size) < bytes_;
}

} // namespace tavrin::testing
