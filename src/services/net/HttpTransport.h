#pragma once

#include "services/net/Task.h"

#include "engine/core/Errors.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Tech::Fernwick {

struct HttpRequest {
    std::string Method = "GET";
    std::string Url;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    /// When set, the body is sent as a multipart form with one part named "file".
    bool BodyIsFile = false;
    /// Seconds for the whole exchange; 0 keeps the client's default of 100 seconds.
    double TimeoutSeconds = 0;
    /// Seconds in which not one byte comes after which the exchange is given up as stalled (a
    /// server that takes the request and never answers), however long the whole may take; 0
    /// leaves it to the whole exchange's bound.
    int StallSeconds = 0;
    /// The most bytes of body the response may bring; a larger one fails with
    /// ResponseTooLargeError before more arrives. 0 sets no bound.
    uint64_t MaxBodyBytes = 0;
};

struct HttpResponse {
    long Status = 0;
    std::string Body;
    std::vector<std::pair<std::string, std::string>> Headers;

    bool IsSuccess() const { return Status >= 200 && Status <= 299; }
    /// The first header of that name, compared without regard to case; empty when absent.
    std::string Header(std::string_view name) const;
};

/// No connection, a refused certificate, a time-out: the exchange never produced a response.
class TransportError : public Engine::Error {
public:
    using Engine::Error::Error;
};

/// The response's body would exceed the request's MaxBodyBytes; the exchange was stopped.
class ResponseTooLargeError : public TransportError {
public:
    using TransportError::TransportError;
};

/// HTTPS on libcurl. Exchanges run on a small pool of worker threads, and their task ends on
/// the main thread at a Drain of MainThreadQueue. Server certificates must pass the standard
/// validation: a chain to a trusted root and the requested host name.
class HttpTransport {
public:
    static Task<HttpResponse> Send(HttpRequest request);

    /// Trusts only the roots in this PEM file instead of the system's (tests bring their own CA).
    static void SetTrustedRoots(std::string pemFile);
    /// Lets a test fail chosen exchanges before they are sent: return true to fail one as a
    /// transport error.
    static void SetFaultInjector(std::function<bool(const HttpRequest&)> injector);
    /// Exchanges started so far in this run.
    static int64_t SentCount();

    /// The standard name of a status, as "Unauthorized" for 401.
    static std::string StatusName(long status);
    /// Percent-encodes a URI query component.
    static std::string Escape(std::string_view text);
};

} // namespace Tech::Fernwick
