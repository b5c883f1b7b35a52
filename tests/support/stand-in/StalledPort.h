#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace Wrenfold::Testing {

/// A port on this machine that takes connections and never answers: a network that is there but
/// stalls. The system completes the connections of its queue; nothing ever reads them.
class StalledPort {
public:
    StalledPort() {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (_socket < 0 || ::bind(_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(_socket, 64) != 0 ||
            ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("the stalled port cannot listen");
        Port = ntohs(address.sin_port);
    }
    ~StalledPort() { ::close(_socket); }
    StalledPort(const StalledPort&) = delete;
    StalledPort& operator=(const StalledPort&) = delete;
    int Port = 0;

private:
    int _socket = -1;
};

} // namespace Wrenfold::Testing
