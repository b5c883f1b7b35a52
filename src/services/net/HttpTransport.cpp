/*
 * Runs HTTP exchanges with libcurl on a small pool of worker threads and hands each result back
 * through a Task. Send consults the fault injector, then queues a Job; a worker takes it in Run,
 * carries it out in Perform and calls Done, which posts to MainThreadQueue, where Value or Error
 * is set before Complete. An answer with an HTTP error status still counts as a value; failed or
 * oversized exchanges become errors. The pool's lock guards the jobs and trusted roots,
 * InjectorLock guards the injector, and the sent count is atomic.
 */
#include "services/net/HttpTransport.h"

#include "services/net/MainThreadQueue.h"

#include "engine/core/StaticReset.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Tech::Fernwick {
namespace {

// Also the number of exchanges that can run at once; further jobs wait in the queue in order.
constexpr int WorkerCount = 4;
constexpr long DefaultTimeoutMs = 100'000;
constexpr long ConnectTimeoutMs = 10'000;

struct Job {
    HttpRequest Request;
    /// The response, the reason it failed, and whether it failed for being too large.
    std::function<void(HttpResponse, std::string, bool)> Done;
};

/// Where a body goes while it arrives, and how much of it may.
struct BodySink {
    std::string* Body = nullptr;
    // Zero means no limit.
    uint64_t Max = 0;
    // Tells a refusal by CollectBody from other write failures, which libcurl reports with the
    // same code.
    bool Exceeded = false;
};

/// The worker threads. They share nothing with the main thread but the job queue and the
/// completions they post.
class Pool {
public:
    // Threads start in the body, when the members that Run uses are already initialised. The
    // global libcurl setup comes first, so that it finishes before a worker makes a handle.
    Pool() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        for (int i = 0; i < WorkerCount; ++i)
            _threads.emplace_back([this] { Run(); });
    }
    ~Pool() {
        {
            // Setting the flag under the lock keeps a worker from missing the wake-up between
            // testing the condition and going to sleep.
            std::lock_guard lock(_lock);
            _stopping = true;
        }
        _wake.notify_all();
        // Waits for running transfers too, which AbortWhenStopping cuts short.
        for (auto& thread : _threads)
            thread.join();
    }

    void Push(Job job) {
        {
            std::lock_guard lock(_lock);
            _jobs.push_back(std::move(job));
        }
        // Notifies after the lock is released, so the woken worker does not block on it at once.
        _wake.notify_one();
    }

    // Needs no lock, so the progress callback can ask during a transfer.
    bool Stopping() const { return _stopping.load(); }

    // Returns a copy, so a worker keeps a consistent value if the roots change meanwhile.
    std::string TrustedRoots() {
        std::lock_guard lock(_lock);
        return _roots;
    }
    void SetTrustedRoots(std::string roots) {
        std::lock_guard lock(_lock);
        _roots = std::move(roots);
    }

private:
    void Run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(_lock);
                _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
                // Stopping wins over waiting jobs: those left in the queue are dropped and their
                // Done is not called.
                if (_stopping)
                    return;
                job = std::move(_jobs.front());
                _jobs.pop_front();
            }
            std::string error;
            bool tooLarge = false;
            // Runs outside the lock, so the other workers can take jobs meanwhile.
            HttpResponse response = Perform(job.Request, error, tooLarge);
            // Once the pool is stopping, the result is discarded and nothing more is posted.
            if (_stopping)
                return;
            job.Done(std::move(response), std::move(error), tooLarge);
        }
    }

    HttpResponse Perform(const HttpRequest& request, std::string& error, bool& tooLarge);

    std::mutex _lock;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    std::vector<std::thread> _threads;
    std::atomic<bool> _stopping{false};
    std::string _roots;
};

Pool& ThePool() {
    // Built on first use; the language makes this initialisation safe between threads.
    static Pool pool;
    return pool;
}

std::mutex InjectorLock;
std::function<bool(const HttpRequest&)> Injector;
std::atomic<int64_t> Sent{0};

size_t CollectBody(char* data, size_t size, size_t count, void* target) {
    auto* sink = static_cast<BodySink*>(target);
    // The test comes before the append, so the body never grows past the limit. With Max 10 and 8
    // bytes held, a chunk of 3 is refused and 8 remain.
    if (sink->Max && sink->Body->size() + size * count > sink->Max) {
        sink->Exceeded = true;
        return 0; // stops the exchange
    }
    sink->Body->append(data, size * count);
    return size * count;
}

// Called for each header line, including the status line and the blank last one, which normally
// have no colon and are not stored. "Content-Type: text/html" with its line ending becomes the
// pair "Content-Type" and "text/html"; repeated names are kept in order.
size_t CollectHeader(char* data, size_t size, size_t count, void* target) {
    std::string_view line(data, size * count);
    auto* headers = static_cast<std::vector<std::pair<std::string, std::string>>*>(target);
    if (line.starts_with("HTTP/"))
        headers->clear(); // a new response after a redirect or a 100 Continue
    size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
            value.remove_suffix(1);
        headers->emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    // Reporting fewer bytes than were received would make libcurl abort the transfer.
    return size * count;
}

// A result other than zero makes libcurl end the transfer with an error.
int AbortWhenStopping(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return ThePool().Stopping() ? 1 : 0;
}

// Uses a fresh handle for each job, so no option carries over from one to the next. An empty error
// on return means that the exchange succeeded.
HttpResponse Pool::Perform(const HttpRequest& request, std::string& error, bool& tooLarge) {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        error = "could not start an HTTP exchange";
        return response;
    }
    // libcurl writes here during the transfer, so the buffer has to live as long as the handle is
    // in use.
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_URL, request.Url.c_str());
    // Limits the schemes, so a URL that names a local file is refused, for instance.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    std::string roots = TrustedRoots();
    // With no roots set, libcurl keeps its default certificate store.
    if (!roots.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, roots.c_str());
    // A stall bound holds for the connection too: a handshake the server never answers is
    // given up as soon as a silent response would be.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     request.StallSeconds > 0 ? std::min(ConnectTimeoutMs, long(request.StallSeconds) * 1000)
                                              : ConnectTimeoutMs);
    // Bounds the whole exchange, connecting included. A TimeoutSeconds of 2 becomes 2000 ms; zero
    // or less means the default of 100 seconds.
    long timeout = request.TimeoutSeconds > 0 ? long(request.TimeoutSeconds * 1000) : DefaultTimeoutMs;
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout);
    // Gives up when the speed stays below one byte a second for StallSeconds, so a slow but moving
    // download may go on until the total timeout.
    if (request.StallSeconds > 0) {
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(request.StallSeconds));
    }
    // Progress calls are off by default; without this line AbortWhenStopping would not run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
    // Still needed beside the declared-length check below, since a response may come without a
    // length.
    BodySink sink{&response.Body, request.MaxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    if (request.MaxBodyBytes) // a declared length above the bound is refused before any body
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.MaxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, CollectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.Headers);

    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.Headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    // No "Expect: 100-continue" round trip on larger bodies.
    headers = curl_slist_append(headers, "Expect:");
    // libcurl does not copy the list, so it is freed only after the transfer.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    curl_mime* mime = nullptr;
    // Takes precedence over Method for the body: the bytes go out as a multipart form with one
    // part, named "file".
    if (request.BodyIsFile) {
        mime = curl_mime_init(curl);
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_name(part, "file");
        curl_mime_filename(part, "file");
        curl_mime_data(part, request.Body.data(), request.Body.size());
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
    } else if (request.Method == "POST" || request.Method == "PUT") {
        // libcurl keeps this pointer without copying, so the request must outlive the transfer.
        // The explicit size lets the body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.Body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.Body.size()));
    }
    // GET is the default and POST follows from the body options above. Other methods, PUT among
    // them, need their name set, because those options alone would send a POST.
    if (request.Method == "HEAD")
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L); // a HEAD answer has no body to wait for
    else if (request.Method != "GET" && request.Method != "POST")
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.Method.c_str());

    CURLcode code = curl_easy_perform(curl);
    // A 404, for example, also lands here, with its status and body kept.
    if (code == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.Status);
    } else if (sink.Exceeded || code == CURLE_FILESIZE_EXCEEDED) {
        // The part already received is cleared, so no truncated body is passed on.
        tooLarge = true;
        response.Body.clear();
        error = "the response is larger than the " + std::to_string(request.MaxBodyBytes) + " bytes allowed";
    } else {
        error = std::string(curl_easy_strerror(code)) + (message[0] ? std::string(": ") + message : "");
    }
    // Both free calls accept null, as when the request had no file body.
    curl_mime_free(mime);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

} // namespace

// Ignores case, as HTTP header names require, and returns the first match. A missing header and
// one with an empty value both give empty text. The casts matter because tolower is undefined for
// negative values.
std::string HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : Headers)
        if (std::equal(key.begin(), key.end(), name.begin(), name.end(),
                       [](char a, char b) { return std::tolower(uint8_t(a)) == std::tolower(uint8_t(b)); }))
            return value;
    return {};
}

Task<HttpResponse> HttpTransport::Send(HttpRequest request) {
    auto state = std::make_shared<Detail::TaskState<HttpResponse>>();
    Task<HttpResponse> task(state);
    // Counts requests that the injector fails as well, not just those that reach the network.
    ++Sent;
    bool fail = false;
    {
        std::lock_guard lock(InjectorLock);
        // Runs under InjectorLock, which is not recursive, so an injector must not call Send or
        // SetFaultInjector itself.
        if (Injector)
            fail = Injector(request);
    }
    if (fail) {
        // Posted rather than completed here, so an injected failure arrives by the same queue as a
        // real one.
        MainThreadQueue::Post([state] {
            state->Error = std::make_exception_ptr(TransportError("the exchange failed (injected fault)"));
            state->Complete();
        });
        return task;
    }
    // The captured state keeps the task's result alive until the worker and the posted completion
    // are done with it.
    ThePool().Push(Job{std::move(request), [state](HttpResponse response, std::string error, bool tooLarge) {
                           MainThreadQueue::Post([state, response = std::move(response),
                                                  error = std::move(error), tooLarge]() mutable {
                               if (tooLarge)
                                   state->Error = std::make_exception_ptr(ResponseTooLargeError(error));
                               else if (!error.empty())
                                   state->Error = std::make_exception_ptr(TransportError(error));
                               else
                                   state->Value.emplace(std::move(response));
                               state->Complete();
                           });
                       }});
    return task;
}

// Affects exchanges that start later; one already set up keeps the copy it took.
void HttpTransport::SetTrustedRoots(std::string pemFile) { ThePool().SetTrustedRoots(std::move(pemFile)); }

void HttpTransport::SetFaultInjector(std::function<bool(const HttpRequest&)> injector) {
    // The static makes the reset hook register once, on the first call, however often the injector
    // is replaced.
    static bool registered = [] {
        Engine::StaticReset::Register("Fernwick.HttpTransport.Faults", [] {
            std::lock_guard lock(InjectorLock);
            Injector = nullptr;
        });
        return true;
    }();
    (void)registered;
    std::lock_guard lock(InjectorLock);
    Injector = std::move(injector);
}

int64_t HttpTransport::SentCount() { return Sent.load(); }

// Works byte by byte, so a character of several UTF-8 bytes becomes several escapes. "a b/c" gives
// "a%20b%2Fc"; the slash is escaped too, so pass single components, not whole paths.
std::string HttpTransport::Escape(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
    }
    return out;
}

// Statuses not listed come back as their number: 418 gives "418", and so does a success such as
// 200, as "200".
std::string HttpTransport::StatusName(long status) {
    switch (status) {
    case 400: return "BadRequest";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "NotFound";
    case 405: return "MethodNotAllowed";
    case 408: return "RequestTimeout";
    case 409: return "Conflict";
    case 429: return "TooManyRequests";
    case 500: return "InternalServerError";
    case 501: return "NotImplemented";
    case 502: return "BadGateway";
    case 503: return "ServiceUnavailable";
    case 504: return "GatewayTimeout";
    default: return std::to_string(status);
    }
}

} // namespace Tech::Fernwick
