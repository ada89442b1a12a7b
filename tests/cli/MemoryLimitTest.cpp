// shulan-stats in an address space too small for the run over all cores:
// the right figures from the one-thread run, or, where not even that fits,
// "Cannot allocate memory" for the file and the next file still read; never
// an abort. Each run is a real process under `prlimit --as`.

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

const std::string kProgram = SHULAN_STATS_PATH;
const std::string kPrlimit = "/usr/bin/prlimit";
constexpr std::uint64_t kMiB = 1024 * 1024;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;  // the sanitizers' shadow memory needs terabytes
#else
constexpr bool kSanitized = false;
#endif

// Over a megabyte, so that the run over all cores is chosen.
std::string LargeData() {
    std::string text;
    for (int i = 0; text.size() < 1200000; ++i)
        text += std::to_string(i % 1999 - 999) + "." + std::to_string(i % 97) + " ";
    return text;
}

ProgramRun Limited(std::uint64_t bytes, std::vector<std::string> args,
                   const ProgramInput& input = "/dev/null") {
    args.insert(args.begin(), {"--as=" + std::to_string(bytes), kProgram});
    return RunProgram(kPrlimit, args, {"LC_ALL=C"}, input);
}

class MemoryLimit : public ::testing::Test {
  protected:
    void SetUp() override {
        if (kSanitized) GTEST_SKIP() << "a sanitizer's run needs more address space than any limit";
        if (::access(kPrlimit.c_str(), X_OK) != 0) GTEST_SKIP() << "no " << kPrlimit;
        file_ = dir_.Write("large.txt", LargeData());
        const ProgramRun free = RunProgram(kProgram, {"--format=tsv", file_}, {"LC_ALL=C"});
        ASSERT_EQ(free.exitStatus, 0) << free.err;
        figuresRow_ = free.out.substr(free.out.find('\n') + 1);
        refusedRow_ = file_ + "\t\t\t\t\t\tCannot allocate memory\n";
    }

    // The smallest limit, in steps of 32 KiB, under which the program starts
    // and reports a missing file: it then holds all it needs but a run's.
    std::uint64_t SmallestWorkingLimit() const {
        for (std::uint64_t bytes = 2 * kMiB; bytes <= 16 * kMiB; bytes += 32 * 1024) {
            const ProgramRun run = Limited(bytes, {"--", dir_.Path().string() + "/none"});
            if (run.exitStatus == 2 && run.err.find("No such file") != std::string::npos)
                return bytes;
        }
        return 0;
    }

    TempDir dir_;
    std::string file_;
    std::string figuresRow_;  // the tsv row of the file's figures
    std::string refusedRow_;  // its row when the memory is refused
};

// 16 MiB by its path: the run over all cores asks for some 20 MiB. Standard
// input and a pipe (read 4096 bytes at a time) ask for some 8 MiB. A megabyte
// over the least the program needs leaves the one-thread run room.
TEST_F(MemoryLimit, TooLittleForThePipelineGivesTheFiguresOfOneThread) {
    const std::uint64_t least = SmallestWorkingLimit();
    ASSERT_NE(least, 0u) << "shulan-stats starts under no limit up to 16 MiB";
    for (const std::uint64_t bytes : {16 * kMiB, 8 * kMiB, least + kMiB}) {
        const ProgramRun byPath = Limited(bytes, {"--format=tsv", file_});
        EXPECT_EQ(byPath.exitStatus, 0) << bytes << ": " << byPath.err;
        EXPECT_EQ(byPath.out.substr(byPath.out.find('\n') + 1), figuresRow_) << bytes;

        const ProgramRun input = Limited(bytes, {"--format=tsv"}, file_);
        EXPECT_EQ(input.exitStatus, 0) << bytes << ": " << input.err;
        EXPECT_NE(input.out.find("-\t" + figuresRow_.substr(file_.size() + 1)), std::string::npos)
            << bytes << ": " << input.out;

        const ProgramRun piped =
            RunProgram("/bin/sh",
                       {"-c", "cat \"$1\" | exec \"$2\" --as=\"$3\" \"$4\" --format=tsv", "sh",
                        file_, kPrlimit, std::to_string(bytes), kProgram},
                       {"LC_ALL=C"});
        EXPECT_EQ(piped.exitStatus, 0) << bytes << ": " << piped.err;
        EXPECT_NE(piped.out.find("-\t" + figuresRow_.substr(file_.size() + 1)), std::string::npos)
            << bytes << ": " << piped.out;
    }
}

// From the least the program needs upwards, through the limits where a
// file's run is refused its memory: each file gets its figures or the
// system's reason, the next file is still read, and the exit status says
// which.
TEST_F(MemoryLimit, RefusedMemoryIsReportedPerFileNeverAnAbort) {
    const std::uint64_t least = SmallestWorkingLimit();
    ASSERT_NE(least, 0u) << "shulan-stats starts under no limit up to 16 MiB";
    for (std::uint64_t bytes = least; bytes <= least + kMiB; bytes += 32 * 1024) {
        const ProgramRun run = Limited(bytes, {"--format=tsv", file_, file_});
        std::istringstream rows(run.out.substr(run.out.find('\n') + 1));
        int refused = 0;
        int rowCount = 0;
        for (std::string row; std::getline(rows, row); ++rowCount) {
            row += "\n";
            EXPECT_TRUE(row == figuresRow_ || row == refusedRow_) << bytes << ": " << row;
            refused += row == refusedRow_;
        }
        EXPECT_EQ(rowCount, 2) << bytes << ": " << run.out << run.err;
        EXPECT_EQ(run.exitStatus, refused > 0 ? 2 : 0) << bytes << ": " << run.err;
        if (refused > 0) {
            EXPECT_NE(run.err.find("shulan-stats: " + file_ + ": Cannot allocate memory\n"),
                      std::string::npos)
                << bytes << ": " << run.err;
        }
    }
}

}  // namespace
