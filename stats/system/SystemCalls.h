// The seam between the engine and the operating system: every call it makes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Every call the engine makes to the operating system, and nothing else: the
// rules of reading (waiting for a stream, a FIFO's first writer, what ends the
// data) stand above, in TDataFile and the runs, and are the same on every
// system. This header is the seam; its POSIX side is PosixSystemCalls.cpp, and
// a second system is a second file that defines the same functions.
//
// Failures are values: a call that fails returns its error number (the
// system's own, as `ErrorText` names it), never throws, and retries a call the
// system merely interrupted.
namespace system_calls {

// An open file of the system: a POSIX descriptor, or a Windows HANDLE held as
// an integer (-1 is INVALID_HANDLE_VALUE there too).
#ifdef _WIN32
using THandle = std::intptr_t;
#else
using THandle = int;
#endif
inline constexpr THandle kNoHandle = -1;

// The error numbers the rules above give themselves.
int NoSuchFileError();   // a path that names nothing
int IsDirectoryError();  // a folder, which holds no data to read
int NotOpenError();      // a handle that is not open
int OutOfMemoryError();  // memory the system refused

// The system's words for an error number, for a person.
std::string ErrorText(int error);

struct TOpened {
    THandle Handle = kNoHandle;
    int Error = 0;  // when Handle is kNoHandle
};

// Opens `path` (its bytes, holding no zero byte; UTF-8 on Windows) for
// reading only, without a lock, without waiting for a FIFO's writer and
// without taking a terminal as the program's own.
TOpened OpenForReading(const std::string& path);
// A handle of its own on the same open file, sharing its position.
TOpened Duplicate(THandle handle);
// The program's standard input, not taken: `Duplicate` it to read it.
THandle StandardInput();
void Close(THandle handle);

enum class TFileKind { Regular, Directory, Fifo, Other };
struct TDescription {
    int Error = 0;  // the description failed: the rest says nothing
    TFileKind Kind = TFileKind::Other;
    std::uint64_t Size = 0;      // a regular file's bytes
    std::uint64_t Position = 0;  // where a regular file's reading stands
};
TDescription Describe(THandle handle);
// Tells the system that the file will be read front to back; only a hint.
void AdviseSequential(THandle handle);

// What one read found: `Got` bytes (0 at the end of the file), nothing yet
// from a stream that waits (NotYet), or a failure with its error number.
struct TRead {
    enum TStatus { Bytes, NotYet, Failed } Status = Bytes;
    std::size_t Got = 0;
    int Error = 0;
};
TRead Read(THandle handle, unsigned char* into, std::size_t size);
// Reads at `offset` of a regular file, without moving where `Read` goes on.
TRead ReadAt(THandle handle, std::uint64_t offset, unsigned char* into, std::size_t size);

// Waits until a stream has bytes, a writer or a hang-up to show, at most
// `milliseconds` (-1: as long as it takes). Returns false when the time ran
// out with nothing to show.
bool WaitReadable(THandle handle, int milliseconds);
// Whether a stream has been hung up (its writers have all gone), asked without
// waiting.
bool HungUp(THandle handle);

// Zero-filled pages for reading and writing, `bytes` of them (a multiple of
// kPageBytes); nullptr when the system has none to give.
inline constexpr std::size_t kPageBytes = 4096;
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
void* MapPages(std::size_t bytes);
void UnmapPages(void* pages, std::size_t bytes);
// Asks for the kHugePageBytes at `pages` (aligned to them) to be one huge
// page; only advice.
void AdviseHugePage(void* pages);

// The processors this thread may run on, at least 1.
int AvailableProcessors();

}  // namespace system_calls
