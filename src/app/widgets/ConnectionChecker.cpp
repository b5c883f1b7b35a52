/*
 * Runs a repeating timer whose ticks advance a clock and poll the open pings, and whose elapses
 * start new pings to two hosts. Each ping that answers or times out becomes a colour in a small
 * pixel array, which is copied to a 3 by 2 texture and drawn by the final camera's overlay event.
 * Everything is kept in one static state, reached through TheState. The socket threads never touch
 * that state: they report through an atomic flag shared with their ping.
 */
#include "app/widgets/ConnectionChecker.h"

#include "framework/general/Log.h"
#include "framework/scene/FinalCamera.h"
#include "framework/scene/GameCanvas.h"

#include "engine/core/StaticReset.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

#include <atomic>
#include <system_error>
#include <thread>

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Client {

namespace {

struct State {
    std::vector<ConnectionChecker::PingRequest> Pings;
    Engine::Ref<Engine::Texture2D> Texture;
    Engine::Ref<Tech::Flow::Timer> Control;
    // Stored row by row, three columns wide: entry = row * 3 + column, so column 1 of row 1 is
    // entry 4.
    std::vector<Engine::Color> Pixels = std::vector<Engine::Color>(6, ConnectionChecker::InitialColor);
    bool OverlayHooked = false;
    Engine::Subscription Overlay;
    double Clock = 0;
};

// The reset is registered once, on first use. It kills the timer before swapping in a new State,
// and the new State also has OverlayHooked cleared, so the next run can hook the overlay again.
State& TheState() {
    static State state;
    static bool registered = [] {
        Engine::StaticReset::Register("ConnectionChecker", [] {
            ConnectionChecker::Kill();
            TheState() = State();
        });
        return true;
    }();
    (void)registered;
    return state;
}

// Rebuilds the whole texture from Pixels, so callers change the array first. Before Start there is
// no texture, and a result is then kept in the array alone.
void Upload() {
    auto& state = TheState();
    if (!state.Texture)
        return;
    std::vector<Engine::Color32> pixels;
    for (const auto& colour : state.Pixels)
        pixels.push_back(Engine::Color32::From(colour));
    state.Texture->SetPixels32(pixels);
    state.Texture->Apply(false);
}

/// A ping by a connection to the host's web port, on a thread of its own.
class SocketPing : public ConnectionChecker::IPing {
public:
    // The thread is detached and captures its own copy of the address and a share of the flag, so
    // the ping can be destroyed while the connection attempt still blocks. A failed attempt leaves
    // the flag unset; the ping then counts as open until MonitorRequests times it out.
    explicit SocketPing(std::string address)
        : _address(std::move(address)), _done(std::make_shared<std::atomic<bool>>()) {
        std::thread([address = _address, done = _done] {
            addrinfo hints{};
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* found = nullptr;
            // DefaultPing passes a numeric address, so for its pings this call only builds the
            // socket address for port 80.
            if (getaddrinfo(address.c_str(), "80", &hints, &found) == 0 && found) {
                int socket = ::socket(found->ai_family, found->ai_socktype, found->ai_protocol);
                if (socket >= 0) {
                    if (::connect(socket, found->ai_addr, found->ai_addrlen) == 0)
                        done->store(true);
                    ::close(socket);
                }
                freeaddrinfo(found);
            }
        }).detach();
    }
    bool IsDone() const override { return _done->load(); }
    std::string Address() const override { return _address; }

private:
    std::string _address;
    std::shared_ptr<std::atomic<bool>> _done;
};

std::unique_ptr<ConnectionChecker::IPing> DefaultPing(const std::string& host) {
    // The name is resolved here, blocking, as the first address is what gets pinged.
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // No service is named, as only the address is wanted here; the port is chosen when the ping
    // connects.
    int error = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    // SendPingRequest catches this exception type and turns it into a failed result.
    if (error != 0 || found == nullptr)
        throw std::system_error(error, std::generic_category(), "cannot resolve " + host);
    char address[NI_MAXHOST] = {};
    getnameinfo(found->ai_addr, found->ai_addrlen, address, sizeof address, nullptr, 0, NI_NUMERICHOST);
    freeaddrinfo(found);
    return std::make_unique<SocketPing>(address);
}

} // namespace

double ConnectionChecker::PingRequest::ElapsedTime() const { return Now() - StartTime; }

double ConnectionChecker::Now() { return TheState().Clock; }

// May be called while already running: pings and pixels start afresh, and the old timer is deleted
// before the new one is made, so two timers never advance the clock together. The clock itself
// runs on, which does no harm because elapsed times are differences.
void ConnectionChecker::Start() {
    auto& state = TheState();
    state.Pings.clear();
    state.Pixels.assign(6, InitialColor);
    state.Texture = Engine::New<Engine::Texture2D>(3, 2, Engine::TextureFormat::RGBA32, false);
    // Point filtering keeps the entries as hard-edged blocks when Render stretches the 3 by 2
    // texture to 15 by 10, five pixels to each.
    state.Texture->SetFilter(Engine::FilterMode::Point);
    state.Texture->SetWrap(Engine::WrapMode::Clamp);
    Upload();
    if (state.Control && !state.Control->IsDeleted())
        state.Control->Delete();
    state.Control = Engine::New<Tech::Flow::Timer>(IntervalMs, true, "connection checker");
    state.Control->Tick.Add([] {
        // The clock moves before the pings are checked, so their elapsed times include this step.
        TheState().Clock += Tech::Flow::Transient::DeltaTimeSeconds();
        MonitorRequests();
    });
    state.Control->Elapsed.Add([] { SendRequests(); });
}

void ConnectionChecker::Kill() {
    auto& state = TheState();
    if (state.Control && !state.Control->IsDeleted())
        state.Control->Delete();
    state.Control = nullptr;
    // Threads still connecting run on by themselves; with their pings gone, their answers are
    // ignored.
    state.Pings.clear();
    if (state.OverlayHooked)
        if (auto* final = Tech::Vexel::FinalCamera::Instance())
            final->OverlayRender.Remove(state.Overlay);
    // The flag stays set: a later start does not hook the overlay again.
}

// A timer that still exists as an object but has been deleted counts as stopped.
bool ConnectionChecker::Running() {
    const auto& control = TheState().Control;
    return control && !control->IsDeleted();
}

void ConnectionChecker::SendRequests() {
    SendPingRequest(FirstProbeHost, 1);
    SendPingRequest(SecondProbeHost, 2);
}

std::unique_ptr<ConnectionChecker::IPing> ConnectionPings::Start(const std::string& host) {
    return DefaultPing(host);
}

void ConnectionChecker::SendPingRequest(const std::string& host, int id) {
    auto& state = TheState();
    // Hooked on the first send that finds a final camera; until one exists, each send tries again.
    if (!state.OverlayHooked)
        if (auto* final = Tech::Vexel::FinalCamera::Instance()) {
            state.Overlay = final->OverlayRender.Add([] { Render(); });
            state.OverlayHooked = true;
        }
    try {
        auto ping = ConnectionPings::Get().Start(host);
        // The ping is started before anything is added, so a failed lookup leaves no entry in the
        // list.
        state.Pings.push_back({id, std::move(ping), Now()});
    } catch (const std::system_error&) {
        RegisterResultFailed(id); // a name that cannot be resolved fails at once, quietly
    }
}

void ConnectionChecker::MonitorRequests() {
    auto& pings = TheState().Pings;
    // Walks backwards so that an erase shifts only entries already visited. With three pings,
    // erasing entry 1 moves the old entry 2 into its place, and the loop goes on to entry 0.
    for (size_t i = pings.size(); i-- > 0;) {
        auto& ping = pings[i];
        // Read once, since the worker thread may set the flag at any moment and both tests below
        // must see the same answer.
        const bool done = ping.Request->IsDone();
        if (!done && ping.ElapsedTime() < PingTimeoutSeconds)
            continue;
        if (done) {
            RegisterResultSucceeded(ping.ID);
        } else {
            Tech::General::Log::Error("Ping request timed out: " + ping.Request->Address() +
                                      " time: " + std::to_string(ping.ElapsedTime()));
            RegisterResultFailed(ping.ID);
        }
        pings.erase(pings.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Only row 1 turns green, so red from an earlier failure stays in row 0 until Start fills the
// array again. For id 2 the entry is 5. Ids outside 0 to 2 are ignored, which keeps the index
// within the array.
void ConnectionChecker::RegisterResultSucceeded(int id) {
    if (id < 0 || id > 2)
        return;
    TheState().Pixels[3 + id] = SuccessColor;
    Upload();
}

// Marks both rows of the id's column: id 1 sets entries 1 and 4.
void ConnectionChecker::RegisterResultFailed(int id) {
    if (id < 0 || id > 2)
        return;
    TheState().Pixels[id] = FailedColor;
    TheState().Pixels[3 + id] = FailedColor;
    Upload();
}

// Does no range check: column must be 0 to 2 and row 0 or 1.
Engine::Color ConnectionChecker::Pixel(int column, int row) { return TheState().Pixels[row * 3 + column]; }

const Engine::Ref<Engine::Texture2D>& ConnectionChecker::Texture() { return TheState().Texture; }

size_t ConnectionChecker::PingsInFlight() { return TheState().Pings.size(); }

void ConnectionChecker::Render() {
    const auto& texture = TheState().Texture;
    const auto& target = Tech::Vexel::GameCanvas::RenderTexture();
    if (!texture || !target)
        return;
    Engine::Graphics::BlitToRect(texture, target, Engine::Rect(10, 10, 15, 10));
}

} // namespace Client
