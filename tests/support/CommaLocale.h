// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A real locale whose decimal separator is a comma, for the tests that run the program as a
// user of such a locale would. The German locale is compiled with localedef into a private
// folder (LOCPATH), so the machine's own locales are neither needed nor touched; the sources
// come with Debian's `locales` package. Its Latin-1 form is used: it has the same separator
// as the UTF-8 one, matches the program's single-byte texts, and compiles in a fraction of
// the time.

#include <string>

namespace tavrin::testing {

class CommaLocale {
public:
    // Compiles the locale and points LOCPATH and LC_ALL at it for the object's lifetime.
    // Throws std::runtime_error, saying why, when the locale cannot be made or does not
    // read numbers with a comma: a test that needs it then fails instead of passing by chance.
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    static constexpr const char* Name = "de_DE.ISO-8859-1";
    const std::string& folder() const { return folder_; }

private:
    void release(); // puts the environment back and removes the folder
    std::string folder_;
    struct Saved {
        bool set = false;
        std::string value;
    } locpath_, lcAll_, lsanOptions_;
};

} // namespace tavrin::testing
