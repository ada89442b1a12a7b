#include "RunObserver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "RunStatistics.h"
#include "support/TempDir.h"

namespace {

// A regular file named by its path is read in blocks of this size.
constexpr std::size_t kBlock = TDataFile::kFileReadSize;

// Records every count it is told and stops the run once it has been told
// `stopAfterCalls` of them (never, with the default).
class RecordingObserver : public TRunObserver {
  public:
    explicit RecordingObserver(std::size_t stopAfterCalls = SIZE_MAX)
        : stopAfterCalls_(stopAfterCalls) {}
    bool Continue(std::uint64_t bytesRead) override {
        if (stopped_) ++callsAfterStop_;
        counts_.push_back(bytesRead);
        if (counts_.size() >= stopAfterCalls_) stopped_ = true;
        return !stopped_;
    }
    const std::vector<std::uint64_t>& Counts() const { return counts_; }
    int CallsAfterStop() const { return callsAfterStop_; }

  private:
    std::size_t stopAfterCalls_;
    bool stopped_ = false;
    int callsAfterStop_ = 0;
    std::vector<std::uint64_t> counts_;
};

// `repeats` lines of varied data: about 40 bytes a line, many blocks.
std::string ManyLines(int repeats, const std::string& last = "") {
    std::string text;
    for (int i = 0; i < repeats; ++i) {
        text += std::to_string(i) + " -" + std::to_string(i % 97) + ".25 1.5e-3\t" +
                std::to_string(i * 7919 % 100003) + ".0625\r\n";
    }
    return text + last;
}

// About 3.2 MB, 25 blocks of a regular file: built once, when a test first asks.
const std::string& Lines() {
    static const std::string lines = ManyLines(100000);
    return lines;
}

std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}
std::string Bits(long double value) {
    char bytes[10];
    std::memcpy(bytes, &value, sizeof bytes);
    return std::string(bytes, sizeof bytes);
}

void ExpectSameOutcome(const TRunOutcome& actual, const TRunOutcome& expected) {
    ASSERT_EQ(actual.Kind, expected.Kind);
    EXPECT_EQ(actual.BadPosition, expected.BadPosition);
    const TStatistics& a = actual.Statistics;
    const TStatistics& e = expected.Statistics;
    EXPECT_EQ(a.Count, e.Count);
    EXPECT_EQ(Bits(a.Total), Bits(e.Total));
    EXPECT_EQ(Bits(a.Mean), Bits(e.Mean));
    EXPECT_EQ(Bits(a.Maximum), Bits(e.Maximum));
    EXPECT_EQ(Bits(a.Minimum), Bits(e.Minimum));
}

struct ObservedFile {
    const char* name;
    std::string bytes;
    std::uint64_t lastCount;  // the bytes the run reads: the file, or up to its Ctrl-Z block
    bool afterLines = false;  // the bytes follow Lines(), and so does the count
};

std::ostream& operator<<(std::ostream& out, const ObservedFile& c) {
    return out << c.name;
}

class ObservedRun : public ::testing::TestWithParam<ObservedFile> {};

// The counts grow block by block and end at what was read; the figures are
// those of the run without an observer.
TEST_P(ObservedRun, CountsGrowToTheBytesReadAndResultsAreUnchanged) {
    TempDir dir;
    const ObservedFile& file = GetParam();
    const std::string bytes = file.afterLines ? Lines() + file.bytes : file.bytes;
    const std::uint64_t lastCount = file.lastCount + (file.afterLines ? Lines().size() : 0);
    const std::string path = dir.Write("data.txt", bytes);
    RecordingObserver observer;
    const TRunOutcome observed = RunStatistics(path, &observer);
    ExpectSameOutcome(observed, RunStatistics(path));
    const std::vector<std::uint64_t>& counts = observer.Counts();
    if (lastCount == 0) {
        EXPECT_TRUE(counts.empty());
        return;
    }
    ASSERT_FALSE(counts.empty());
    for (std::size_t i = 1; i < counts.size(); ++i) {
        ASSERT_LT(counts[i - 1], counts[i]) << "at call " << i;
        // Blocks are read in order, whole, a regular file's read size at a time.
        ASSERT_EQ(counts[i - 1] % kBlock, 0u) << "at call " << i;
    }
    EXPECT_EQ(counts.back(), lastCount);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ObservedRun,
    ::testing::Values(ObservedFile{"Empty", "", 0}, ObservedFile{"OneShortBlock", "1 2 3", 5},
                      ObservedFile{"ExactlyOneBlock", std::string(kBlock - 1, ' ') + "7", kBlock},
                      // The block that holds the Ctrl-Z is read whole; nothing after it.
                      ObservedFile{"CtrlZInSecondBlock",
                                   std::string(kBlock + 900, ' ') + "1\x1a" +
                                       std::string(kBlock + 5000, '2'),
                                   2 * kBlock},
                      ObservedFile{"ManyBlocks", "", 0, true},
                      ObservedFile{"BadDatumAtTheEnd", "1 2 x 4", 7, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A stop in the middle of a file ends the run at once: no figures, the file
// closed, and the observer not asked again.
TEST(RunObserver, StopMidFileCancelsAndClosesTheFile) {
    TempDir dir;
    const std::string path = dir.Write("data.txt", Lines());
    const int before = OpenDescriptorCount();
    for (std::size_t stopAt : {std::size_t{1}, std::size_t{2}, std::size_t{10}, std::size_t{20}}) {
        RecordingObserver observer(stopAt);
        const TRunOutcome outcome = RunStatistics(path, &observer);
        EXPECT_EQ(outcome.Kind, roCancelled) << "stopped at call " << stopAt;
        EXPECT_EQ(observer.Counts().size(), stopAt);
        EXPECT_EQ(observer.CallsAfterStop(), 0);
        EXPECT_EQ(OpenDescriptorCount(), before);
    }
}

// A FIFO with "1 2 3 " already written and its write end held by the test, so
// that the run waits on it for as long as the test wants. Our own read end lets
// the write end open without waiting for the run.
class TFedFifo {
  public:
    TFedFifo() : path_((dir_.Path() / "fifo").string()) {
        if (::mkfifo(path_.c_str(), 0600) != 0) return;
        keepAlive_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writeEnd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
        if (writeEnd_ >= 0) written_ = ::write(writeEnd_, "1 2 3 ", 6);
    }
    ~TFedFifo() {
        CloseWriteEnd();
        if (keepAlive_ >= 0) ::close(keepAlive_);
    }
    TFedFifo(const TFedFifo&) = delete;
    TFedFifo& operator=(const TFedFifo&) = delete;

    bool Ready() const { return keepAlive_ >= 0 && written_ == 6; }
    const std::string& Path() const { return path_; }
    int WriteEnd() const { return writeEnd_; }
    void CloseWriteEnd() {
        if (writeEnd_ >= 0) ::close(writeEnd_);
        writeEnd_ = -1;
    }

  private:
    TempDir dir_;
    std::string path_;
    int keepAlive_ = -1;
    int writeEnd_ = -1;
    ssize_t written_ = 0;
};

// A stream whose writer delivers a few bytes and then nothing: without an
// observer the run would wait for the writer for ever; with one, it hears the
// same count again and again while it waits, and stops when told.
TEST(RunObserver, PausedFifoIsCancelledWhileItWaits) {
    TFedFifo fifo;
    ASSERT_TRUE(fifo.Ready());

    // Told 6 once for the block, then 6 again for each wait; stops at the fourth.
    RecordingObserver observer(4);
    const TRunOutcome outcome = RunStatistics(fifo.Path(), &observer);
    EXPECT_EQ(outcome.Kind, roCancelled);
    EXPECT_EQ(observer.Counts(), (std::vector<std::uint64_t>{6, 6, 6, 6}));
    EXPECT_EQ(observer.CallsAfterStop(), 0);
}

// A writer that is there but slow: the waits are reported, and the data that
// come in the end are read whole.
TEST(RunObserver, SlowFifoIsReadToItsEnd) {
    TFedFifo fifo;
    ASSERT_TRUE(fifo.Ready());

    // After two waits the writer sends the rest and goes.
    class FeedOnWait : public TRunObserver {
      public:
        explicit FeedOnWait(TFedFifo& fifo) : fifo_(fifo) {}
        bool Continue(std::uint64_t bytesRead) override {
            if (bytesRead == 6 && ++waits_ == 3) {
                EXPECT_EQ(::write(fifo_.WriteEnd(), "4 5", 3), 3);
                fifo_.CloseWriteEnd();
            }
            return true;
        }
        int waits_ = 0;

      private:
        TFedFifo& fifo_;
    } observer(fifo);
    const TRunOutcome outcome = RunStatistics(fifo.Path(), &observer);
    ASSERT_EQ(outcome.Kind, roDone);
    EXPECT_EQ(outcome.Statistics.Count, 5);
    EXPECT_EQ(outcome.Statistics.Total, 15);
    EXPECT_GE(observer.waits_, 3);
}

}  // namespace
