// Reading on Windows: what the system hands over (wide names, pipes, named
// pipes, folders, refused reads) reaches the same rules as on Linux.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "DataFile.h"
#include "RunStatistics.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "system/SystemCalls.h"
#include "system/WideText.h"

namespace {

namespace sc = system_calls;

const std::string kProgram = SHULAN_STATS_PATH;

sc::THandle Held(HANDLE handle) {
    return reinterpret_cast<sc::THandle>(handle);
}

// Writes `pieces` into `pipe` one at a time, a pause after each, so that the
// reader finds the pipe empty between them, then closes it.
void WriteInPieces(HANDLE pipe, const std::vector<std::string>& pieces) {
    for (const std::string& piece : pieces) {
        DWORD written = 0;
        ::WriteFile(pipe, piece.data(), static_cast<DWORD>(piece.size()), &written, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    ::CloseHandle(pipe);
}

// Data cut between two writes (12.5, 4e10), a line end cut between CR and LF,
// and a last datum with no line end: the total is right only if every piece
// is read once and in order.
const std::vector<std::string> kPieces = {"1", "2.5 -3", "\r", "\n4e1", "0 0.5"};
constexpr double kPiecesTotal = 12.5 - 3 + 4e10 + 0.5;
constexpr std::int64_t kPiecesCount = 4;

TEST(WindowsReading, NamesOutsideTheAnsiCodePage) {
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / u8"数据");
    const std::string path = dir.Write("数据/一月.txt", "1 2\r\n3 4\r\n5 x6 7\r\n");
    const std::string good = dir.Write("数据/二月 Ärger.txt", "1.5\r\n2.5\r\n");

    const TRunOutcome outcome = RunStatistics(good);
    ASSERT_EQ(outcome.Kind, roDone);
    EXPECT_EQ(outcome.Statistics.Total, 4.0);

    // The command line takes the name from the wide command line, and the bad
    // datum's line and column count CR LF as one line end.
    const ProgramRun run = RunProgram(kProgram, {path});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, path + ":3:3: 第6个数据有问题! x6\n");
    const ProgramRun plain = RunProgram(kProgram, {good});
    EXPECT_EQ(plain.exitStatus, 0);
    EXPECT_EQ(plain.out, "总值\t4\n均值\t2\n最大\t2.5\n最小\t1.5\n个数\t2\n");
}

TEST(WindowsReading, MissingFilesFoldersAndRefusedReadsAreErrors) {
    TempDir dir;
    const struct {
        std::string path;
        int error;
    } cases[] = {
        {(dir.Path() / "missing.txt").string(), sc::NoSuchFileError()},
        {(dir.Path() / "no folder" / "missing.txt").string(), sc::NoSuchFileError()},
        {dir.Path().string(), sc::IsDirectoryError()},
    };
    for (const auto& c : cases) {
        const TDataFile file(c.path, false);
        EXPECT_FALSE(file.IsOpen()) << c.path;
        EXPECT_EQ(file.Error(), c.error) << c.path;
    }

    // A handle that may only write: the system refuses the read, and the run
    // ends with its error, never with figures.
    const std::string path = dir.Write("data.txt", "1 2 3");
    const HANDLE writeOnly =
        ::CreateFileW(sc::WideFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writeOnly, INVALID_HANDLE_VALUE);
    const TRunOutcome outcome = RunStatistics(TDataFile::FromDescriptor(Held(writeOnly)));
    ::CloseHandle(writeOnly);
    EXPECT_EQ(outcome.Kind, roReadFailed);
    EXPECT_EQ(outcome.ReadError, ERROR_ACCESS_DENIED);
    EXPECT_FALSE(sc::ErrorText(outcome.ReadError).empty());
}

TEST(WindowsReading, APipeIsReadAsItIsWritten) {
    HANDLE reader = nullptr;
    HANDLE writer = nullptr;
    ASSERT_TRUE(::CreatePipe(&reader, &writer, nullptr, 0));
    std::thread writing(WriteInPieces, writer, kPieces);
    const TRunOutcome outcome = RunStatistics(TDataFile::FromDescriptor(Held(reader)));
    writing.join();
    ::CloseHandle(reader);
    ASSERT_EQ(outcome.Kind, roDone);
    EXPECT_EQ(outcome.Statistics.Total, kPiecesTotal);
    EXPECT_EQ(outcome.Statistics.Count, kPiecesCount);
}

// Opened by its name before anything is written: the wait for bytes is not
// the end of the data, the writer's going is.
TEST(WindowsReading, ANamedPipeWhoseWriterComesLater) {
    const std::wstring name =
        L"\\\\.\\pipe\\shulan-test-" + std::to_wstring(::GetCurrentProcessId());
    const HANDLE server = ::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND,
                                             PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    std::thread writing([server] {
        ::ConnectNamedPipe(server, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        WriteInPieces(server, kPieces);
    });
    const TRunOutcome outcome = RunStatistics(sc::Utf8FromWide(name));
    writing.join();
    ASSERT_EQ(outcome.Kind, roDone);
    EXPECT_EQ(outcome.Statistics.Total, kPiecesTotal);
    EXPECT_EQ(outcome.Statistics.Count, kPiecesCount);
}

// The command line reads standard input from where it stands in a file, and
// names it in a bad datum's place.
TEST(WindowsReading, StandardInputFromAFile) {
    TempDir dir;
    const std::string good = dir.Write("good.txt", "1\r\n2\r\n");
    const std::string bad = dir.Write("bad.txt", "1\r\n2\r\n3 y\r\n");
    const ProgramRun fine = RunProgram(kProgram, {"--format=json", "-"}, {}, good);
    EXPECT_EQ(fine.exitStatus, 0);
    EXPECT_EQ(
        fine.out,
        "{\"file\":\"-\",\"total\":3,\"mean\":1.5,\"maximum\":2,\"minimum\":1,\"count\":2}\n");
    const ProgramRun wrong = RunProgram(kProgram, {}, {}, bad);
    EXPECT_EQ(wrong.exitStatus, 1);
    EXPECT_EQ(wrong.err, "standard input:3:3: 第4个数据有问题! y\n");
}

}  // namespace
