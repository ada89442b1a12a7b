// Starting a program on Windows; included by RunProgram.h, after ProgramRun
// and ProgramInput. Texts are UTF-8 here, UTF-16 to the system.
#pragma once

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "system/WideText.h"

namespace run_program_detail {

inline std::vector<std::string> InheritedEnvironment() {
    std::vector<std::string> entries;
    wchar_t* block = ::GetEnvironmentStringsW();
    for (const wchar_t* entry = block; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
        // Windows keeps the current folder of each drive as "=C:=...": not a
        // variable that a program reads.
        if (*entry != L'=') entries.push_back(system_calls::Utf8FromWide(entry));
    }
    ::FreeEnvironmentStringsW(block);
    return entries;
}

// One argument as the C runtime's and CommandLineToArgvW's rules read it
// back: in quotes, a quote escaped, and the backslashes before a quote
// (or before the closing one) doubled.
inline std::wstring QuotedArgument(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

// A file for the child's output, in the temporary folder, open for it to
// inherit.
inline HANDLE InheritableOutputFile(const std::filesystem::path& path) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, &inherit,
                         CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
}

inline std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline ProgramRun Spawn(const std::string& program, const std::vector<std::string>& args,
                        std::vector<std::string> envStrings, const ProgramInput& input) {
    if (input.descriptor >= 0) throw std::runtime_error("no descriptors to hand over on Windows");
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::wstring tag = std::to_wstring(std::random_device{}());
    const std::filesystem::path outPath = folder / (L"shulan-out-" + tag);
    const std::filesystem::path errPath = folder / (L"shulan-err-" + tag);
    // What /dev/null is on POSIX, NUL is here.
    const std::wstring inputPath =
        input.path == "/dev/null" ? L"NUL" : system_calls::WideFromUtf8(input.path);

    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE in = ::CreateFileW(inputPath.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    &inherit, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const HANDLE out = InheritableOutputFile(outPath);
    const HANDLE err = InheritableOutputFile(errPath);
    if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open the child's standard streams");

    std::wstring line = QuotedArgument(system_calls::WideFromUtf8(program));
    for (const std::string& argument : args)
        line += L" " + QuotedArgument(system_calls::WideFromUtf8(argument));
    std::wstring environment;
    for (const std::string& entry : envStrings)
        environment += system_calls::WideFromUtf8(entry) + L'\0';
    environment += L'\0';

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    ProgramRun run;
    const std::wstring path = system_calls::WideFromUtf8(program);
    if (::CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, TRUE,
                         CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(), nullptr,
                         &startup, &process)) {
        ::WaitForSingleObject(process.hProcess, INFINITE);
        DWORD status = 0;
        ::GetExitCodeProcess(process.hProcess, &status);
        run.exitStatus = static_cast<int>(status);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    ::CloseHandle(in);
    ::CloseHandle(out);
    ::CloseHandle(err);
    run.out = ReadWhole(outPath);
    run.err = ReadWhole(errPath);
    std::error_code ignored;
    std::filesystem::remove(outPath, ignored);
    std::filesystem::remove(errPath, ignored);
    return run;
}

}  // namespace run_program_detail
