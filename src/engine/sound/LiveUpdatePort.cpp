/*
 * Holds a non-blocking listening socket on the loopback interface and hangs up on whoever
 * connects: Open() binds it, Serve() empties the queue of waiting connections and Close() gives
 * the port back. The descriptor in _socket is the whole state, with -1 for closed.
 */
#include "engine/sound/LiveUpdatePort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Engine::Sound::Detail {

LiveUpdatePort::~LiveUpdatePort() { Close(); }

bool LiveUpdatePort::Open(int port) {
    Close();
    if (port <= 0 || port > 65535)
        return false;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A port left in TIME_WAIT by an earlier run is free again; one another run listens on is not.
    int reuse = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 4) != 0) {
        ::close(fd);
        return false;
    }
    // Stored only after bind and listen have both succeeded, so IsOpen() is not true for a
    // half-made socket.
    _socket = fd;
    return true;
}

void LiveUpdatePort::Serve() {
    if (_socket < 0)
        return;
    for (;;) {
        // With nobody waiting the non-blocking socket makes this fail at once, which ends the loop
        // instead of stalling the caller.
        int connection = ::accept4(_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            return;
        ::close(connection);
    }
}

void LiveUpdatePort::Close() {
    if (_socket >= 0)
        ::close(_socket);
    _socket = -1;
}

} // namespace Engine::Sound::Detail
