#pragma once

#include "services/net/Task.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace Tech::Fernwick::Browser {

/// A small HTTP listener on 127.0.0.1 only, for the sign-in reply. It answers every request,
/// but only one that carries the expected `state` completes the wait; it then shows a page
/// that sends the user back to the app.
class LoopbackHttpListener : public std::enable_shared_from_this<LoopbackHttpListener> {
public:
    LoopbackHttpListener();
    ~LoopbackHttpListener();

    /// Binds a free port and starts serving on a worker thread; 0 when it could not.
    int Listen();
    /// The reply text (path and query) of the first request with this state, or a time-out.
    Task<std::string> WaitForCallback(std::string state, int timeoutInSeconds);
    /// Stops 500 ms later, so that a reply page still being sent is not cut off.
    void Dispose();

    static std::string ReplyPage(const std::string& body);

private:
    std::unique_ptr<httplib::Server> _http;
    std::thread _thread;
    std::mutex _lock;
    std::string _state;
    std::shared_ptr<TaskSource<std::string>> _source;
    std::atomic<bool> _answered{false};
};

} // namespace Tech::Fernwick::Browser
