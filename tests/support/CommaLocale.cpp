// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/CommaLocale.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <langinfo.h>
#include <locale.h>
#include <stdexcept>
#include <sys/wait.h>

// glibc's newlocale() keeps the path list it builds from LOCPATH (some 40 bytes a call, never
// freed), so under LOCPATH LeakSanitizer reports a leak in every process that reads a locale.
// It is the C library's, not the program's: the sanitizer build is told so, here and, through
// LSAN_OPTIONS, in the programs the tests start. The list is built by glibc's argz_add_sep,
// which the symboliser names "__argz_add_sep" where the C library's debug symbols are installed
// and by its exported alias "argz_add_sep" where they are not (a fresh Debian); both names are
// matched whole (^...$), so that nothing else is hidden.
constexpr const char* GlibcLocpathLeak = "leak:^__argz_add_sep$\nleak:^argz_add_sep$\n";
extern "C" const char* __lsan_default_suppressions() { return GlibcLocpathLeak; }

namespace tavrin::testing {

namespace {

std::string runCapturingOutput(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return "cannot start: " + command;
    }
    char chunk[512];
    while (std::fgets(chunk, sizeof chunk, pipe)) output += chunk;
    status = ::pclose(pipe);
    return output;
}

void restore(const char* name, bool set, const std::string& value) {
    if (set)
        ::setenv(name, value.c_str(), 1);
    else
        ::unsetenv(name);
}

// The decimal separator of the locale `name` as the C library now finds it, "" when it does not.
std::string radixOf(const char* name) {
    locale_t loc = ::newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr)) return "";
    std::string radix = ::nl_langinfo_l(RADIXCHAR, loc);
    ::freelocale(loc);
    return radix;
}

} // namespace

CommaLocale::CommaLocale() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tavrin-locale-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a folder for the comma locale");
    folder_ = tmpl;

    int status = 0;
    // localedef ends with status 1 for mere warnings while still writing the locale, so what
    // decides is whether the locale it wrote reads numbers with a comma.
    const std::string output =
        runCapturingOutput("localedef -i de_DE -f ISO-8859-1 '" + folder_ + "/" + Name + "' 2>&1", status);

    const char* locpath = std::getenv("LOCPATH");
    const char* lcAll = std::getenv("LC_ALL");
    const char* lsanOptions = std::getenv("LSAN_OPTIONS");
    locpath_ = {locpath != nullptr, locpath ? locpath : ""};
    lcAll_ = {lcAll != nullptr, lcAll ? lcAll : ""};
    lsanOptions_ = {lsanOptions != nullptr, lsanOptions ? lsanOptions : ""};
    ::setenv("LOCPATH", folder_.c_str(), 1);
    ::setenv("LC_ALL", Name, 1);
    const std::string suppressions = folder_ + "/lsan.supp";
    if (FILE* file = std::fopen(suppressions.c_str(), "w")) {
        std::fputs(GlibcLocpathLeak, file);
        std::fclose(file);
        const std::string options = (lsanOptions_.set ? lsanOptions_.value + ":" : std::string()) +
                                    "print_suppressions=0:suppressions=" + suppressions;
        ::setenv("LSAN_OPTIONS", options.c_str(), 1);
    }

    const std::string radix = radixOf(Name);
    if (radix != ",") {
        release();
        throw std::runtime_error("cannot make the " + std::string(Name) +
                                 " locale with localedef (is Debian's `locales` package installed?); exit status " +
                                 std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
                                 (radix.empty() ? ", the locale does not load" : ", its separator is '" + radix + "'") +
                                 ": " + output);
    }
}

CommaLocale::~CommaLocale() { release(); }

void CommaLocale::release() {
    if (folder_.empty()) return;
    restore("LOCPATH", locpath_.set, locpath_.value);
    restore("LC_ALL", lcAll_.set, lcAll_.value);
    restore("LSAN_OPTIONS", lsanOptions_.set, lsanOptions_.value);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    folder_.clear();
}

} // namespace tavrin::testing
