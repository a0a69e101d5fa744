// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ProtectedFiles.h"

#include "runtime/InputFile.h"
#include "runtime/PlatformFiles.h"

namespace tavrin::ui {

// Compares file identities, not names, to find out whether an output file is one the program
// reads, asking in turn about the input file, the settings file and the two data files.
std::optional<std::string> protectedRole(const std::string& outFile, const std::string& inputFile,
                                         const std::string& inputRole, const Catalogue& catalogue) {
    const auto out = platform::fileIdentity(outFile);
    // Needed before the comparisons below: without it, an output with no identity would equal any
    // listed file that is missing too.
    if (!out) return std::nullopt;
    const auto same = [&](const std::string& name) { return platform::fileIdentity(name) == out; };
    if (inputFile != StandardInputName && same(inputFile)) return inputRole;
    if (same(catalogue.settingsFile())) return "the settings file";
    if (same(catalogue.pipeFile()) || same(catalogue.alloyFile())) return "a data file";
    return std::nullopt;
}

} // namespace tavrin::ui
