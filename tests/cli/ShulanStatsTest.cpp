#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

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

TEST(ShulanStats, UnreadableDatumNamesItsPosition) {
    const std::string file = kFixtures + "/bad-at-12.txt";
    const ProgramRun run = Stats({file});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, file + ": 第12个数据有问题!\n");
    const ProgramRun piped = Stats({"-"}, "C", file);
    EXPECT_EQ(piped.exitStatus, 1);
    EXPECT_EQ(piped.err, "standard input: 第12个数据有问题!\n");
}

// Results that never reached their reader are a failure, not a success.
TEST(ShulanStats, FailedWriteExitsWithTwoAndSaysWhy) {
    const ProgramRun run = RunProgram("/bin/sh", {"-c", "exec \"$1\" \"$2\" >/dev/full", "sh",
                                                  kProgram, kFixtures + "/four-numbers-crlf.txt"});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find("cannot write the results"), std::string::npos) << run.err;
}

TEST(ShulanStats, DashFileAfterDoubleDash) {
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
    const char* errContains;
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
    ::testing::Values(TroubleCase{"MissingFile", {"/no/such/file"}, "No such file"},
                      TroubleCase{"Folder", {"/"}, "Is a directory"},
                      TroubleCase{"NoFile", {}, "usage:"},
                      TroubleCase{"TwoFiles", {"a", "b"}, "usage:"},
                      TroubleCase{"UnknownOption", {"--sum", "a"}, "unknown option"},
                      TroubleCase{"DashFileWithoutDoubleDash", {"-5"}, "unknown option"},
                      TroubleCase{
                          "VersionAfterDoubleDashIsAFile", {"--", "--version"}, "No such file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShulanStats, HelpPrintsUsage) {
    const ProgramRun run = Stats({"--help"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out.rfind("usage: shulan-stats", 0), 0u);
    // Each exit status with its meaning.
    for (const char* status :
         {"0 with the five lines", "1 when a datum cannot be read", "2 for a missing file"})
        EXPECT_NE(run.out.find(status), std::string::npos) << status;
}

// The version comes from the build's project version; other options before it
// do not matter.
TEST(ShulanStats, VersionPrintsTheProjectVersion) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, {"--hex", "--version", "data.txt"}}) {
        const ProgramRun run = Stats(args);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.out, "shulan-stats " SHULAN_VERSION "\n");
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace
