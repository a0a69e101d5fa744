// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include <getopt.h>

namespace tavrin::cli {

namespace {

const OptionSpec* specById(const std::vector<OptionSpec>& specs, int id) {
    for (const OptionSpec& spec : specs)
        if (spec.id == id || (spec.shortName != 0 && spec.shortName == id)) return &spec;
    return nullptr;
}

// The message for a long option that getopt_long did not take: unknown, or an abbreviation of
// more than one.
std::string unknownLongOption(const std::string& argument, const std::vector<OptionSpec>& specs) {
    const std::string name = argument.substr(2, argument.find('=') - 2);
    int matches = 0;
    for (const OptionSpec& spec : specs) matches += spec.name.rfind(name, 0) == 0;
    if (matches > 1) return "option '--" + name + "' is ambiguous";
    return "unrecognized option '--" + name + "'";
}

} // namespace

ParsedArguments parseArguments(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs) {
    // getopt_long permutes the pointers of argv, never the texts: it works on copies.
    std::vector<std::string> texts;
    texts.reserve(args.size() + 1);
    texts.push_back("program");
    texts.insert(texts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);

    std::vector<option> longOptions;
    std::string shortOptions = ":"; // a missing value comes back as ':', not '?'
    for (const OptionSpec& spec : specs) {
        const int hasArg = spec.value == OptionSpec::Value::None       ? no_argument
                           : spec.value == OptionSpec::Value::Required ? required_argument
                                                                       : optional_argument;
        longOptions.push_back({spec.name.c_str(), hasArg, nullptr, spec.id});
        if (spec.shortName != 0) {
            shortOptions += spec.shortName;
            if (hasArg == required_argument) shortOptions += ':';
            if (hasArg == optional_argument) shortOptions += "::";
        }
    }
    longOptions.push_back({nullptr, 0, nullptr, 0});

    ParsedArguments parsed;
    opterr = 0; // the messages are written here, to the caller's stream
    optind = 0; // 0, not 1: glibc starts over completely
    const int argc = static_cast<int>(argv.size() - 1);
    for (;;) {
        const int c = getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
        if (c == -1) break;
        // getopt_long tells the option of a fault by optopt: the letter of a short option,
        // the id of a long one (ids are above every letter), 0 for an unknown long option.
        const bool longOption = optopt == 0 || optopt >= FirstOptionId;
        if (c == ':') {
            const OptionSpec* spec = specById(specs, optopt);
            if (!longOption) throw UsageError(std::string("option requires an argument -- '") + char(optopt) + "'");
            // glibc reports a value given to an option without one as '?', the BSD getopt_long
            // of MinGW-w64 as ':': the option tells which fault it is.
            if (spec && spec->value == OptionSpec::Value::None)
                throw UsageError("option '--" + spec->name + "' doesn't allow an argument");
            throw UsageError("option '--" + (spec ? spec->name : std::string("?")) + "' requires an argument");
        }
        if (c == '?') {
            if (!longOption) throw UsageError(std::string("invalid option -- '") + char(optopt) + "'");
            const OptionSpec* spec = optopt != 0 ? specById(specs, optopt) : nullptr;
            if (spec) throw UsageError("option '--" + spec->name + "' doesn't allow an argument");
            throw UsageError(unknownLongOption(argv[optind - 1], specs));
        }
        const OptionSpec* spec = specById(specs, c);
        GivenOption given{spec->id, spec->name, std::nullopt};
        if (optarg) given.value = optarg;
        parsed.options.push_back(std::move(given));
    }
    for (int i = optind; i < argc; ++i) parsed.operands.emplace_back(argv[i]);
    return parsed;
}

int printUsageError(std::string_view program, const std::string& message, std::ostream& err) {
    err << program << ": " << message << '\n' << "Try '" << program << " --help' for more information.\n";
    return 2;
}

} // namespace tavrin::cli
