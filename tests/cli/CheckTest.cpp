// shulan-stats --check: every datum that cannot be read, in one pass.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/SkipOnWindows.h"
#include "support/TempDir.h"
#include "system/SystemCalls.h"

namespace {

const std::string kProgram = SHULAN_STATS_PATH;

ProgramRun Check(const std::vector<std::string>& args, const ProgramInput& input = "/dev/null") {
    std::vector<std::string> all{"--check"};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(kProgram, all, {"LC_ALL=C"}, input);
}

// Each bad datum's line, with N counting the good data too; reading goes on
// at the white space after the bad datum, not inside it and not past the next
// one.
TEST(Check, ListsEveryBadDatumWithItsPosition) {
    const struct {
        const char* name;
        std::string data;
        std::string listed;  // "LINE:COLUMN: N DATUM" lines
        int status;
    } cases[] = {
        {"None", "1 2\r\n3\n", "", 0},
        {"Empty", "", "", 0},
        {"One", "1 x 3", "1:3: 2 x\n", 1},
        {"TwoInARow", "x y 3", "1:1: 1 x\n1:3: 2 y\n", 1},
        {"GoodThenBadInOneWord", "12abc 4", "1:3: 2 abc\n", 1},
        {"BadWithDigitsAfter", "1 x2y 3 z", "1:3: 2 x2y\n1:9: 4 z\n", 1},
        {"CrLfLines", "1\r\n2 x\r\n\r\n+ 5", "2:3: 3 x\n4:1: 4 +\n", 1},
        {"LoneCrLines", "q\r1\rw", "1:1: 1 q\n3:1: 3 w\n", 1},
        {"MissingExponentDigit", "1e\n2 3e+ 4", "1:1: 1 1e\n2:3: 3 3e+\n", 1},
        {"LastDatumBad", "1 2 x", "1:5: 3 x\n", 1},
        {"BeforeCtrlZ", "x\x1a y", "1:1: 1 x\n", 1},
        {"ZeroByteInside", std::string("a\0b 1 c", 7), "1:1: 1 a\\x00b\n1:7: 3 c\n", 1},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string file = dir.Write("data.txt", c.data);
        std::string expected;
        for (std::size_t at = 0; at < c.listed.size();) {
            const std::size_t end = c.listed.find('\n', at);
            const std::string row = c.listed.substr(at, end - at);
            const std::size_t space = row.find(' ');
            const std::size_t second = row.find(' ', space + 1);
            expected += "FILE:" + row.substr(0, space) + " 第" +
                        row.substr(space + 1, second - space - 1) + "个数据有问题!" +
                        row.substr(second) + "\n";
            at = end + 1;
        }
        for (const std::string& shown : {file, std::string("standard input")}) {
            const ProgramRun run = shown == file ? Check({file}) : Check({"-"}, file);
            std::string want = expected;
            for (std::size_t at; (at = want.find("FILE")) != std::string::npos;)
                want.replace(at, 4, shown);
            EXPECT_EQ(run.out, want) << c.name << " " << shown;
            EXPECT_EQ(run.err, "") << c.name;
            EXPECT_EQ(run.exitStatus, c.status) << c.name;
        }
    }
}

// A long file, with a bad datum across every 4 KiB block end (a stream's
// blocks; a regular file's 128 KiB ones are among them), longer than the
// bytes a reader carries over into the next block, and one longer than a
// block: each is passed over whole, once, and its line is counted through the
// whole file, as a regular file, as standard input and through a pipe.
TEST(Check, PlacesBadDataThroughALongFile) {
    constexpr std::size_t kBlock = 4096;
    constexpr std::size_t kBadLength = 100;
    std::string data;
    std::string listed;
    std::int64_t position = 0;
    for (int line = 1; line <= 60000; ++line) {
        data += "123.25 -7";
        position += 2;
        // Where a datum put here would start within the last bytes before a
        // block end, it crosses it.
        const std::size_t start = data.size() + 1;
        if (start % kBlock > kBlock - kBadLength + 1 || line == 30000) {
            const std::size_t length = line == 30000 ? 3 * kBlock : kBadLength;
            const std::string bad = "x" + std::string(length - 1, 'y');
            data += " " + bad;
            ++position;
            listed += ":" + std::to_string(line) + ":11: 第" + std::to_string(position) +
                      "个数据有问题! " + bad.substr(0, 40) + "\n";
        }
        data += line % 2 ? "\r\n" : "\n";
    }
    TempDir dir;
    const std::string file = dir.Write("long.txt", data);
    auto expectedFor = [&](const std::string& shown) {
        std::string expected;
        for (std::size_t at = 0; at < listed.size();) {
            const std::size_t end = listed.find('\n', at);
            expected += shown + listed.substr(at, end + 1 - at);
            at = end + 1;
        }
        return expected;
    };
    const ProgramRun named = Check({file});
    EXPECT_EQ(named.exitStatus, 1);
    EXPECT_EQ(named.out, expectedFor(file));
    const ProgramRun input = Check({"-"}, file);
    EXPECT_EQ(input.out, expectedFor("standard input"));
#ifndef _WIN32
    const ProgramRun piped = RunProgram(
        "/bin/sh", {"-c", "cat \"$2\" | exec \"$1\" --check", "sh", kProgram, file}, {"LC_ALL=C"});
    EXPECT_EQ(piped.exitStatus, 1);
    EXPECT_EQ(piped.out, expectedFor("standard input"));
#endif
}

// The worst exit status over the files; a file that cannot be opened is told
// on standard error, and the others are still checked.
TEST(Check, ExitStatusIsTheWorstMet) {
    TempDir dir;
    const std::string good = dir.Write("good.txt", "1 2");
    const std::string bad = dir.Write("bad.txt", "1 x");
    const std::string missing = (dir.Path() / "missing.txt").generic_string();
    const ProgramRun run = Check({good, missing, bad});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, bad + ":1:3: 第2个数据有问题! x\n");
    EXPECT_EQ(run.err, "shulan-stats: " + missing + ": " +
                           system_calls::ErrorText(system_calls::NoSuchFileError()) + "\n");
    EXPECT_EQ(Check({good, bad}).exitStatus, 1);
    EXPECT_EQ(Check({good, good}).exitStatus, 0);
}

// A byte-order mark is named as in a plain run; --check writes no results,
// so it refuses the options for them.
TEST(Check, NamesAByteOrderMarkAndRefusesResultOptions) {
    TempDir dir;
    const std::string file = dir.Write("bom.txt",
                                       "\xEF\xBB\xBF"
                                       "1 2 z");
    const ProgramRun run = Check({file});
    EXPECT_EQ(run.out, file + ":1:1: 第1个数据有问题! \\xef\\xbb\\xbf1\nshulan-stats: " + file +
                           ": the file begins with a UTF-8 byte-order mark; save it as UTF-8 "
                           "without one\n" +
                           file + ":1:8: 第3个数据有问题! z\n");
    for (const char* option : {"--hex", "--format=json", "--format=tsv"}) {
        const ProgramRun refused = Check({option, file});
        EXPECT_EQ(refused.exitStatus, 2) << option;
        EXPECT_EQ(refused.out, "") << option;
        EXPECT_NE(refused.err.find("option '--check' writes no results"), std::string::npos)
            << option;
    }
}

}  // namespace
