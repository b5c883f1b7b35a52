#pragma once

namespace Engine::Sound::Detail {

/// The loopback port a sound designer's tool connects to while live update is on. The port is
/// held for the system's life, so a second run on the same machine learns it is taken; the
/// tool's own protocol is not spoken, and a connection is closed as soon as it is accepted.
class LiveUpdatePort {
public:
    LiveUpdatePort() = default;
    LiveUpdatePort(const LiveUpdatePort&) = delete;
    LiveUpdatePort& operator=(const LiveUpdatePort&) = delete;
    ~LiveUpdatePort();

    /// Listens on 127.0.0.1 at `port`; false when the port cannot be had.
    bool Open(int port);
    /// Closes the connections that are waiting.
    void Serve();
    void Close();
    bool IsOpen() const { return _socket >= 0; }

private:
    int _socket = -1;
};

} // namespace Engine::Sound::Detail
