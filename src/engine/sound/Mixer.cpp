/*
 * Moves the event instances forward in time and mixes them into stereo blocks. Advance() first
 * begins the instances whose start is pending; then, block by block, it works out the bus scales
 * set by snapshots, mixes the instances that are neither stopped nor paused, and hands the result
 * to the device. Cleanup() drops released instances once they have stopped.
 */
#include "engine/sound/Internal.h"

#include <cmath>

namespace Engine::Sound::Detail {

namespace {

constexpr int64_t BlockFrames = 256;
constexpr double CrossfadeMs = 10;

void ToTail(Voice& v, int64_t frames) {
    v.Tail = true;
    // A voice caught in mid-fade goes on from its present gain, so the level does not jump: fading
    // from 0 to 1 with 120 of 480 frames left, it stands at 0.75 and falls to 0 from there. This
    // must be read before FadeTo is overwritten.
    v.FadeFrom = v.FadeLeft > 0 ? v.FadeTo + (v.FadeFrom - v.FadeTo) * float(v.FadeLeft) / float(v.FadeTotal)
                                : v.FadeTo;
    v.FadeTo = 0;
    // At least one frame, since FadeTotal is used as a divisor.
    v.FadeTotal = v.FadeLeft = std::max<int64_t>(frames, 1);
}

} // namespace

float SystemImpl::BusGain(const Guid& id, bool* paused) const {
    float gain = 1;
    auto bus = FindBus(id);
    // The depth limit ends the walk if the parents form a ring. The pause flag is only ever
    // raised, so the caller must clear it first.
    for (int depth = 0; bus && depth < 32; ++depth) {
        gain *= bus->Mute ? 0.0f : bus->Volume * bus->Scale;
        *paused = *paused || bus->Paused;
        bus = bus->Parent.IsEmpty() ? nullptr : FindBus(bus->Parent);
    }
    return gain;
}

void SystemImpl::ApplySnapshots() {
    // Scales are multiplied up below, so each pass has to start from 1. A target volume of 0.5 at
    // envelope 0.4 gives 0.8, and two such snapshots give 0.64.
    for (auto& [id, list] : Buses)
        for (auto& b : list)
            b->Scale = 1;
    for (auto& i : Instances) {
        if (i->Description->Snapshot.empty() || i->State == PlaybackState::Stopped ||
            i->State == PlaybackState::Starting)
            continue;
        for (const auto& target : i->Description->Snapshot)
            if (auto bus = FindBus(target.Bus))
                bus->Scale *= 1 + (target.Volume - 1) * std::clamp(i->Envelope, 0.0f, 1.0f);
    }
}

void SystemImpl::Cleanup() {
    std::erase_if(Instances, [](auto& i) { return i->Released && i->State == PlaybackState::Stopped; });
}

void SystemImpl::Advance(int64_t frames) {
    // The loops run over a copy, so a callback that changes Instances cannot upset the iteration.
    auto snapshot = Instances;
    for (auto& i : snapshot) {
        if (!i->StartPending)
            continue;
        i->StartPending = false;
        // Voices left from an earlier run fade out as tails while the new run begins.
        for (auto& v : i->Voices)
            if (!v.Tail)
                ToTail(v, MsToFrames(CrossfadeMs, Rate));
        std::erase_if(i->Voices, [](auto& v) { return v.Async; });
        i->Cursor = i->StartAt;
        i->HandledAt = -1;
        i->SustainPassed = false;
        i->Begun.assign(i->Description->Instruments.size(), 0);
        i->FadeIns.clear();
        i->Envelope = i->Description->FadeIn > 0 ? 0.0f : 1.0f;
        i->EnvelopeStep = i->Description->FadeIn > 0 ? 1.0f / float(i->Description->FadeIn) : 0.0f;
        i->State = PlaybackState::Playing;
        i->Raise(CallbackType::Started, nullptr);
    }
    std::vector<float> block;
    for (int64_t done = 0; done < frames;) {
        // The last block may be shorter: 600 frames are mixed as 256, 256 and 88.
        int64_t n = std::min(BlockFrames, frames - done);
        block.assign(size_t(n) * 2, 0.0f);
        ApplySnapshots();
        snapshot = Instances;
        for (auto& i : snapshot) {
            if (i->State == PlaybackState::Stopped || i->State == PlaybackState::Starting || i->Paused)
                continue;
            bool busPaused = false;
            // Called for the pause flag alone; the gain is not used here.
            BusGain(i->Description->Bus, &busPaused);
            if (!busPaused)
                MixInstance(*i, block.data(), n);
        }
        if (Device)
            Device->Write(block);
        // Time moves on even without a device.
        Frames += n;
        done += n;
    }
}

} // namespace Engine::Sound::Detail
