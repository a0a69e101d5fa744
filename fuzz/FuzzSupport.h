// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzz targets share: a scratch folder for the data files, which the core is given as
// its catalogue's folder, and a cheap way to cut one input into parts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrin::fuzz {

// A fresh temporary folder, made once per process.
const std::string& scratchDir();
// `name` in that folder.
std::string inScratch(const std::string& name);

// Writes `bytes` to `name` in the scratch folder, replacing any earlier content.
void writeBytes(const std::string& name, std::string_view bytes);

// Reads inputs of the form: parts separated by the four bytes "|||\n".
class Parts {
public:
    Parts(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}
    // The next part; the last part runs to the end of the input, missing parts are empty.
    std::string_view next();

private:
    std::string_view rest_;
};

} // namespace tavrin::fuzz
