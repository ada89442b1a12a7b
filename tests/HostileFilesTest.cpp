// Files built to hurt the engine: giant data, giant gaps, bytes it has no use
// for, block ends in awkward places, files that change while they are read,
// things that are not regular files, and paths that break naive quoting. Each
// must end with the ordinary outcome, without a crash, a hang or memory that
// grows with the file. The command-line program gets the same special files
// and odd paths.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "DataReader.h"
#include "OddPathNames.h"
#include "RunStatistics.h"
#include "support/FeedingFifo.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

using namespace std::string_literals;

constexpr double kInf = std::numeric_limits<double>::infinity();
// A regular file named by its path is read in blocks of this size.
constexpr std::size_t kBlock = TDataFile::kFileReadSize;
const std::string kProgram = SHULAN_STATS_PATH;

// What a run should end with. For roDone, `value`, when given, is the value
// of every datum, which Maximum and Minimum must both hold, bit for bit.
struct Expected {
    TRunKind kind;
    std::int64_t countOrPosition;
    std::optional<double> value;
};
Expected Done(std::int64_t count, std::optional<double> value = std::nullopt) {
    return {roDone, count, value};
}
Expected BadAt(std::int64_t position) {
    return {roBadDatum, position, std::nullopt};
}

std::uint64_t Bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

void ExpectOutcome(const TRunOutcome& outcome, const Expected& expected) {
    ASSERT_EQ(outcome.Kind, expected.kind)
        << (outcome.Kind == roBadDatum ? "bad datum at " + std::to_string(outcome.BadPosition)
                                       : "done, count " + std::to_string(outcome.Statistics.Count));
    if (expected.kind == roBadDatum) {
        EXPECT_EQ(outcome.BadPosition, expected.countOrPosition);
        return;
    }
    const TStatistics& s = outcome.Statistics;
    EXPECT_EQ(s.Count, expected.countOrPosition);
    if (s.Count == 0) {
        EXPECT_EQ(Bits(s.Total), Bits(0.0));
    }
    if (!expected.value) return;
    EXPECT_EQ(Bits(s.Maximum), Bits(*expected.value)) << s.Maximum;
    EXPECT_EQ(Bits(s.Minimum), Bits(*expected.value)) << s.Minimum;
}

// Peak resident memory of this process so far, in kilobytes.
long PeakMemoryKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The reader keeps one 4 KB block; a run that held a datum or the file would
// grow by about the file's size. The allowance covers the sanitizers' own
// bookkeeping, not the data.
constexpr long kMemoryAllowanceKilobytes = 16 * 1024;

// Writes prefix + `count` copies of `filler` + suffix through a small buffer,
// so that the test itself never holds the file in memory.
std::string WriteRepeated(const TempDir& dir, const std::string& name, const std::string& prefix,
                          char filler, std::int64_t count, const std::string& suffix) {
    const std::string path = (dir.Path() / name).string();
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) throw std::runtime_error("cannot create " + path);
    auto writeAll = [&](const char* bytes, std::size_t size) {
        while (size > 0) {
            const ssize_t written = ::write(file, bytes, size);
            if (written <= 0) throw std::runtime_error("cannot write " + path);
            bytes += written;
            size -= static_cast<std::size_t>(written);
        }
    };
    writeAll(prefix.data(), prefix.size());
    const std::string chunk(1 << 20, filler);
    for (std::int64_t left = count; left > 0;) {
        const auto part = static_cast<std::size_t>(std::min<std::int64_t>(left, chunk.size()));
        writeAll(chunk.data(), part);
        left -= static_cast<std::int64_t>(part);
    }
    writeAll(suffix.data(), suffix.size());
    ::close(file);
    return path;
}

// ---------------------------------------------------------------------------
// Giant data and giant gaps: 100 million bytes each, read in constant memory.

constexpr std::int64_t kHundredMillion = 100'000'000;

struct HugeCase {
    const char* name;
    std::string prefix;
    char filler;
    std::int64_t fillerCount;
    std::string suffix;
    Expected expected;
};

std::ostream& operator<<(std::ostream& out, const HugeCase& c) {
    return out << c.name;
}

class HugeFile : public ::testing::TestWithParam<HugeCase> {};

TEST_P(HugeFile, EndsAsUsualInConstantMemory) {
    const HugeCase& c = GetParam();
    TempDir dir;
    const std::string path =
        WriteRepeated(dir, "data.txt", c.prefix, c.filler, c.fillerCount, c.suffix);
    const long before = PeakMemoryKilobytes();
    const TRunOutcome outcome = RunStatistics(path);
    const long growth = PeakMemoryKilobytes() - before;
    ExpectOutcome(outcome, c.expected);
    EXPECT_LT(growth, kMemoryAllowanceKilobytes) << "peak memory grew by " << growth << " KB";
}

INSTANTIATE_TEST_SUITE_P(
    HostileFiles, HugeFile,
    ::testing::Values(
        // 10^(10^8): only 17 digits are kept, but all of them count for the
        // magnitude.
        HugeCase{"DatumOf100MillionDigits", "", '9', kHundredMillion, "", Done(1, kInf)},
        // -0.000...05 with 10^8 zeros: negative zero; Maximum and Minimum keep
        // the sign of the only datum.
        HugeCase{"FractionOf100MillionZeros", "-0.", '0', kHundredMillion, "5", Done(1, -0.0)},
        // .333... with 10^8 threes: the value of the first 17.
        HugeCase{"FractionOf100MillionDigits", ".", '3', kHundredMillion, "",
                 Done(1, 0.33333333333333333)},
        // The exponent 0000...07 with 10^8 leading zeros is 7.
        HugeCase{"ExponentOf100MillionDigits", "-1e-", '0', kHundredMillion, "7", Done(1, -1e-7)},
        // A letter right after a giant datum is the second datum.
        HugeCase{"LetterAfter100MillionDigits", "", '1', kHundredMillion, "x", BadAt(2)},
        HugeCase{"HundredMillionBlanks", "", ' ', kHundredMillion, "", Done(0)},
        HugeCase{"DatumAfter100MillionLineEnds", "", '\n', kHundredMillion, "-7", Done(1, -7.0)},
        HugeCase{"OnlyCtrlZ", "", '\x1a', 1 << 20, "", Done(0)},
        // 10^6 data on one line with no white space at all: each sign begins
        // the next datum, across every block end.
        HugeCase{"MillionDataWithoutWhiteSpace", "", '+', 0,
                 [] {
                     std::string line;
                     for (int i = 0; i < 1'000'000; ++i) line += "+1";
                     return line;
                 }(),
                 Done(1'000'000, 1.0)},
        HugeCase{"MillionDataOnOneLine", "", ' ', 0,
                 [] {
                     std::string line;
                     for (int i = 0; i < 1'000'000; ++i) line += "0.5\t";
                     return line + "\r\n";
                 }(),
                 Done(1'000'000, 0.5)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Bytes the format has no use for, in every place they can stand.

struct BytesCase {
    const char* name;
    std::string bytes;
    Expected expected;
};

std::ostream& operator<<(std::ostream& out, const BytesCase& c) {
    return out << c.name;
}

class OddBytes : public ::testing::TestWithParam<BytesCase> {};

TEST_P(OddBytes, EndAsUsual) {
    TempDir dir;
    ExpectOutcome(RunStatistics(dir.Write("data.txt", GetParam().bytes)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    NulBytes, OddBytes,
    ::testing::Values(BytesCase{"WholeFile", std::string(5000, '\0'), BadAt(1)},
                      BytesCase{"WhereDatumBegins", "\0"s, BadAt(1)},
                      BytesCase{"AfterWhiteSpace", "1 2\n\0 3"s, BadAt(3)},
                      BytesCase{"AfterSign", "1 -\0"s, BadAt(2)},
                      BytesCase{"AfterIntegerDigits", "12\0"s, BadAt(2)},
                      BytesCase{"AfterPoint", "12.\0"s, BadAt(2)},
                      BytesCase{"AfterLonePoint", "1 .\0"s, BadAt(2)},
                      BytesCase{"AfterFractionDigits", ".5\0"s, BadAt(2)},
                      BytesCase{"AfterExponentMark", "1e\0"s, BadAt(1)},
                      BytesCase{"AfterExponentSign", "1e+\0"s, BadAt(1)},
                      BytesCase{"AfterExponentDigits", "1e5\0"s, BadAt(2)},
                      BytesCase{"AfterCtrlZ", "1 2\x1a\0x"s, Done(2)},
                      // The reader's block ends on a zero byte of its own; a
                      // real one at the same place must still be seen.
                      BytesCase{"AtBlockEnd", std::string(4095, ' ') + "\0"s + "1", BadAt(1)},
                      BytesCase{"FirstByteOfNextBlock", std::string(4095, ' ') + "1\0"s + "1",
                                BadAt(2)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostileFiles, EveryByteFrom0x80To0xFFIsUnreadable) {
    TempDir dir;
    for (int b = 0x80; b <= 0xFF; ++b) {
        const std::string byte(1, static_cast<char>(b));
        SCOPED_TRACE(b);
        ExpectOutcome(RunStatistics(dir.Write("data.txt", byte + "1")), BadAt(1));
        ExpectOutcome(RunStatistics(dir.Write("data.txt", "12" + byte)), BadAt(2));
        ExpectOutcome(RunStatistics(dir.Write("data.txt", "1 2" + byte + " 3")), BadAt(3));
        ExpectOutcome(RunStatistics(dir.Write("data.txt", "1e" + byte)), BadAt(1));
        ExpectOutcome(RunStatistics(dir.Write("data.txt", "1 2 3\x1a" + byte)), Done(3));
    }
}

// ---------------------------------------------------------------------------
// Files whose size crosses or ends on a multiple of the read size at an
// awkward byte.
// `text` is placed so that `before` of its bytes lie before the block end.

struct BoundaryCase {
    const char* name;
    std::size_t blockEnd;  // kBlock, 2 * kBlock, ...
    std::string text;
    std::size_t before;
    Expected expected;
};

std::ostream& operator<<(std::ostream& out, const BoundaryCase& c) {
    return out << c.name;
}

class BlockEnd : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(BlockEnd, FallsAnywhereWithoutChangingTheData) {
    const BoundaryCase& c = GetParam();
    // A first datum, so that positions and counts show which data were read.
    const std::string head = "3 ";
    const std::string padding(c.blockEnd - c.before - head.size(), '\n');
    TempDir dir;
    const TRunOutcome outcome = RunStatistics(dir.Write("data.txt", head + padding + c.text));
    ASSERT_EQ(outcome.Kind, c.expected.kind);
    if (c.expected.kind == roBadDatum) {
        EXPECT_EQ(outcome.BadPosition, c.expected.countOrPosition);
    } else {
        EXPECT_EQ(outcome.Statistics.Count, c.expected.countOrPosition);
        if (outcome.Statistics.Count == 2) {  // 3 and the datum in `text`
            EXPECT_EQ(Bits(outcome.Statistics.Minimum), Bits(*c.expected.value));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    HostileFiles, BlockEnd,
    ::testing::Values(
        // The block end crosses the text.
        BoundaryCase{"InsideIntegerDigits", kBlock, "-1234567.25", 4, Done(2, -1234567.25)},
        BoundaryCase{"RightAfterSign", kBlock, "-42", 1, Done(2, -42.0)},
        BoundaryCase{"RightAfterPoint", 2 * kBlock, "-7.25", 3, Done(2, -7.25)},
        BoundaryCase{"InsideExponentDigits", 2 * kBlock, "1.5e-307", 6, Done(2, 1.5e-307)},
        BoundaryCase{"RightAfterExponentMark", kBlock, "2e-3", 2, Done(2, 2e-3)},
        BoundaryCase{"RightAfterExponentSign", 3 * kBlock, "2e-3", 3, Done(2, 2e-3)},
        BoundaryCase{"BeforeBadByteAfterSign", kBlock, "-x", 1, BadAt(2)},
        BoundaryCase{"BeforeBadByteInExponent", 2 * kBlock, "1e-x", 3, BadAt(2)},
        // The file ends exactly on the block end.
        BoundaryCase{"FileEndsAfterSign", kBlock, "-", 1, Done(1)},
        BoundaryCase{"FileEndsAfterExponentMark", 2 * kBlock, "-5e", 3, Done(1)},
        BoundaryCase{"FileEndsAfterExponentSign", kBlock, "-5e+", 4, Done(1)},
        BoundaryCase{"FileEndsAfterDatum", kBlock, "-8", 2, Done(2, -8.0)},
        BoundaryCase{"FileEndsAfterExponentDigit", 2 * kBlock, "-8e0", 4, Done(2, -8.0)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// 5 GB sparse files: the size of a file is never a limit, and a hole reads as
// zero bytes, which cannot begin a datum.

constexpr off_t kFiveGigabytes = off_t{5} << 30;

std::string MakeSparse(const TempDir& dir, const std::string& name, const std::string& head) {
    const std::string path = dir.Write(name, head);
    if (::truncate(path.c_str(), kFiveGigabytes) != 0) throw std::runtime_error("truncate");
    return path;
}

TEST(HostileFiles, FiveGigabyteSparseFiles) {
    TempDir dir;
    ExpectOutcome(RunStatistics(MakeSparse(dir, "zeros", "")), BadAt(1));
    ExpectOutcome(RunStatistics(MakeSparse(dir, "data-then-zeros", "1 2 ")), BadAt(3));
    // A Ctrl-Z ends the data before the hole.
    ExpectOutcome(RunStatistics(MakeSparse(dir, "data-ctrl-z-then-zeros", "1 2 \x1a")), Done(2));
}

// ---------------------------------------------------------------------------
// Files that change while they are read. The reader takes the bytes as they
// are when it reaches them, and once it has met the end it stays there.

std::vector<TReadResult> ReadRest(TDataReader& reader) {
    std::vector<TReadResult> results;
    do {
        results.push_back(reader.Next());
    } while (results.back().Kind == rrValue);
    return results;
}

// "1 " repeated: `count` data of 1 in 2 * `count` bytes.
std::string Ones(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += "1 ";
    return text;
}

void Append(const std::string& path, const std::string& bytes) {
    const int file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(file);
}

TEST(ChangingFile, GrowsBeforeTheEndIsMet) {
    TempDir dir;
    const std::string path = dir.Write("data.txt", "1 2 3");
    TDataReader reader(path);
    ASSERT_EQ(reader.Next().Value, 1.0);
    Append(path, " 4 5");
    const std::vector<TReadResult> rest = ReadRest(reader);
    ASSERT_EQ(rest.size(), 5u);
    EXPECT_EQ(rest[1].Value, 3.0);  // "3" was still open at the old end, " 4" closed it
    EXPECT_EQ(rest[3].Value, 5.0);
    EXPECT_EQ(rest[4].Kind, rrEnd);
    // Growing after the end was met is not seen.
    Append(path, " 6");
    EXPECT_EQ(reader.Next().Kind, rrEnd);
}

// "1 " takes two bytes, so a block holds this many data.
constexpr std::size_t kOnesPerBlock = kBlock / 2;

TEST(ChangingFile, ShrinksUnderTheReader) {
    TempDir dir;
    const std::string path = dir.Write("data.txt", Ones(3 * kOnesPerBlock));
    TDataReader reader(path);
    ASSERT_EQ(reader.Next().Kind, rrValue);
    // The first block is already read; the rest is gone.
    ASSERT_EQ(::truncate(path.c_str(), 100), 0);
    // The rest of the first block's data, then the end.
    const std::vector<TReadResult> rest = ReadRest(reader);
    EXPECT_EQ(rest.size(), (kOnesPerBlock - 1) + 1);
    EXPECT_EQ(rest.back().Kind, rrEnd);
}

TEST(ChangingFile, ShrinksAndGrowsBackWithAHole) {
    TempDir dir;
    const std::string path = dir.Write("data.txt", Ones(3 * kOnesPerBlock));
    TDataReader reader(path);
    ASSERT_EQ(reader.Next().Kind, rrValue);
    ASSERT_EQ(::truncate(path.c_str(), 100), 0);
    // Zero bytes from byte 100 on, where the second block begins.
    ASSERT_EQ(::truncate(path.c_str(), 3 * kBlock), 0);
    // The rest of the first block's data, then a zero byte where a datum begins.
    const std::vector<TReadResult> rest = ReadRest(reader);
    EXPECT_EQ(rest.size(), (kOnesPerBlock - 1) + 1);
    EXPECT_EQ(rest.back().Kind, rrBad);
}

// A writer appends while a whole run is under way: the run ends, and what it
// counted is a consistent prefix of what was written.
TEST(ChangingFile, AppendedToDuringARun) {
    TempDir dir;
    constexpr std::size_t kInitial = 10'000;
    constexpr std::size_t kChunk = 1'000;
    constexpr int kChunks = 500;
    const std::string path = dir.Write("data.txt", Ones(kInitial));
    std::thread writer([&] {
        const std::string chunk = Ones(kChunk);
        for (int i = 0; i < kChunks; ++i) Append(path, chunk);
    });
    const TRunOutcome outcome = RunStatistics(path);
    writer.join();
    ASSERT_EQ(outcome.Kind, roDone);
    const TStatistics& s = outcome.Statistics;
    EXPECT_GE(s.Count, static_cast<std::int64_t>(kInitial));
    EXPECT_LE(s.Count, static_cast<std::int64_t>(kInitial + kChunk * kChunks));
    EXPECT_EQ(s.Total, static_cast<double>(s.Count));
    EXPECT_EQ(s.Maximum, 1.0);
    EXPECT_EQ(s.Minimum, 1.0);
}

// ---------------------------------------------------------------------------
// Things that are not regular files.

TEST(SpecialFiles, FifoWithAWriter) {
    TempDir dir;
    // 4 MB: several times the pipe's buffer, so the reader waits for the writer.
    FeedingFifo fifo(dir.Path(), "", "0.5 ", 1'000'000);
    ExpectOutcome(RunStatistics(fifo.Path()), Done(1'000'000, 0.5));
}

TEST(SpecialFiles, FifoWithAWriterAndABadDatum) {
    TempDir dir;
    FeedingFifo fifo(dir.Path(), Ones(50'000) + "1,5");
    ExpectOutcome(RunStatistics(fifo.Path()), BadAt(50'002));
}

TEST(SpecialFiles, DeviceFiles) {
    ExpectOutcome(RunStatistics("/dev/zero"), BadAt(1));  // an endless stream of zero bytes
    ExpectOutcome(RunStatistics("/dev/null"), Done(0));
}

TEST(SpecialFiles, SymbolicLinks) {
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "folder");
    std::filesystem::create_directory_symlink(dir.Path() / "folder", dir.Path() / "to-folder");
    std::filesystem::create_symlink(dir.Path() / "missing", dir.Path() / "dangling");
    std::filesystem::create_symlink(dir.Write("data.txt", "2 4"), dir.Path() / "to-file");
    ExpectOutcome(RunStatistics((dir.Path() / "to-folder").string()), BadAt(1));
    ExpectOutcome(RunStatistics((dir.Path() / "dangling").string()), BadAt(1));
    const TRunOutcome viaLink = RunStatistics((dir.Path() / "to-file").string());
    ASSERT_EQ(viaLink.Kind, roDone);
    EXPECT_EQ(viaLink.Statistics.Total, 6.0);
}

// ---------------------------------------------------------------------------
// The command-line program on the same special files.

ProgramRun Stats(const std::vector<std::string>& args) {
    return RunProgram(kProgram, args, {"LC_ALL=C"});
}

constexpr const char* kNoData = "总值\t0\n均值\t\n最大\t\n最小\t\n个数\t0\n";

TEST(CommandLineOnSpecialFiles, DevicesFifosAndLinks) {
    TempDir dir;
    EXPECT_EQ(Stats({"/dev/null"}).out, kNoData);
    const ProgramRun zero = Stats({"/dev/zero"});
    EXPECT_EQ(zero.exitStatus, 1);
    // A device is read once, its lines counted as it is read; the datum is
    // shown as its first 40 bytes at most.
    std::string fortyZeros;
    for (int i = 0; i < 40; ++i) fortyZeros += "\\x00";
    EXPECT_EQ(zero.err, "/dev/zero:1:1: 第1个数据有问题! " + fortyZeros + "\n");

    TempDir fed;
    FeedingFifo feeding(fed.Path(), Ones(30'000) + "\n-1\n");
    const ProgramRun fromFifo = Stats({feeding.Path()});
    EXPECT_EQ(fromFifo.exitStatus, 0);
    EXPECT_NE(fromFifo.out.find("最小\t-1\n个数\t30001\n"), std::string::npos) << fromFifo.out;

    std::filesystem::create_directory(dir.Path() / "folder");
    std::filesystem::create_directory_symlink(dir.Path() / "folder", dir.Path() / "to-folder");
    const ProgramRun toFolder = Stats({(dir.Path() / "to-folder").string()});
    EXPECT_EQ(toFolder.exitStatus, 2);
    EXPECT_NE(toFolder.err.find("Is a directory"), std::string::npos) << toFolder.err;
    std::filesystem::create_symlink(dir.Path() / "missing", dir.Path() / "dangling");
    EXPECT_EQ(Stats({(dir.Path() / "dangling").string()}).exitStatus, 2);

    const ProgramRun sparse = Stats({MakeSparse(dir, "zeros", "")});
    EXPECT_EQ(sparse.exitStatus, 1);
    EXPECT_NE(sparse.err.find("第1个数据有问题!"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Paths are bytes, used unchanged: no trimming, unquoting or re-encoding.

// Runs the body with the working directory set to `dir`, so that a path can
// be given relative, as the bare odd name.
class WorkingDirectory {
  public:
    explicit WorkingDirectory(const std::filesystem::path& dir)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous_); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  private:
    std::filesystem::path previous_;
};

class OddPath : public ::testing::TestWithParam<OddPathName> {};

TEST_P(OddPath, EngineReadsTheFileItNames) {
    TempDir dir;
    const std::string& name = GetParam().fileName;
    const std::string absolute = dir.Write(name, "1 2\n4");
    const TRunOutcome outcome = RunStatistics(absolute);
    ASSERT_EQ(outcome.Kind, roDone);
    EXPECT_EQ(outcome.Statistics.Total, 7.0);
    WorkingDirectory inside(dir.Path());
    const TRunOutcome relative = RunStatistics(name);
    ASSERT_EQ(relative.Kind, roDone);
    EXPECT_EQ(relative.Statistics.Total, 7.0);
}

TEST_P(OddPath, CommandLineReadsTheFileItNames) {
    TempDir dir;
    const std::string& name = GetParam().fileName;
    const std::string good = dir.Write(name, "1 2\n4");
    const ProgramRun run = Stats({"--", good});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("总值\t7\n"), std::string::npos) << run.out;

    // The position message names the path exactly as given.
    const std::string bad = dir.Write(name, "1 2\n4 x");
    const ProgramRun badRun = Stats({"--", bad});
    EXPECT_EQ(badRun.exitStatus, 1);
    EXPECT_EQ(badRun.err, bad + ":2:3: 第4个数据有问题! x\n");

    WorkingDirectory inside(dir.Path());
    const ProgramRun relative = Stats({"--", name});
    EXPECT_EQ(relative.exitStatus, 1);
    EXPECT_EQ(relative.err, name + ":2:3: 第4个数据有问题! x\n");
}

INSTANTIATE_TEST_SUITE_P(HostileFiles, OddPath, ::testing::ValuesIn(OddPathNames()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
