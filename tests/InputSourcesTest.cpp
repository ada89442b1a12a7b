// Where the data come from, and how their reading can end: a read that fails
// part way, a descriptor read from where it stands, files that cannot be
// opened, and a FIFO opened before its writer. None of these may end with
// figures of data that were not all read.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "DataFile.h"
#include "DataReader.h"
#include "PipelinedRun.h"
#include "RunStatistics.h"
#include "RunningFigures.h"
#include "support/FailingRead.h"
#include "support/OutcomeBits.h"
#include "support/TempDir.h"

namespace {

std::string Repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

TRunOutcome Done(std::int64_t count, double total, double maximum, double minimum) {
    TRunningFigures figures;
    figures.Figures.Count = count;
    figures.Figures.Total = total;
    figures.Figures.Maximum = maximum;
    figures.Figures.Minimum = minimum;
    return figures.Done();
}

// The bad datum at `position` among the data, `offset` bytes in.
TRunOutcome BadAt(std::int64_t position, std::uint64_t offset) {
    TRunOutcome outcome;
    outcome.Kind = roBadDatum;
    outcome.BadPosition = position;
    outcome.BadPlace.Offset = offset;
    return outcome;
}

// ---------------------------------------------------------------------------
// A read that fails: the data before it were read, but the file did not end.

struct FailureCase {
    const char* name;
    std::string bytes;  // what is read before the failing read
    TRunOutcome expected;
};

std::ostream& operator<<(std::ostream& out, const FailureCase& c) {
    return out << c.name;
}

class ReadFailure : public ::testing::TestWithParam<FailureCase> {};

// Both runs, each on a descriptor of its own that fails after the bytes.
TEST_P(ReadFailure, EndsTheRunWithTheSystemsErrorNotWithFigures) {
    const FailureCase& c = GetParam();
    {
        FailingRead source(c.bytes);
        EXPECT_EQ(Bits(RunStatistics(TDataFile::FromDescriptor(source.Descriptor()))),
                  Bits(c.expected))
            << "one thread";
    }
    for (const TPipelineShape shape : {TPipelineShape{}, TPipelineShape{100, 3, 7}}) {
        FailingRead source(c.bytes);
        EXPECT_EQ(
            Bits(RunPipelined(TDataFile::FromDescriptor(source.Descriptor()), nullptr, shape)),
            Bits(c.expected))
            << "pipelined, chunk " << shape.ChunkBytes;
    }
}

TRunOutcome Failed() {
    return TRunningFigures::ReadFailed(EIO);
}

INSTANTIATE_TEST_SUITE_P(Engine, ReadFailure,
                         ::testing::Values(
                             // The data so far end with white space: nothing marks the end but
                             // the failure, which is what a silent end would hide.
                             FailureCase{"AfterWholeData", "1 2 3\n", Failed()},
                             FailureCase{"AfterManyChunksOfData", Repeat("12.5 -3 ", 40000),
                                         Failed()},
                             // A datum cut by the failure could have gone on: no figure for it.
                             FailureCase{"InsideADatum", "1 2 12", Failed()},
                             FailureCase{"InsideAnExponent", "1 2 5e", Failed()},
                             // A bad datum read before the failure is what the run met first.
                             FailureCase{"AfterABadDatum", "1 2 x 4 ", BadAt(3, 4)},
                             FailureCase{"AfterABadDatumManyChunksIn", Repeat("7 ", 30000) + "1,5 ",
                                         BadAt(30002, 60001)},
                             // Ctrl-Z ends the data before the failing read is made.
                             FailureCase{"AfterCtrlZ", "4 5\x1a", Done(2, 9, 5, 4)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Its very first read fails: not an empty file.
TEST(ReadFailure, FirstReadFailingIsNotAnEmptyFile) {
    const TRunOutcome outcome = RunStatistics("/proc/self/mem");
    EXPECT_EQ(outcome.Kind, roReadFailed);
    EXPECT_EQ(outcome.ReadError, EIO);
}

// ---------------------------------------------------------------------------
// A descriptor is read from where it stands, and left open.

TEST(Descriptor, IsReadFromWhereItStands) {
    TempDir dir;
    const std::string path = dir.Write("data.txt", "count sum\n1 2\n3\n");
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(::lseek(descriptor, 10, SEEK_SET), 10);  // after the header line

    TDataFile file = TDataFile::FromDescriptor(descriptor);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Size(), 6u);  // the bytes from where it stands
    EXPECT_EQ(Bits(RunStatistics(std::move(file))), Bits(Done(3, 6, 3, 1)));
    // Still ours, and moved to where the reading stopped.
    EXPECT_EQ(::lseek(descriptor, 0, SEEK_CUR), 16);
    EXPECT_EQ(::close(descriptor), 0);
}

TEST(Descriptor, ThatIsNotOpenFailsToOpen) {
    const int closed = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(closed, 0);
    ::close(closed);
    const TDataFile file = TDataFile::FromDescriptor(closed);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Error(), EBADF);
}

// A socket reads like a pipe.
TEST(Descriptor, SocketIsReadLikeAPipe) {
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    ASSERT_EQ(::write(ends[1], "1 2 3\n", 6), 6);
    ::close(ends[1]);
    EXPECT_EQ(Bits(RunStatistics(TDataFile::FromDescriptor(ends[0]))), Bits(Done(3, 6, 3, 1)));
    ::close(ends[0]);
}

// ---------------------------------------------------------------------------
// Files that cannot be opened say why.

TEST(Opening, KeepsTheSystemsReason) {
    TempDir dir;
    EXPECT_EQ(TDataFile((dir.Path() / "missing").string(), false).Error(), ENOENT);
    EXPECT_EQ(TDataFile(dir.Path().string(), false).Error(), EISDIR);
    EXPECT_EQ(TDataFile(std::string("a\0b", 3), false).Error(), ENOENT);

    // A socket in the file system cannot be opened at all.
    const std::string socketPath = (dir.Path() / "socket").string();
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(TDataFile(socketPath, false).Error(), ENXIO);
    ::close(listener);

    const TDataFile good(dir.Write("data.txt", "1"), false);
    EXPECT_TRUE(good.IsOpen());
    EXPECT_EQ(good.Error(), 0);
}

TEST(Opening, AFileWeMayNotRead) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file; the command-line tests run "
                        "this case as another user";
    TempDir dir;
    const std::string path = dir.Write("secret.txt", "1 2");
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    EXPECT_EQ(TDataFile(path, false).Error(), EACCES);
}

// ---------------------------------------------------------------------------
// A FIFO opened before any writer waits for one, as other readers do.

class LateWriterFifo {
  public:
    LateWriterFifo() : path_((dir_.Path() / "fifo").string()) {
        if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
    }
    const std::string& Path() const { return path_; }
    // Opens the write end (a reader is there, so this does not wait), writes
    // and closes.
    void WriteAndGo(const std::string& bytes) const {
        const int writeEnd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(writeEnd, 0);
        ASSERT_EQ(::write(writeEnd, bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
        ::close(writeEnd);
    }

  private:
    TempDir dir_;
    std::string path_;
};

// The reader is in its wait before the writer opens: the run must still be
// going, not have ended with an empty file.
bool StillRunningAfter(std::future<TRunOutcome>& run, std::chrono::milliseconds wait) {
    return run.wait_for(wait) == std::future_status::timeout;
}

TEST(LateWriter, TheWritersDataAreRead) {
    LateWriterFifo fifo;
    auto run = std::async(std::launch::async, [&] { return RunStatistics(fifo.Path()); });
    ASSERT_TRUE(StillRunningAfter(run, std::chrono::milliseconds(200)));
    fifo.WriteAndGo("1 2 3\n");
    EXPECT_EQ(Bits(run.get()), Bits(Done(3, 6, 3, 1)));
}

// A writer that comes and goes without a byte: an empty file, not a wait for
// ever.
TEST(LateWriter, AWriterThatWritesNothingEndsTheData) {
    LateWriterFifo fifo;
    auto run = std::async(std::launch::async, [&] { return RunStatistics(fifo.Path()); });
    ASSERT_TRUE(StillRunningAfter(run, std::chrono::milliseconds(100)));
    fifo.WriteAndGo("");
    EXPECT_EQ(Bits(run.get()), Bits(Done(0, 0, 0, 0)));
}

// With an observer the wait is heard in slices and can be stopped.
TEST(LateWriter, TheWaitCanBeStopped) {
    LateWriterFifo fifo;
    class StopAtThird : public TRunObserver {
      public:
        bool Continue(std::uint64_t bytesRead) override {
            EXPECT_EQ(bytesRead, 0u);
            return ++calls < 3;
        }
        int calls = 0;
    } observer;
    EXPECT_EQ(RunStatistics(fifo.Path(), &observer).Kind, roCancelled);
    EXPECT_EQ(observer.calls, 3);
}

}  // namespace
