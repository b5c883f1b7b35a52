#pragma once

// A virtual X server for tests that need a real window, and starting programs without a shell.

#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace Engine::Testing {

/// Starts a program found on the PATH with these arguments, without a shell; -1 on failure.
inline pid_t Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

/// A virtual X server on a free display, for the length of a test; Name() is empty when it
/// could not start.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        _pid = Spawn({"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", "1024x768x24",
                      "-nolisten", "tcp"});
        ::close(ends[1]);
        char buffer[32] = {};
        ssize_t n = _pid > 0 ? ::read(ends[0], buffer, sizeof buffer - 1) : 0;
        ::close(ends[0]);
        if (n > 0)
            _display =
                ":" + std::string(buffer, static_cast<size_t>(n)).substr(0, std::string(buffer).find('\n'));
    }
    ~VirtualDisplay() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
        }
    }
    const std::string& Name() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

} // namespace Engine::Testing
