#include "CommandLine.h"

#include <getopt.h>

#include <string_view>

#include "MachineText.h"

const char* const kHelpText =
    "usage: shulan-stats [OPTION]... [FILE]...\n"
    "Prints the total, mean, maximum, minimum and count of the numbers in each FILE,\n"
    "in the order given. With no FILE, or where FILE is -, reads standard input.\n"
    "\n"
    "  --format=FORMAT  plain (the default): five \"label<TAB>text\" lines a file, in\n"
    "                   the decimal separator of your locale, under \"==> FILE <==\"\n"
    "                   when there are several files;\n"
    "                   tsv: a header line, then one tab-separated row a file;\n"
    "                   json: one JSON object a file, each on a line of its own.\n"
    "                   tsv and json write every number in the shortest text that\n"
    "                   reads back to the same value, whatever the locale.\n"
    "  --hex            write every value as a hexadecimal literal, every bit shown\n"
    "  --check          write no results: list every datum that cannot be read, one\n"
    "                   line each (FILE:LINE:COLUMN: 第N个数据有问题! DATUM), reading\n"
    "                   on at the white space after each\n"
    "  -h, --help       show this text\n"
    "  --version        show the program's version and the kernel in use\n"
    "  --               end the options: every argument after it is a file\n"
    "Options may also follow the files.\n"
    "\n"
    "SHULAN_KERNEL=NAME forces the processor-specific code (by default the widest\n"
    "the processor has); a NAME it cannot use gets the list of those it can.\n"
    "\n"
    "Exit status: the worst of the files' (and 2 for trouble of the program's own):\n"
    "  0  every file read, its results written\n"
    "  1  a datum cannot be read: FILE:LINE:COLUMN and the datum on standard error\n"
    "     (with --check, every such datum, on standard output)\n"
    "  2  a file that cannot be opened or read (missing, a folder, not readable for\n"
    "     you, a read the system failed), wrong usage, results that cannot be\n"
    "     written, or a SHULAN_KERNEL this processor cannot use\n";

namespace {

// Every long option's code lies above the byte values, so that a refused
// short option (getopt_long's optopt, a byte) is told from a refused long one
// (optopt 0, or the option's code when it was given a value it takes none).
enum TOptionCode { kFile = 1, kHelpLetter = 'h', kCheck = 256, kFormat, kHelp, kHex, kVersion };

// In the order the messages list them.
const option kLongOptions[] = {
    {"check", no_argument, nullptr, kCheck},     {"format", required_argument, nullptr, kFormat},
    {"help", no_argument, nullptr, kHelp},       {"hex", no_argument, nullptr, kHex},
    {"version", no_argument, nullptr, kVersion}, {nullptr, 0, nullptr, 0},
};

bool ReadFormat(std::string_view name, TFormat& format) {
    if (name == "plain")
        format = TFormat::Plain;
    else if (name == "tsv")
        format = TFormat::Tsv;
    else if (name == "json")
        format = TFormat::Json;
    else
        return false;
    return true;
}

TCommandLine Wrong(std::string problem) {
    TCommandLine line;
    line.Action = TCommandLine::TAction::Wrong;
    line.Problem = std::move(problem);
    return line;
}

// Why getopt_long refused the long option `written` ("--he", "--hex=1"), in
// GNU getopt's words, found by its rules: the name before any '=' is an
// option's whole name or the start of one or of several.
std::string LongOptionProblem(std::string_view written) {
    const std::string_view name = written.substr(2, written.find('=') - 2);
    const bool hasValue = written.find('=') != std::string_view::npos;
    std::vector<const option*> matches;
    for (const option* o = kLongOptions; o->name != nullptr; ++o) {
        if (o->name == name) {
            matches = {o};
            break;
        }
        if (std::string_view(o->name).starts_with(name)) matches.push_back(o);
    }
    const std::string shown = VisibleBytes(written);
    if (matches.empty()) return "unrecognized option '" + shown + "'";
    if (matches.size() > 1) {
        std::string problem = "option '" + shown + "' is ambiguous; possibilities:";
        for (const option* o : matches) problem += " '--" + std::string(o->name) + "'";
        return problem;
    }
    const std::string full = "'--" + std::string(matches[0]->name) + "'";
    return hasValue ? "option " + full + " doesn't allow an argument"
                    : "option " + full + " requires an argument";
}

}  // namespace

TCommandLine ReadCommandLine(int argc, char** argv) {
    TCommandLine line;
    // "-": files come back in place as code 1, so options may follow them
    // and the order of the files is kept; POSIXLY_CORRECT does not change
    // that. ":": a missing argument is told apart from an unknown option.
    // The messages are our own, worded as getopt's, with no byte of an
    // argument that a terminal would act on.
    // optind 0 starts getopt_long afresh, also after a call that stopped
    // inside a group of short options.
    opterr = 0;
    optind = 0;
    int code;
    while ((code = getopt_long(argc, argv, "-:h", kLongOptions, nullptr)) != -1) {
        switch (code) {
            case kFile:
                line.Files.emplace_back(optarg);
                break;
            case kFormat:
                if (!ReadFormat(optarg, line.Format))
                    return Wrong("unknown format '" + std::string(optarg) +
                                 "' (plain, tsv or json)");
                break;
            case kHex:
                line.Hex = true;
                break;
            case kCheck:
                line.Check = true;
                break;
            case kHelpLetter:
            case kHelp:
                line.Action = TCommandLine::TAction::Help;
                return line;
            case kVersion:
                line.Action = TCommandLine::TAction::Version;
                return line;
            default:
                // A short option: its byte. A long one (':' or optopt 0 or
                // above a byte): the argument getopt_long has just passed.
                if (code == '?' && optopt != 0 && optopt < kCheck)
                    return Wrong("invalid option -- '" +
                                 VisibleBytes(std::string(1, char(optopt))) + "'");
                return Wrong(LongOptionProblem(argv[optind - 1]));
        }
    }
    // After "--".
    for (int i = optind; i < argc; ++i) line.Files.emplace_back(argv[i]);
    if (line.Files.empty()) line.Files.emplace_back("-");
    if (line.Check && (line.Hex || line.Format != TFormat::Plain))
        return Wrong("option '--check' writes no results, so it takes no '--format' or '--hex'");
    return line;
}
