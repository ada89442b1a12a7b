// The options read from a command line, and the words for one that is wrong:
// GNU getopt's, with no byte of an argument that a terminal would act on.

#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace {

using TAction = TCommandLine::TAction;

TCommandLine Read(std::vector<std::string> args) {
    args.insert(args.begin(), "shulan-stats");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return ReadCommandLine(int(args.size()), argv.data());
}

struct OptionCase {
    const char* name;
    std::vector<std::string> args;
    TAction action;
    const char* problem;  // for TAction::Wrong
};

std::ostream& operator<<(std::ostream& out, const OptionCase& c) {
    return out << c.name;
}

class Options : public ::testing::TestWithParam<OptionCase> {};

TEST_P(Options, AreReadOrRefusedInGnuWords) {
    const TCommandLine line = Read(GetParam().args);
    EXPECT_EQ(line.Action, GetParam().action);
    EXPECT_EQ(line.Problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, Options,
    ::testing::Values(
        // Each long option's whole name and a start that fits it alone.
        OptionCase{"HelpAbbreviated", {"--hel"}, TAction::Help, ""},
        OptionCase{"HelpLetter", {"-h"}, TAction::Help, ""},
        OptionCase{"VersionAbbreviated", {"--v"}, TAction::Version, ""},
        OptionCase{"HexAndFormatAbbreviated", {"--hex", "--form=tsv"}, TAction::Run, ""},
        // A value for an option that takes none: the option's whole name,
        // never the value's byte as an option letter.
        OptionCase{"HexWithValue",
                   {"--hex=1"},
                   TAction::Wrong,
                   "option '--hex' doesn't allow an argument"},
        OptionCase{"VersionWithValue",
                   {"--version=2"},
                   TAction::Wrong,
                   "option '--version' doesn't allow an argument"},
        OptionCase{"HelpWithValue",
                   {"--help=x"},
                   TAction::Wrong,
                   "option '--help' doesn't allow an argument"},
        OptionCase{"AbbreviationWithValue",
                   {"a", "--hel=", "b"},
                   TAction::Wrong,
                   "option '--help' doesn't allow an argument"},
        // A start that fits several: every one of them, in the table's order.
        OptionCase{"Ambiguous",
                   {"--he"},
                   TAction::Wrong,
                   "option '--he' is ambiguous; possibilities: '--help' '--hex'"},
        OptionCase{"AmbiguousWithValue",
                   {"--h=1"},
                   TAction::Wrong,
                   "option '--h=1' is ambiguous; possibilities: '--help' '--hex'"},
        OptionCase{"FormatWithoutValue",
                   {"--format"},
                   TAction::Wrong,
                   "option '--format' requires an argument"},
        OptionCase{"AbbreviatedFormatWithoutValue",
                   {"a.txt", "--fo"},
                   TAction::Wrong,
                   "option '--format' requires an argument"},
        OptionCase{"Unrecognized", {"--sum", "a"}, TAction::Wrong, "unrecognized option '--sum'"},
        OptionCase{
            "UnrecognizedWithValue", {"--sum=1"}, TAction::Wrong, "unrecognized option '--sum=1'"},
        OptionCase{
            "LongerThanAnOption", {"--hexa"}, TAction::Wrong, "unrecognized option '--hexa'"},
        OptionCase{"UnrecognizedControlBytes",
                   {"--\x1b[2J\x07"},
                   TAction::Wrong,
                   "unrecognized option '--\\x1b[2J\\x07'"},
        OptionCase{"ShortAfterAFile", {"a", "-q"}, TAction::Wrong, "invalid option -- 'q'"},
        OptionCase{"NegativeNumber", {"-5"}, TAction::Wrong, "invalid option -- '5'"},
        OptionCase{"ShortBeforeHelpLetter", {"-xh"}, TAction::Wrong, "invalid option -- 'x'"},
        OptionCase{"ShortControlByte", {"-\x01"}, TAction::Wrong, "invalid option -- '\\x01'"},
        OptionCase{"ShortHighByte", {"-\xff"}, TAction::Wrong, "invalid option -- '\\xff'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole of what the terminal gets, as GNU programs write it.
TEST(CommandLine, WrongUsageWritesTheProblemTheUsageAndWhereToLook) {
    const ProgramRun run = RunProgram(SHULAN_STATS_PATH, {"--hex=1"}, {"LC_ALL=C"});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "shulan-stats: option '--hex' doesn't allow an argument\n"
              "usage: shulan-stats [OPTION]... [FILE]...\n"
              "Try 'shulan-stats --help' for more information.\n");
}

}  // namespace
