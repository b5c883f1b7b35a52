/*
 * Runs the identity provider script as a Node child process and learns its port from the first
 * line it prints. The constructor returns only once that port is known and throws otherwise, so
 * the address methods are usable on any constructed object. Settings and certificate files reach
 * the script through environment variables, and the destructor ends the process.
 */
#include "support/oidc/IdentityServer.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace Wrenfold::Testing {

// Returns an empty string when all is in place, else the message to show. The file check comes
// first because it is cheap; the second starts a shell.
std::string IdentityServer::MissingPrerequisite() {
    if (!std::filesystem::exists(std::string(WRENFOLD_OIDC_DIR) + "/node_modules/oidc-provider/package.json"))
        return "oidc-provider is not installed in tests/support/oidc (scripts/test installs it)";
    if (std::system("node --version > /dev/null 2>&1") != 0)
        return "node is not installed (scripts/setup installs it)";
    return {};
}

IdentityServer::IdentityServer(TestCertificates& certificates, Options options) {
    if (auto missing = MissingPrerequisite(); !missing.empty())
        throw std::runtime_error(missing);
    auto identity = certificates.IssueServer("127.0.0.1");
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe, while its standard error is discarded, so a
    // start failure can quote only what was printed to standard output.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.push_back("OIDC_CERT=" + identity.CertificateFile);
    env.push_back("OIDC_KEY=" + identity.KeyFile);
    env.push_back("OIDC_WORLD_SECRET=" + options.WorldSecret);
    env.push_back("OIDC_ACCESS_TTL=" + std::to_string(options.AccessTokenSeconds));
    if (!options.Region.empty())
        env.push_back("OIDC_REGION=" + options.Region);
    // The pointers are taken once env is complete, since a further push_back could move the
    // strings they point into.
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string node = "node", script = std::string(WRENFOLD_OIDC_DIR) + "/provider.mjs";
    char* argv[] = {node.data(), script.data(), nullptr};
    int spawned = posix_spawnp(&_pid, "node", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end closed, a child that exits early shows up as end of
    // file in the loop below.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        throw std::runtime_error("node could not be started");
    }
    std::string text;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The line may arrive in pieces, so reading goes on until a newline. Each poll waits at most
    // 200 ms, which lets the 20 second limit be checked again.
    while (std::chrono::steady_clock::now() < deadline && text.find('\n') == std::string::npos) {
        pollfd fd{out[0], POLLIN, 0};
        if (poll(&fd, 1, 200) > 0) {
            char buffer[256];
            ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            text.append(buffer, size_t(n));
        }
    }
    close(out[0]);
    if (std::sscanf(text.c_str(), "listening %d", &_port) != 1) {
        // The destructor does not run when a constructor throws, so the child is stopped and
        // reaped here.
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
        throw std::runtime_error("the identity server did not start: " + text);
    }
}

IdentityServer::~IdentityServer() {
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        // Waits until the process has gone, leaving no zombie behind.
        waitpid(_pid, nullptr, 0);
    }
}

} // namespace Wrenfold::Testing
