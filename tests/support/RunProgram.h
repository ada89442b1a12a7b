#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// What a finished program left behind.
struct ProgramRun {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

// Where a program's standard input comes from: a file by its path, or an open
// descriptor of ours (a pipe's read end, a socket).
struct ProgramInput {
    ProgramInput(const std::string& path) : path(path) {}
    ProgramInput(const char* path) : path(path) {}
    static ProgramInput Descriptor(int descriptor) {
        ProgramInput input("");
        input.descriptor = descriptor;
        return input;
    }
    std::string path;
    int descriptor = -1;
};

// The system's way of starting a program and collecting what it wrote.
#ifdef _WIN32
#include "WindowsSpawn.h"
#else
#include "PosixSpawn.h"
#endif

// Runs `program` with `args` (no shell involved), standard input from `input`
// (a file's path by default), and `environment` entries ("NAME=value") added
// to ours or replacing ours of the same name.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::vector<std::string>& environment = {},
                             const ProgramInput& input = "/dev/null") {
    // An entry replaces an inherited variable of its name: with two copies in
    // the environment, getenv and setlocale would see only the first.
    std::vector<std::string> envStrings;
    for (const std::string& ours : run_program_detail::InheritedEnvironment()) {
        const std::string_view inherited = ours;
        const std::string_view name = inherited.substr(0, inherited.find('='));
        const bool replaced =
            std::any_of(environment.begin(), environment.end(), [&](const std::string& entry) {
                return std::string_view(entry).substr(0, entry.find('=')) == name;
            });
        if (!replaced) envStrings.emplace_back(inherited);
    }
    envStrings.insert(envStrings.end(), environment.begin(), environment.end());
    return run_program_detail::Spawn(program, args, std::move(envStrings), input);
}

// Runs `program` as RunProgram does, with `environment` as its whole
// environment: nothing of ours is passed on.
inline ProgramRun RunProgramInEnvironment(const std::string& program,
                                          const std::vector<std::string>& args,
                                          const std::vector<std::string>& environment) {
    return run_program_detail::Spawn(program, args, environment, "/dev/null");
}
