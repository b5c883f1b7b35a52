/*
 * Waits on a local port for the browser to come back with the sign-in reply. Listen starts the
 * server on its own thread, WaitForCallback then sets the expected state, and the request handler
 * matches the two under the lock and passes the reply to the main thread. Dispose ends the
 * serving.
 */
#include "services/auth/LoopbackHttpListener.h"

#include "services/Settings.h"
#include "services/net/HttpTransport.h"
#include "services/net/MainThreadQueue.h"

#include <httplib.h>

namespace Tech::Fernwick::Browser {

LoopbackHttpListener::LoopbackHttpListener() : _http(std::make_unique<httplib::Server>()) {}

LoopbackHttpListener::~LoopbackHttpListener() {
    // The worker returns from listen_after_bind only once the server stops, so stopping must come
    // before the join.
    _http->stop();
    if (_thread.joinable())
        _thread.join();
}

std::string LoopbackHttpListener::ReplyPage(const std::string& body) {
    std::string site = Settings::Get(Settings::ReplyPageSite).value_or("");
    std::string refresh = site.empty() ? "" : "<meta http-equiv='refresh' content='10;url=" + site + "'>";
    return "<html><head>" + refresh + "</head><body>" + body + "</body></html>";
}

int LoopbackHttpListener::Listen() {
    // The server belongs to this object and keeps the handler, so a shared pointer here would form
    // a cycle. The object must already be held by a shared_ptr, or the lock fails and each request
    // gets a 400.
    std::weak_ptr<LoopbackHttpListener> weak = weak_from_this();
    _http->Get(".*", [weak](const httplib::Request& request, httplib::Response& response) {
        auto self = weak.lock();
        std::string state = request.get_param_value("state");
        std::shared_ptr<TaskSource<std::string>> source;
        if (self) {
            std::lock_guard lock(self->_lock);
            // The exchange stands last, so a wrong state does not use up the one answer. A
            // repeated request with the right state gets a 400, as does one that comes before a
            // state is set.
            if (!self->_state.empty() && state == self->_state && !self->_answered.exchange(true))
                source = self->_source;
        }
        if (!source) {
            response.status = 400;
            response.set_content(ReplyPage("Invalid Request"), "text/html; charset=utf-8");
            return;
        }
        response.status = 200;
        response.set_content(ReplyPage("Please return to the app."), "text/html; charset=utf-8");
        std::string reply = request.target;
        // The handler runs on a server thread, so the result is set through the main thread's
        // queue.
        MainThreadQueue::Post([source, reply] { source->SetResult(reply); });
    });
    int port = _http->bind_to_any_port("127.0.0.1");
    if (port <= 0)
        return 0;
    _thread = std::thread([this] { _http->listen_after_bind(); });
    return port;
}

Task<std::string> LoopbackHttpListener::WaitForCallback(std::string state, int timeoutInSeconds) {
    auto source = std::make_shared<TaskSource<std::string>>();
    {
        std::lock_guard lock(_lock);
        _state = std::move(state);
        _source = source;
    }
    Delay(timeoutInSeconds).OnDone([source] {
        source->SetError(std::make_exception_ptr(TransportError("no sign-in reply in time")));
    });
    return source->GetTask();
}

void LoopbackHttpListener::Dispose() {
    // Holding a shared pointer keeps the object alive until the delayed stop has run.
    auto self = shared_from_this();
    std::thread([self] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        self->_http->stop();
    }).detach();
}

} // namespace Tech::Fernwick::Browser
