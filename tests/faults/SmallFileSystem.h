// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tiny file system of a test's own (a tmpfs of a few KiB mounted on a folder of the scratch
// folder), to fill up before a write. Mounting needs root with the right to mount; without it
// the test is skipped.

#include <cstddef>
#include <string>

namespace tavrin::testing {

class SmallFileSystem {
public:
    // Mounts a tmpfs of `bytes` on `folder` (made in the scratch folder); mounted() says whether
    // that worked, skipReason() why not.
    SmallFileSystem(const std::string& folder, std::size_t bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool mounted() const { return mounted_; }
    const std::string& skipReason() const { return skipReason_; }
    const std::string& path() const { return path_; }
    // Fills every free block with a file "filler"; true when the file system is then full.
    bool fill() const;

private:
    std::string path_;
    std::size_t bytes_;
    bool mounted_ = false;
    std::string skipReason_;
};

} // namespace tavrin::testing
