// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Options after the GNU conventions, parsed by glibc's getopt_long: long options with their
// value after "=" or as the next argument, unambiguous abbreviations, options and operands in
// any order, "--" ends the options. A usage error is one line naming the fault, then the hint
// to --help, on standard error, with exit status 2.

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::cli {

// Option ids start here, above every letter that a short option may be.
inline constexpr int FirstOptionId = 256;

struct OptionSpec {
    enum class Value { None, Required, Optional };
    std::string name; // the long name, without "--"
    Value value;
    int id;             // what the option is given back as; FirstOptionId or above
    char shortName = 0; // the one-letter form, 0 for none
};

struct GivenOption {
    int id;
    std::string name;                 // as spelled in the table, for messages
    std::optional<std::string> value; // nothing when an optional value was left out
};

struct ParsedArguments {
    std::vector<GivenOption> options; // in the order given
    std::vector<std::string> operands;
};

// A usage error; what() is the line after "PROGRAM: ", as glibc words it ("unrecognized option
// '--bogus'", "option '--sizes' requires an argument").
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses the arguments (without the program name). Throws UsageError.
ParsedArguments parseArguments(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs);

// "PROGRAM: message" and "Try 'PROGRAM --help' for more information." on `err`; returns 2.
int printUsageError(std::string_view program, const std::string& message, std::ostream& err);

} // namespace tavrin::cli
