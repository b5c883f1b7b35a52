/*
 * Runs an HTTPS server on a thread of its own and sends every request through one handler, which
 * records it, applies the faults a test has set and then asks Serve for the resource. One mutex
 * guards the request log, the scripts, the files, the records and the switches, so requests are
 * answered one at a time. RecordsLock() hands out that same mutex, which is not recursive: a test
 * holding it must not call the locking methods of this class.
 */
#include "support/stand-in/StandInService.h"

#include <httplib.h>

#include <filesystem>

namespace Wrenfold::Testing {

StandInService::StandInService(TestCertificates& certificates, Options options) {
    auto identity = options.Untrusted
                        ? TestCertificates::IssueUntrusted(certificates.Folder(), options.CertificateHost)
                        : certificates.IssueServer(options.CertificateHost);
    // The certificate and key are read from their PEM files here, so both must exist before the
    // server is made.
    _server =
        std::make_unique<httplib::SSLServer>(identity.CertificateFile.c_str(), identity.KeyFile.c_str());
    if (!_server->is_valid())
        throw std::runtime_error("the stand-in could not load its certificate");
    _records = nlohmann::json::object();
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        Handle(request, response);
    };
    // This pattern matches every path; the routing is done in Handle and Serve.
    for (const char* pattern : {"/(.*)"}) {
        _server->Get(pattern, handler);
        _server->Post(pattern, handler);
        _server->Put(pattern, handler);
        _server->Delete(pattern, handler);
    }
    // Binding comes before the thread starts, so the system has chosen the port, and Port() is
    // valid, once the constructor returns.
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0)
        throw std::runtime_error("the stand-in could not listen");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // Returns only when the server is running, so a client can connect at once and the destructor
    // has a running server to stop.
    while (!_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

StandInService::~StandInService() {
    // Held handlers must be let go first: the server waits for its workers when it stops, and
    // join() would otherwise never return.
    Release();
    _server->stop();
    _thread.join();
}

// The key is the method, one space and the path without its service prefix, as "GET worlduser/".
// Statuses are added behind those still waiting, and each matching request uses up one.
void StandInService::ScriptStatuses(const std::string& methodAndPath, std::vector<int> statuses) {
    std::lock_guard lock(_lock);
    auto& queue = _scripts[methodAndPath];
    queue.insert(queue.end(), statuses.begin(), statuses.end());
}

void StandInService::RequireBearer(std::string token) {
    std::lock_guard lock(_lock);
    _bearer = std::move(token);
}

void StandInService::Hold() {
    std::lock_guard lock(_lock);
    _holding = true;
}

void StandInService::Release() {
    {
        std::lock_guard lock(_lock);
        _holding = false;
    }
    _released.notify_all();
}

int StandInService::HeldCount() {
    std::lock_guard lock(_lock);
    return _held;
}

std::vector<SeenRequest> StandInService::Requests() {
    std::lock_guard lock(_lock);
    return _requests;
}

std::vector<SeenRequest> StandInService::Requests(const std::string& method, const std::string& path) {
    std::lock_guard lock(_lock);
    std::vector<SeenRequest> found;
    for (const auto& seen : _requests)
        if (seen.Method == method && seen.Path == path)
            found.push_back(seen);
    return found;
}

void StandInService::ClearRequests() {
    std::lock_guard lock(_lock);
    _requests.clear();
}

void StandInService::ServeFile(const std::string& path, std::string bytes) {
    std::lock_guard lock(_lock);
    _files[path] = std::move(bytes);
}

void StandInService::Handle(const httplib::Request& request, httplib::Response& response) {
    SeenRequest seen;
    seen.Method = request.method;
    seen.Body = request.body;
    seen.Authorization = request.get_header_value("Authorization");
    seen.ContentType = request.get_header_value("Content-Type");
    for (const auto& [name, value] : request.params)
        seen.Query[name] = value;
    // For an upload the recorded body is the content of the part named "file", without the
    // multipart framing.
    if (request.is_multipart_form_data() && request.has_file("file"))
        seen.Body = request.get_file_value("file").content;

    // "/world/api/worlduser/" → service "world", path "worlduser/".
    std::string full = request.path;
    std::string service;
    std::string path = full.substr(1);
    if (size_t slash = path.find('/'); slash != std::string::npos) {
        service = path.substr(0, slash);
        path = path.substr(slash + 1);
        if (path.starts_with("api/"))
            path = path.substr(4);
    }
    seen.Path = path;

    std::unique_lock lock(_lock);
    // Recorded before any hold or fault, so Requests() also shows requests that are held, scripted
    // to fail or refused.
    _requests.push_back(seen);
    if (_holding) {
        ++_held;
        // The wait gives up the lock while it sleeps, so other requests can still arrive and
        // Release() and HeldCount() can get in.
        _released.wait(lock, [this] { return !_holding; });
        --_held;
    }
    // A scripted status answers first, so a file of the content network can fail too.
    if (auto script = _scripts.find(seen.Method + " " + seen.Path);
        script != _scripts.end() && !script->second.empty() && full.starts_with("/cdn/")) {
        response.status = script->second.front();
        script->second.pop_front();
        return;
    }
    if (full.starts_with("/cdn/")) {
        auto file = _files.find(full.substr(5));
        if (file == _files.end()) {
            response.status = 404;
            return;
        }
        response.status = 200;
        // The tag depends on the bytes alone: it stays the same until the file is served with
        // other content.
        response.set_header("ETag", "\"" + std::to_string(std::hash<std::string>{}(file->second)) + "\"");
        response.set_content(file->second, "application/octet-stream");
        return;
    }
    auto script = _scripts.find(seen.Method + " " + seen.Path);
    if (script != _scripts.end() && !script->second.empty()) {
        int status = script->second.front();
        script->second.pop_front();
        response.status = status;
        response.set_content("{\"Error\":\"scripted\"}", "application/json");
        return;
    }
    // The check comes after the scripts, so a scripted status answers even without a token. The
    // identity service is exempt, and files under "/cdn/" have already been answered.
    if (service != "auth" && !_bearer.empty() && seen.Authorization != "Bearer " + _bearer) {
        response.status = 401;
        return;
    }
    nlohmann::json envelope = {{"Error", nullptr}, {"RequestID", "stand-in"}};
    int status = 200;
    if (!Serve(service, seen, envelope, status)) {
        response.status = 404;
        return;
    }
    response.status = status;
    response.set_content(envelope.dump(), "application/json");
}

} // namespace Wrenfold::Testing
