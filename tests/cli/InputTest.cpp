// shulan-stats on input that is not a plain file read at once: standard input
// through pipes whose reads come back short, standard input read from where it
// stands, reads that fail, files it cannot open, a FIFO whose writer comes
// later. Every failure is exit status 2 with the system's message; no figure
// is printed that was not read.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/FailingRead.h"
#include "support/PacedPipe.h"
#include "support/PipeCases.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

const std::string kProgram = SHULAN_STATS_PATH;

ProgramRun Stats(const std::vector<std::string>& args, const ProgramInput& input = "/dev/null") {
    return RunProgram(kProgram, args, {"LC_ALL=C"}, input);
}

std::string Repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// ---------------------------------------------------------------------------
// Through a real pipe in pieces: the same lines, bits and exit status as the
// same bytes read from a file.

class ThroughAPipe : public ::testing::TestWithParam<PipeCase> {};

TEST_P(ThroughAPipe, ReadsAsTheSameFileDoes) {
    TempDir dir;
    const ProgramRun fromFile = Stats({"--hex", dir.Write("data.txt", GetParam().bytes)});
    PacedPipe pipe(GetParam().bytes, GetParam().pieces);
    const ProgramRun fromPipe = Stats({"--hex", "-"}, ProgramInput::Descriptor(pipe.ReadEnd()));
    EXPECT_EQ(fromPipe.exitStatus, fromFile.exitStatus) << fromPipe.err;
    EXPECT_EQ(fromPipe.out, fromFile.out);
    // A bad datum in the same place: the file read again, the pipe counted as
    // it was read. What follows the file's name is the same.
    auto afterName = [](const std::string& err) {
        return err.substr(std::min(err.find(':'), err.size()));
    };
    EXPECT_EQ(afterName(fromPipe.err), afterName(fromFile.err));
    EXPECT_NE(fromPipe.exitStatus, 134) << "aborted";
}

const std::string kGiant = GiantDatum();

INSTANTIATE_TEST_SUITE_P(
    Pipes, ThroughAPipe,
    ::testing::Values(
        PipeCase{"OneDatumLongerThanAChunk", "1." + std::string(69662, '0') + "\n",
                 FullReadsThenAShortOne()},
        PipeCase{"GiantDatumThenData", kGiant + " 2 3\n", FullReadsThenAShortOne()},
        PipeCase{"GiantDatumThenABadDatum", kGiant + " 2 x\n", FullReadsThenAShortOne()},
        PipeCase{"GiantDatumThenCtrlZ", kGiant + " 2\x1a 5 y", FullReadsThenAShortOne()},
        PipeCase{"ManyDataInOddPieces", Repeat("12.5 -3e1\n0.25 ", 20000), {1, 4096, 7, 333}},
        PipeCase{"SingleBytes", Repeat("1.5 -2 ", 300), {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Standard input is the descriptor the shell gave, read from where it stands.

TEST(StandardInput, IsReadFromWhereItStands) {
    TempDir dir;
    const std::string data = dir.Write("data.txt", "count total\n1 2\n3\n");
    const ProgramRun run = RunProgram(
        "/bin/sh", {"-c", "{ read header; exec \"$1\" -; } < \"$2\"", "sh", kProgram, data},
        {"LC_ALL=C"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, "总值\t6\n均值\t2\n最大\t3\n最小\t1\n个数\t3\n");
}

TEST(StandardInput, ASocketIsReadLikeAPipe) {
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    ASSERT_EQ(::write(ends[1], "4 5\n", 4), 4);
    ::close(ends[1]);
    const ProgramRun run = Stats({"-"}, ProgramInput::Descriptor(ends[0]));
    ::close(ends[0]);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, "总值\t9\n均值\t4.5\n最大\t5\n最小\t4\n个数\t2\n");
}

TEST(StandardInput, ClosedIsAnError) {
    const ProgramRun run =
        RunProgram("/bin/sh", {"-c", "exec \"$1\" - <&-", "sh", kProgram}, {"LC_ALL=C"});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "shulan-stats: standard input: Bad file descriptor\n");
}

// ---------------------------------------------------------------------------
// A read that fails: exit status 2 and the system's message, never figures.

TEST(ReadFailure, FirstReadFails) {
    const ProgramRun run = Stats({"/proc/self/mem"});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "shulan-stats: /proc/self/mem: Input/output error\n");
}

TEST(ReadFailure, AfterSomeData) {
    FailingRead source(Repeat("1 2 3\n", 2000));
    const ProgramRun run = Stats({"-"}, ProgramInput::Descriptor(source.Descriptor()));
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "shulan-stats: standard input: Input/output error\n");
}

// ---------------------------------------------------------------------------
// Files that cannot be opened: exit status 2 and the system's message.

TEST(CannotOpen, ASocketInTheFileSystem) {
    TempDir dir;
    const std::string path = (dir.Path() / "socket").string();
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const ProgramRun run = Stats({path});
    ::close(listener);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, "shulan-stats: " + path + ": No such device or address\n");
}

// Root reads every file, so as root the program runs as the unprivileged user
// "nobody" (through setpriv), which may not read a file that only root may.
TEST(CannotOpen, AFileTheUserMayNotRead) {
    TempDir dir;
    const std::string path = dir.Write("secret.txt", "1 2");
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    std::vector<std::string> command = {kProgram, path};
    if (::geteuid() == 0) {
        if (!std::filesystem::exists("/usr/bin/setpriv"))
            GTEST_SKIP() << "running as root without setpriv to drop privileges";
        // The folders on the way must let "nobody" reach the program and the file.
        ::chmod(dir.Path().c_str(), 0755);
        command.insert(command.begin(),
                       {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    const ProgramRun run =
        RunProgram(command[0], {command.begin() + 1, command.end()}, {"LC_ALL=C"});
    if (run.err.find("shulan-stats") == std::string::npos)
        GTEST_SKIP() << "the program cannot be started as nobody here: " << run.err;
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, "shulan-stats: " + path + ": Permission denied\n");
}

// ---------------------------------------------------------------------------
// A FIFO whose writer comes after the program opened it.

TEST(Fifo, WriterThatComesLater) {
    TempDir dir;
    const std::string fifo = (dir.Path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Only once the program holds its end open (a writer opening without
        // a reader fails at once), and not for ever should it never come.
        for (int tries = 0; tries < 500; ++tries) {
            const int writeEnd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writeEnd >= 0) {
                if (::write(writeEnd, "7 8 9\n", 6) != 6) ADD_FAILURE() << "write";
                ::close(writeEnd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const ProgramRun run = Stats({fifo});
    writer.join();
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, "总值\t24\n均值\t8\n最大\t9\n最小\t7\n个数\t3\n");
}

}  // namespace
