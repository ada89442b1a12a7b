// The Windows side of the engine's system calls (see SystemCalls.h). Error
// numbers are Windows' own (GetLastError), and their texts Windows' messages.
#include <windows.h>

#include <algorithm>
#include <bit>
#include <thread>

#include "SystemCalls.h"
#include "WideText.h"

namespace system_calls {

namespace {

HANDLE Native(THandle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

THandle Held(HANDLE handle) {
    return reinterpret_cast<THandle>(handle);
}

int LastError() {
    return static_cast<int>(::GetLastError());
}

bool IsPipe(HANDLE handle) {
    return ::GetFileType(handle) == FILE_TYPE_PIPE;
}

// What a pipe holds now: the bytes waiting, or the end once its writer has
// gone and nothing is left (a pipe has no end-of-file of its own). A pipe
// that cannot be asked (Wine's stand-in for a POSIX pipe) is read as a plain
// stream: its reads wait for bytes.
struct TPipeState {
    bool Ended = false;
    bool Unaskable = false;
    DWORD Waiting = 0;
    int Error = 0;
};

TPipeState PipeState(HANDLE handle) {
    TPipeState state;
    if (::PeekNamedPipe(handle, nullptr, 0, nullptr, &state.Waiting, nullptr)) return state;
    const DWORD error = ::GetLastError();
    if (error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED) {
        state.Ended = true;
    } else if (error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION) {
        state.Unaskable = true;
    } else {
        state.Error = static_cast<int>(error);
    }
    return state;
}

// One ReadFile of at most `size` bytes; a synchronous handle's own position
// moves on, unless `at` says where to read.
TRead ReadOnce(HANDLE handle, unsigned char* into, std::size_t size, OVERLAPPED* at) {
    // ReadFile counts in DWORDs; a shorter read is still a read.
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD got = 0;
    if (::ReadFile(handle, into, wanted, &got, at)) return {TRead::Bytes, got, 0};
    const DWORD error = ::GetLastError();
    // The end of the file, or of a pipe whose writer has gone.
    if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE) return {TRead::Bytes, 0, 0};
    return {TRead::Failed, 0, static_cast<int>(error)};
}

}  // namespace

int NoSuchFileError() {
    return ERROR_FILE_NOT_FOUND;
}

int IsDirectoryError() {
    // ERROR_DIRECTORY_NOT_SUPPORTED, which MinGW's headers lack.
    constexpr int kDirectoryNotSupported = 336;
    return kDirectoryNotSupported;
}

int NotOpenError() {
    return ERROR_INVALID_HANDLE;
}

int OutOfMemoryError() {
    return ERROR_NOT_ENOUGH_MEMORY;
}

std::string ErrorText(int error) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0 || text == nullptr) {
        // Wine has no message for this one: Windows' own words.
        if (error == IsDirectoryError()) return "An operation is not supported on a directory.";
        return "error " + std::to_string(error);
    }
    std::wstring message(text, length);
    ::LocalFree(text);
    // Windows ends its messages with a line break, which a report adds itself.
    while (!message.empty() &&
           (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ')) {
        message.pop_back();
    }
    return Utf8FromWide(message);
}

TOpened OpenForReading(const std::string& path) {
    const std::wstring wide = WideFromUtf8(path);
    if (wide.empty() && !path.empty()) return {kNoHandle, ERROR_NO_UNICODE_TRANSLATION};
    // Others may read, write and delete meanwhile, as on POSIX; a folder opens
    // too (backup semantics), so that the rules above can name it as one.
    // Windows takes the front-to-back hint only here, at the opening.
    const HANDLE handle = ::CreateFileW(
        wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A missing folder on the way is a missing file to the user.
        return {kNoHandle,
                error == ERROR_PATH_NOT_FOUND ? NoSuchFileError() : static_cast<int>(error)};
    }
    return {Held(handle), 0};
}

TOpened Duplicate(THandle handle) {
    // Standard input may be no handle at all (a program started without one).
    if (handle == kNoHandle || Native(handle) == nullptr) return {kNoHandle, NotOpenError()};
    HANDLE duplicate = nullptr;
    const HANDLE self = ::GetCurrentProcess();
    if (!::DuplicateHandle(self, Native(handle), self, &duplicate, 0, FALSE,
                           DUPLICATE_SAME_ACCESS)) {
        return {kNoHandle, LastError()};
    }
    return {Held(duplicate), 0};
}

THandle StandardInput() {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    return input == nullptr ? kNoHandle : Held(input);
}

void Close(THandle handle) {
    ::CloseHandle(Native(handle));
}

TDescription Describe(THandle handle) {
    TDescription description;
    const HANDLE native = Native(handle);
    ::SetLastError(NO_ERROR);  // FILE_TYPE_UNKNOWN is a failure only with an error
    const DWORD type = ::GetFileType(native);
    if (type == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR) {
        description.Error = LastError();
        return description;
    }
    if (type == FILE_TYPE_PIPE) {
        description.Kind = TFileKind::Fifo;
        return description;
    }
    if (type != FILE_TYPE_DISK) return description;  // the console, NUL: streams
    // The standard information alone: Wine cannot give the whole of it
    // (GetFileInformationByHandle) for a file handed over as standard input.
    FILE_STANDARD_INFO information;
    if (!::GetFileInformationByHandleEx(native, FileStandardInfo, &information,
                                        sizeof information)) {
        description.Error = LastError();
        return description;
    }
    if (information.Directory) {
        description.Kind = TFileKind::Directory;
        return description;
    }
    description.Kind = TFileKind::Regular;
    description.Size = static_cast<std::uint64_t>(information.EndOfFile.QuadPart);
    LARGE_INTEGER at{};
    LARGE_INTEGER none{};
    if (::SetFilePointerEx(native, none, &at, FILE_CURRENT) && at.QuadPart > 0) {
        description.Position = static_cast<std::uint64_t>(at.QuadPart);
    }
    return description;
}

void AdviseSequential(THandle) {
    // Given at the opening (FILE_FLAG_SEQUENTIAL_SCAN): Windows has no call
    // for a file already open.
}

TRead Read(THandle handle, unsigned char* into, std::size_t size) {
    const HANDLE native = Native(handle);
    // A pipe's ReadFile would wait for bytes; asked first, it does not.
    if (IsPipe(native)) {
        const TPipeState state = PipeState(native);
        if (state.Error != 0) return {TRead::Failed, 0, state.Error};
        if (state.Ended) return {TRead::Bytes, 0, 0};
        if (!state.Unaskable) {
            if (state.Waiting == 0) return {TRead::NotYet, 0, 0};
            size = std::min<std::size_t>(size, state.Waiting);
        }
    }
    return ReadOnce(native, into, size, nullptr);
}

TRead ReadAt(THandle handle, std::uint64_t offset, unsigned char* into, std::size_t size) {
    const HANDLE native = Native(handle);
    // A positioned ReadFile also moves the handle's own position, which a
    // reader that comes after (standard input's next reader) relies on: it is
    // put back.
    LARGE_INTEGER none{};
    LARGE_INTEGER was{};
    const bool known = ::SetFilePointerEx(native, none, &was, FILE_CURRENT);
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const TRead read = ReadOnce(native, into, size, &at);
    if (known) ::SetFilePointerEx(native, was, nullptr, FILE_BEGIN);
    return read;
}

bool WaitReadable(THandle handle, int milliseconds) {
    const HANDLE native = Native(handle);
    if (!IsPipe(native)) {
        // The console signals its handle on input; a file always has bytes.
        if (::GetFileType(native) != FILE_TYPE_CHAR) return true;
        const DWORD wait = milliseconds < 0 ? INFINITE : static_cast<DWORD>(milliseconds);
        return ::WaitForSingleObject(native, wait) == WAIT_OBJECT_0;
    }
    // A pipe has no handle to wait on for bytes: it is asked every
    // millisecond, as a poll would wait.
    const ULONGLONG until = ::GetTickCount64() + static_cast<ULONGLONG>(std::max(milliseconds, 0));
    for (;;) {
        const TPipeState state = PipeState(native);
        if (state.Ended || state.Unaskable || state.Waiting > 0 || state.Error != 0) return true;
        if (milliseconds >= 0 && ::GetTickCount64() >= until) return false;
        ::Sleep(1);
    }
}

bool HungUp(THandle handle) {
    const HANDLE native = Native(handle);
    return IsPipe(native) && PipeState(native).Ended;
}

namespace {

// Large pages need the "Lock pages in memory" right, which Windows gives
// administrators only where a policy says so; asked for once, and used only
// where it was granted.
std::size_t LargePageBytes() {
    static const std::size_t bytes = [] {
        const SIZE_T minimum = ::GetLargePageMinimum();
        if (minimum == 0) return std::size_t{0};
        HANDLE token = nullptr;
        if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY,
                                &token)) {
            return std::size_t{0};
        }
        TOKEN_PRIVILEGES privileges{};
        privileges.PrivilegeCount = 1;
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        const bool named = ::LookupPrivilegeValueW(nullptr, L"SeLockMemoryPrivilege",
                                                   &privileges.Privileges[0].Luid);
        // AdjustTokenPrivileges succeeds without granting a right the account
        // lacks; only ERROR_SUCCESS after it means granted.
        const bool granted =
            named && ::AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr) &&
            ::GetLastError() == ERROR_SUCCESS;
        ::CloseHandle(token);
        return granted ? static_cast<std::size_t>(minimum) : std::size_t{0};
    }();
    return bytes;
}

}  // namespace

void* MapPages(std::size_t bytes) {
    const std::size_t large = LargePageBytes();
    if (large != 0 && bytes % large == 0) {
        if (void* pages = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT | MEM_LARGE_PAGES,
                                         PAGE_READWRITE)) {
            return pages;
        }
    }
    return ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void UnmapPages(void* pages, std::size_t) {
    ::VirtualFree(pages, 0, MEM_RELEASE);
}

void AdviseHugePage(void*) {
    // Windows has no advice for pages already mapped: MapPages took large
    // pages where the account may have them.
}

int AvailableProcessors() {
    DWORD_PTR process = 0;
    DWORD_PTR machine = 0;
    if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &machine) && process != 0) {
        return std::popcount(static_cast<unsigned long long>(process));
    }
    return std::max<int>(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

}  // namespace system_calls
