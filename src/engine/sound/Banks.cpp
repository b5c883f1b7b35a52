/*
 * Takes banks from loading to registered and out again, and implements the handles to banks and
 * buses. PollBanks collects finished loads and has Register enter their events and buses in the
 * system's maps, from which Unregister later removes them. An identifier maps to a list because
 * several banks may carry the same event or bus. Handles hold weak pointers, so each call first
 * checks that its object still exists.
 */
#include "engine/sound/Internal.h"

namespace Engine::Sound {

using namespace Detail;

namespace Detail {

// When several banks carry the bus, the one registered first answers; once that is unregistered,
// the next in the list takes its place.
std::shared_ptr<BusImpl> SystemImpl::FindBus(const Guid& id) const {
    auto it = Buses.find(id);
    return it == Buses.end() || it->second.empty() ? nullptr : it->second.front();
}

std::shared_ptr<DescriptionImpl> SystemImpl::FindEvent(const Guid& id) const {
    auto it = Events.find(id);
    return it == Events.end() || it->second.empty() ? nullptr : it->second.front();
}

void SystemImpl::PollBanks() {
    for (size_t i = 0; i < Banks.size(); ++i) {
        auto bank = Banks[i];
        if (bank->State != LoadingState::Loading || !bank->Pending.valid())
            continue;
        // A zero wait only asks whether the load is done, so polling does not block on a slow
        // bank.
        if (bank->Pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            continue;
        // A future gives its result once. The state set below keeps the bank from being collected
        // again.
        if (bank->Pending.get()) {
            Register(bank);
            bank->State = LoadingState::Loaded;
        } else {
            bank->State = LoadingState::Error;
        }
    }
}

// The link from event to bank is weak, since the bank already owns its events and a strong link
// back would keep both alive for good.
void SystemImpl::Register(const std::shared_ptr<BankImpl>& bank) {
    for (auto& e : bank->Events) {
        e->Bank = bank;
        Events[e->Id].push_back(e);
    }
    for (auto& b : bank->Buses)
        Buses[b->Id].push_back(b);
}

void SystemImpl::Unregister(BankImpl& bank) {
    for (auto& e : bank.Events) {
        // An unloaded event's instances end with it.
        for (auto& weak : e->Instances) {
            if (auto instance = weak.lock()) {
                // Stopped and emptied as well as removed, so the instance is silent even if
                // something else still holds it for a moment.
                instance->State = PlaybackState::Stopped;
                instance->Voices.clear();
                std::erase(Instances, instance);
            }
        }
        auto& list = Events[e->Id];
        std::erase(list, e);
        if (list.empty())
            Events.erase(e->Id);
    }
    for (auto& b : bank.Buses) {
        auto& list = Buses[b->Id];
        std::erase(list, b);
        if (list.empty())
            Buses.erase(b->Id);
    }
}

} // namespace Detail

bool Bank::IsValid() const { return !_impl.expired(); }

Result Bank::GetLoadingState(LoadingState* state) const {
    auto b = _impl.lock();
    if (!b) {
        *state = LoadingState::Unloaded;
        return Result::ErrInvalidHandle;
    }
    // Polling here means that asking for the state is enough to bring a finished load into use.
    if (auto s = b->System.lock())
        s->PollBanks();
    *state = b->State;
    return b->State == LoadingState::Error ? Result::ErrFormat : Result::Ok;
}

// ParseBank has already prepared the sounds, so a valid handle is all that is checked.
Result Bank::LoadSampleData() { return _impl.expired() ? Result::ErrInvalidHandle : Result::Ok; }

Result Bank::Unload() {
    auto b = _impl.lock();
    if (!b)
        return Result::ErrInvalidHandle;
    // Waits for a running load to end before the system lets go of the bank, so this call can
    // block.
    if (b->Pending.valid())
        b->Pending.wait();
    auto s = b->System.lock();
    if (s) {
        // A bank whose load ended but was not yet collected is still Loading and has nothing in
        // the maps to remove.
        if (b->State == LoadingState::Loaded)
            s->Unregister(*b);
        std::erase(s->Banks, b);
    }
    return Result::Ok;
}

Result Bank::GetName(std::string* name) const {
    auto b = _impl.lock();
    if (!b)
        return Result::ErrInvalidHandle;
    *name = b->Name;
    return Result::Ok;
}

Result Bank::GetEventList(std::vector<EventDescription>* events) const {
    auto b = _impl.lock();
    if (!b)
        return Result::ErrInvalidHandle;
    // Nothing is polled here: a finished load that has not been collected gives ErrNotReady, and
    // so does a failed one.
    if (b->State != LoadingState::Loaded)
        return Result::ErrNotReady;
    events->clear();
    for (auto& e : b->Events) {
        EventDescription d;
        d._impl = e;
        events->push_back(d);
    }
    return Result::Ok;
}

bool Bus::IsValid() const { return !_impl.expired(); }

// Declares b as a shared pointer, which keeps the bus alive until the method returns.
#define WF_BUS_OR_FAIL                                                                                       \
    auto b = _impl.lock();                                                                                   \
    if (!b)                                                                                                  \
        return Result::ErrInvalidHandle;

Result Bus::SetPaused(bool paused) {
    WF_BUS_OR_FAIL
    b->Paused = paused;
    return Result::Ok;
}
Result Bus::GetPaused(bool* paused) const {
    WF_BUS_OR_FAIL
    *paused = b->Paused;
    return Result::Ok;
}
// A negative volume becomes 0; there is no upper limit.
Result Bus::SetVolume(float volume) {
    WF_BUS_OR_FAIL
    b->Volume = std::max(0.0f, volume);
    return Result::Ok;
}
Result Bus::GetVolume(float* volume) const {
    WF_BUS_OR_FAIL
    *volume = b->Volume;
    return Result::Ok;
}
// The final volume covers this bus alone, without its parents: volume 0.5 at scale 0.5 gives 0.25,
// and a muted bus gives 0 while its own volume stays as set.
Result Bus::GetVolume(float* volume, float* finalVolume) const {
    WF_BUS_OR_FAIL
    *volume = b->Volume;
    *finalVolume = b->Mute ? 0.0f : b->Volume * b->Scale;
    return Result::Ok;
}
Result Bus::SetMute(bool mute) {
    WF_BUS_OR_FAIL
    b->Mute = mute;
    return Result::Ok;
}
Result Bus::GetMute(bool* mute) const {
    WF_BUS_OR_FAIL
    *mute = b->Mute;
    return Result::Ok;
}
Result Bus::GetID(Guid* id) const {
    WF_BUS_OR_FAIL
    *id = b->Id;
    return Result::Ok;
}
Result Bus::GetPath(std::string* path) const {
    WF_BUS_OR_FAIL
    *path = b->Path;
    return Result::Ok;
}

#undef WF_BUS_OR_FAIL

} // namespace Engine::Sound
