#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

// What a finished program left behind.
struct ProgramRun {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

namespace run_program_detail {
inline std::string ReadAll(int fd) {
    std::string text;
    char chunk[4096];
    ssize_t got;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0)
        text.append(chunk, static_cast<size_t>(got));
    return text;
}
}  // namespace run_program_detail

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

namespace run_program_detail {
// Runs `program` with `args` (no shell involved), standard input from `input`,
// and the environment `envStrings` ("NAME=value" entries).
// Output is collected through temporary files, so large outputs cannot block.
inline ProgramRun Spawn(const std::string& program, const std::vector<std::string>& args,
                        std::vector<std::string> envStrings, const ProgramInput& input) {
    char outName[] = "/tmp/shulan-out-XXXXXX";
    char errName[] = "/tmp/shulan-err-XXXXXX";
    const int outFd = ::mkstemp(outName);
    const int errFd = ::mkstemp(errName);
    if (outFd < 0 || errFd < 0) throw std::runtime_error("mkstemp failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input.descriptor >= 0)
        posix_spawn_file_actions_adddup2(&actions, input.descriptor, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, input.path.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);

    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid;
    ProgramRun run;
    if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    ::lseek(outFd, 0, SEEK_SET);
    ::lseek(errFd, 0, SEEK_SET);
    run.out = run_program_detail::ReadAll(outFd);
    run.err = run_program_detail::ReadAll(errFd);
    ::close(outFd);
    ::close(errFd);
    ::unlink(outName);
    ::unlink(errName);
    return run;
}
}  // namespace run_program_detail

// Runs `program` with `args` (no shell involved), standard input from `input`
// (a file's path by default), and `environment` entries ("NAME=value") added
// to ours or replacing ours of the same name.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::vector<std::string>& environment = {},
                             const ProgramInput& input = "/dev/null") {
    // An entry replaces an inherited variable of its name: with two copies in
    // the environment, getenv and setlocale would see only the first.
    std::vector<std::string> envStrings;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view inherited = *e;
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
