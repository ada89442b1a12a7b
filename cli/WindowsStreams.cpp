// shellapi.h needs windows.h first.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>

#include "ProgramStreams.h"
#include "system/WideText.h"

// argv serves only as the fallback for when the wide command line cannot be split.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    // The pointers and the strings they point to come back as one block, so a single LocalFree
    // releases both, and only after the loop has converted the last string.
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) arguments.push_back(system_calls::Utf8FromWide(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

void PrepareStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

void WriteText(std::FILE* stream, std::string_view text) {
    const auto console = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    // GetConsoleMode fails for a file or a pipe, which sends redirected output to the byte path
    // below. Empty text goes there too, because MultiByteToWideChar treats a length of 0 as an
    // error.
    if (console != INVALID_HANDLE_VALUE && ::GetConsoleMode(console, &mode) && !text.empty()) {
        // A bad datum's bytes need not be UTF-8: those show as U+FFFD.
        const int size = static_cast<int>(text.size());
        // With no output buffer this call only measures: the three bytes of 总 give a length of 1.
        // A result of 0 means failure and leads to fwrite.
        const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
        std::fflush(stream);  // what was written before comes first
        DWORD written = 0;
        if (length > 0 &&
            ::WriteConsoleW(console, wide.data(), static_cast<DWORD>(length), &written, nullptr)) {
            return;
        }
    }
    std::fwrite(text.data(), 1, text.size(), stream);
}
