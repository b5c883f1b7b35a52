#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace Wrenfold::Testing {

/// A browser that needs no person: it follows the identity server's redirects, fills its
/// login form with a pupil's name and confirms its consent and sign-out pages, until the
/// reply reaches the loopback listener. Runs on its own thread, as a real browser would.
class RobotBrowser {
public:
    explicit RobotBrowser(std::string authorityFile, std::string user = "pupil-1")
        : _authorityFile(std::move(authorityFile)), _user(std::move(user)) {}

    /// Installs itself as the way addresses are opened; Uninstall restores the system's.
    void Install();
    static void Uninstall();

    int Opened() const { return _opened.load(); }
    /// What opening an address does while installed: counts it and walks it on a thread.
    bool Opens(const std::string& url);
    /// The last address the robot was asked to open.
    std::string LastAddress() const;

    /// Walks from `url` to the loopback reply; false when it could not.
    bool Walk(const std::string& url);

private:
    std::string _authorityFile;
    std::string _user;
    std::atomic<int> _opened{0};
    /// Kept between walks, as a browser keeps its cookies.
    std::map<std::string, std::string> _cookies;
    std::mutex _walking;
};

} // namespace Wrenfold::Testing
