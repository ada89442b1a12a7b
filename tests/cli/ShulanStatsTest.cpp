#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/Kernels.h"
#include "support/RunProgram.h"
#include "support/SkipOnWindows.h"
#include "support/TempDir.h"
#include "system/SystemCalls.h"

namespace {

const std::string kProgram = SHULAN_STATS_PATH;
const std::string kFixtures = FIXTURE_DIR;

// Runs the program in the C locale unless told otherwise, so "." separates.
ProgramRun Stats(const std::vector<std::string>& args, const std::string& locale = "C",
                 const std::string& input = "/dev/null") {
    return RunProgram(kProgram, args, {"LC_ALL=" + locale}, input);
}

// 12.5 - 3 + 0.25 + 100 = 109.75 over four data, with CR LF line ends.
TEST(ShulanStats, PrintsTheFiveResultsInTheWindowsOrder) {
    const ProgramRun run = Stats({kFixtures + "/four-numbers-crlf.txt"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "总值\t109.75\n均值\t27.4375\n最大\t100\n最小\t-3\n个数\t4\n");
    EXPECT_EQ(run.err, "");
}

TEST(ShulanStats, UsesTheRegionalDecimalSeparator) {
    SKIP_ON_WINDOWS("Windows' separator is its regional format's, tested in windows_tests");
    const ProgramRun run = Stats({kFixtures + "/four-numbers-crlf.txt"}, "de_DE.UTF-8");
    EXPECT_EQ(run.out, "总值\t109,75\n均值\t27,4375\n最大\t100\n最小\t-3\n个数\t4\n");
}

TEST(ShulanStats, HexShowsEveryBit) {
    TempDir dir;
    // 10/3 in 80 bits: the 64-bit significand 1101 0101 ... 0101 is 0xd and
    // fifteen 5s (the bits that follow, 0101..., round down).
    const ProgramRun run = Stats({"--hex", dir.Write("d.txt", "4 3 3 -1e-400 1e-400")});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "总值\t0x1.4p+3\n均值\t0x8p-2\n最大\t0x1p+2\n最小\t0x0p+0\n个数\t5\n");
    const ProgramRun third = Stats({"--hex", dir.Write("t.txt", "10 0 0")});
    EXPECT_EQ(third.out,
              "总值\t0x1.4p+3\n均值\t0xd.555555555555555p-2\n最大\t0x1.4p+3\n最小\t0x0p+0\n"
              "个数\t3\n");
    const ProgramRun infinite = Stats({"--hex", dir.Write("i.txt", "-1e999 1e999 -0")});
    EXPECT_EQ(infinite.out, "总值\tnan\n均值\tnan\n最大\tinf\n最小\t-inf\n个数\t3\n");
}

TEST(ShulanStats, NoDataLeavesMeanMaximumAndMinimumEmpty) {
    const ProgramRun run = Stats({"-"}, "C", "/dev/null");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "总值\t0\n均值\t\n最大\t\n最小\t\n个数\t0\n");
}

TEST(ShulanStats, ReadsStandardInput) {
    const ProgramRun run = Stats({"-"}, "C", kFixtures + "/four-numbers-crlf.txt");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "总值\t109.75\n均值\t27.4375\n最大\t100\n最小\t-3\n个数\t4\n");
}

TEST(ShulanStats, UnreadableDatumNamesItsPositionLineAndColumn) {
    const std::string file = kFixtures + "/bad-at-12.txt";
    const ProgramRun run = Stats({file});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, file + ":3:1: 第12个数据有问题! x12\n");
    const ProgramRun piped = Stats({"-"}, "C", file);
    EXPECT_EQ(piped.exitStatus, 1);
    EXPECT_EQ(piped.err, "standard input:3:1: 第12个数据有问题! x12\n");
}

// A byte-order mark at the start of the data is named on a second line, in
// the file and through standard input; the same bytes elsewhere, or a mark
// cut short, are a bad datum like any other.
TEST(ShulanStats, NamesAByteOrderMarkThatSpoilsTheFirstDatum) {
    const std::string utf8 = "UTF-8 byte-order mark; save it as UTF-8 without one\n";
    const std::string utf16 =
        "is UTF-16 (it begins with a UTF-16 byte-order mark); save it as "
        "plain text (UTF-8)\n";
    const struct {
        const char* name;
        std::string bytes;
        std::string shown;  // the bad datum as the first line shows it
        std::string hint;   // the end of the second line, "" for none
    } cases[] = {
        {"Utf8",
         "\xEF\xBB\xBF"
         "1 2\r\n",
         "1:1: 第1个数据有问题! \\xef\\xbb\\xbf1", utf8},
        {"Utf16LittleEndian",
         std::string("\xFF\xFE"
                     "1\0 \0"
                     "2\0",
                     8),
         "1:1: 第1个数据有问题! \\xff\\xfe1\\x00", utf16},
        {"Utf16BigEndian",
         std::string("\xFE\xFF\0"
                     "1\0 ",
                     6),
         "1:1: 第1个数据有问题! \\xfe\\xff\\x001\\x00", utf16},
        {"MarkAfterTheFirstDatum",
         "1 \xEF\xBB\xBF"
         "2",
         "1:3: 第2个数据有问题! \\xef\\xbb\\xbf2", ""},
        {"MarkCutShort",
         "\xEF\xBB"
         "1",
         "1:1: 第1个数据有问题! \\xef\\xbb1", ""},
        {"OtherFirstDatum", "x1 2", "1:1: 第1个数据有问题! x1", ""},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string file = dir.Write("data.txt", c.bytes);
        const ProgramRun named = Stats({file});
        const ProgramRun piped = Stats({"-"}, "C", file);
        for (const auto& [run, shown] :
             {std::pair{&named, file}, std::pair{&piped, std::string("standard input")}}) {
            EXPECT_EQ(run->exitStatus, 1) << c.name;
            std::string expected = shown + ":" + c.shown + "\n";
            if (!c.hint.empty()) {
                expected += "shulan-stats: " + shown + ": " +
                            (c.hint == utf8 ? "the file begins with a " : "the file ") + c.hint;
            }
            EXPECT_EQ(run->err, expected) << c.name;
        }
    }
}

// Results that never reached their reader are a failure, not a success: the
// figures, the help and the version alike.
TEST(ShulanStats, FailedWriteExitsWithTwoAndSaysWhy) {
    SKIP_ON_WINDOWS("Windows has no /dev/full");
    for (const std::string& argument :
         {kFixtures + "/four-numbers-crlf.txt", std::string("--help"), std::string("--version")}) {
        const ProgramRun run = RunProgram(
            "/bin/sh", {"-c", "exec \"$1\" \"$2\" >/dev/full", "sh", kProgram, argument});
        EXPECT_EQ(run.exitStatus, 2) << argument;
        EXPECT_NE(run.err.find("cannot write the results: No space left on device"),
                  std::string::npos)
            << argument << ": " << run.err;
    }
}

TEST(ShulanStats, DashFileAfterDoubleDash) {
    SKIP_ON_WINDOWS("a POSIX shell's cd");
    TempDir dir;
    dir.Write("-5", "5");
    const ProgramRun run = RunProgram(
        "/bin/sh", {"-c", "cd \"$1\" && exec \"$2\" -- -5", "sh", dir.Path().string(), kProgram});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.out.find("个数\t1\n"), std::string::npos);
}

struct TroubleCase {
    const char* name;
    std::vector<std::string> args;
    std::string errContains;
};

std::ostream& operator<<(std::ostream& out, const TroubleCase& c) {
    return out << c.name;
}

class Trouble : public ::testing::TestWithParam<TroubleCase> {};

TEST_P(Trouble, ExitsWithTwoAndSaysWhy) {
    const ProgramRun run = Stats(GetParam().args);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(GetParam().errContains), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Usage, Trouble,
    ::testing::Values(
        TroubleCase{"MissingFile",
                    {"/no/such/file"},
                    system_calls::ErrorText(system_calls::NoSuchFileError())},
        TroubleCase{"Folder", {"/"}, system_calls::ErrorText(system_calls::IsDirectoryError())},
        TroubleCase{"UnrecognizedOption", {"--sum", "a"}, "unrecognized option '--sum'"},
        TroubleCase{"UnknownFormat", {"--format=xml"}, "unknown format 'xml'"},
        TroubleCase{"VersionAfterDoubleDashIsAFile",
                    {"--", "--version"},
                    system_calls::ErrorText(system_calls::NoSuchFileError())}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShulanStats, HelpPrintsUsage) {
    const ProgramRun run = Stats({"--help"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out.rfind("usage: shulan-stats [OPTION]... [FILE]...\n", 0), 0u);
    // Every option, and each exit status with its meaning.
    for (const char* text :
         {"--format=FORMAT", "--hex", "-h, --help", "--version", "  --  ", "0  every file read",
          "1  a datum cannot be read", "2  a file that cannot be opened"})
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
    EXPECT_EQ(Stats({"-h"}).out, run.out);
}

// The version comes from the build's project version; other options before it
// do not matter. The kernel is the widest the processor has when SHULAN_KERNEL
// is unset or empty.
TEST(ShulanStats, VersionPrintsTheProjectVersionAndTheKernel) {
    const std::string widest = kernels::ChooseKernel(nullptr, kernels::KnownKernels()).Kernel->Name;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, {"--hex", "--version", "data.txt"}}) {
        const ProgramRun runs[] = {RunProgramInEnvironment(kProgram, args, {"LC_ALL=C"}),
                                   RunProgram(kProgram, args, {"SHULAN_KERNEL="})};
        for (const ProgramRun& run : runs) {
            EXPECT_EQ(run.exitStatus, 0);
            EXPECT_EQ(run.out, "shulan-stats " SHULAN_VERSION "\nkernel: " + widest + "\n");
            EXPECT_EQ(run.err, "");
        }
    }
}

// The kernels this processor has, as the refusals list them.
std::string AvailableKernelNames() {
    std::string names;
    for (const kernels::TKernel* kernel : kernels::KnownKernels())
        if (kernel->Available()) names += (names.empty() ? "" : ", ") + std::string(kernel->Name);
    return names;
}

// Data that every scan and the pipelined run meet: more than a megabyte of
// short, long and odd data.
std::string MixedData() {
    std::string text = "12.5 -3\r\n100 0.25\r\n";
    for (int i = 0; text.size() < 1500000; ++i) {
        text += std::to_string(i % 1000) + "." + std::to_string(i % 7) + " -" +
                std::to_string(i * 7919 % 100000) + "e-" + std::to_string(i % 30) + "\n" +
                "0.48171951766801602 12345678901234567890." + std::to_string(i) + "\t";
    }
    return text;
}

// Each kernel the processor has: named by --version, and the same bits as the
// portable kernel on the same file. One it lacks is refused.
class ShulanStatsKernel : public ::testing::TestWithParam<const kernels::TKernel*> {};

TEST_P(ShulanStatsKernel, RunsWhereTheProcessorHasItAndGivesTheSameBits) {
    const std::string name = GetParam()->Name;
    const std::string kernel = "SHULAN_KERNEL=" + name;
    const ProgramRun version = RunProgram(kProgram, {"--version"}, {kernel});
    if (!GetParam()->Available()) {
        EXPECT_EQ(version.exitStatus, 2);
        EXPECT_EQ(version.out, "");
        EXPECT_EQ(version.err, "shulan-stats: " + kernel +
                                   ": this processor lacks it; it can use " +
                                   AvailableKernelNames() + "\n");
        GTEST_SKIP() << "this processor lacks the " << name << " kernel";
    }
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out, "shulan-stats " SHULAN_VERSION "\nkernel: " + name + "\n");

    TempDir dir;
    const std::string file = dir.Write("mixed.txt", MixedData());
    const ProgramRun portable = RunProgram(kProgram, {"--hex", file}, {"SHULAN_KERNEL=portable"});
    ASSERT_EQ(portable.exitStatus, 0) << portable.err;
    const ProgramRun run = RunProgram(kProgram, {"--hex", file}, {kernel});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, portable.out);
    const ProgramRun piped = RunProgram(kProgram, {"--hex", "-"}, {kernel}, file);
    EXPECT_EQ(piped.out, portable.out);
}

INSTANTIATE_TEST_SUITE_P(Kernels, ShulanStatsKernel, ::testing::ValuesIn(AllKernels()),
                         KernelTestName);

// A name no kernel has: nothing runs, not even --help, and the line on
// standard error names the variable and the choices this processor has.
TEST(ShulanStats, UnknownKernelIsRefused) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                                 {"--version"},
                                                 {kFixtures + "/four-numbers-crlf.txt"}}) {
        const ProgramRun run = RunProgram(kProgram, args, {"SHULAN_KERNEL=AVX512"});
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "shulan-stats: SHULAN_KERNEL=AVX512: no such kernel; this processor can "
                  "use " +
                      AvailableKernelNames() + "\n");
    }
}

}  // namespace
