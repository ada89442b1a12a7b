// Starting a program on POSIX; included by RunProgram.h, after ProgramRun and
// ProgramInput.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace run_program_detail {
// Reads from the descriptor's current offset until a read returns 0 or less, so the caller must
// rewind first.
inline std::string ReadAll(int fd) {
    std::string text;
    char chunk[4096];
    ssize_t got;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0)
        text.append(chunk, static_cast<size_t>(got));
    return text;
}
}  // namespace run_program_detail

namespace run_program_detail {
// Copies the entries, so a caller can change or extend the list without touching this process's
// own environment.
inline std::vector<std::string> InheritedEnvironment() {
    std::vector<std::string> entries;
    for (char** e = environ; *e != nullptr; ++e) entries.emplace_back(*e);
    return entries;
}

// Runs `program` with `args` (no shell involved), standard input from `input`,
// and the environment `envStrings` ("NAME=value" entries).
// Output is collected through temporary files, so large outputs cannot block.
inline ProgramRun Spawn(const std::string& program, const std::vector<std::string>& args,
                        std::vector<std::string> envStrings, const ProgramInput& input) {
    // mkstemp writes the final name over the X's, so these must be writable arrays; unlink needs
    // the same names later.
    char outName[] = "/tmp/shulan-out-XXXXXX";
    char errName[] = "/tmp/shulan-err-XXXXXX";
    const int outFd = ::mkstemp(outName);
    const int errFd = ::mkstemp(errName);
    if (outFd < 0 || errFd < 0) throw std::runtime_error("mkstemp failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A descriptor of 0 or more wins over the path. The duplicate shares its file offset, so the
    // child starts reading where the descriptor stands, and it stays open across the exec even if
    // the original is close-on-exec.
    if (input.descriptor >= 0)
        posix_spawn_file_actions_adddup2(&actions, input.descriptor, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, input.path.c_str(), O_RDONLY, 0);
    // The child writes through the same open file as outFd, which moves the shared offset; hence
    // the seek back to 0 before reading.
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);

    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    // These pointers lead into argStrings, which must not change until the spawn is done. The null
    // ends the array.
    std::vector<char*> argv;
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid;
    ProgramRun run;
    // The program is taken as a path, with no search of PATH. If the spawn fails, exitStatus keeps
    // its initial value.
    if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // An exit code of 3 gives 3; death by signal 9 gives 137, as shells report it.
        run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    ::lseek(outFd, 0, SEEK_SET);
    ::lseek(errFd, 0, SEEK_SET);
    // Read only after waitpid, when the child has finished writing.
    run.out = run_program_detail::ReadAll(outFd);
    run.err = run_program_detail::ReadAll(errFd);
    ::close(outFd);
    ::close(errFd);
    ::unlink(outName);
    ::unlink(errName);
    return run;
}
}  // namespace run_program_detail
