// One instance's share of a mix block: the timeline cursor moves span by span, stopping at
// every marker, loop end, jump, sustain point and instrument start, so that each lands on
// its exact frame; moves of the cursor cross-fade the sounds that were playing.

#include "engine/sound/Internal.h"

#include <cmath>
#include <optional>

namespace Engine::Sound::Detail {

namespace {

// At 48000 Hz this is 480 frames.
constexpr double CrossfadeMs = 10;

float VecLength(const Vector& v) { return std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z); }

// Squared linear roll-off: with minimum 1 and maximum 21, distance 11 gives t = 0.5 and a gain of
// 0.25. The early returns also keep the division from seeing a zero range.
float Attenuation(float distance, float minimum, float maximum) {
    if (distance <= minimum)
        return 1;
    if (distance >= maximum || maximum <= minimum)
        return 0;
    float t = (maximum - distance) / (maximum - minimum);
    return t * t;
}

struct Gains {
    float Left = 1, Right = 1;
};

/// Level and pan of the instance as heard by the nearest listener that hears it best.
Gains Spatialise(const SystemImpl& system, InstanceImpl& instance) {
    const auto& d = *instance.Description;
    if (!d.Is3D)
        return {};
    // A negative distance on the instance means it has no override and the description's value
    // applies.
    float minimum = instance.MinDistance >= 0 ? instance.MinDistance : d.MinDistance;
    float maximum = instance.MaxDistance >= 0 ? instance.MaxDistance : d.MaxDistance;
    // Starting below zero lets the first listener set the pan even when its level is 0; on a tie
    // the earlier listener keeps it.
    float best = -1, nearest = std::numeric_limits<float>::max(), pan = 0;
    for (int l = 0; l < system.ListenerCount; ++l) {
        const auto& listener = system.Listeners[size_t(l)];
        const auto& p = instance.Attributes.Position;
        Vector offset{p.X - listener.Position.X, p.Y - listener.Position.Y, p.Z - listener.Position.Z};
        float distance = VecLength(offset);
        nearest = std::min(nearest, distance);
        float level = Attenuation(distance, minimum, maximum);
        if (level > best) {
            best = level;
            const auto& u = listener.Up;
            const auto& f = listener.Forward;
            // Up cross forward: up (0,1,0) and forward (0,0,1) give (1,0,0), so +x is heard on the
            // right.
            Vector right{u.Y * f.Z - u.Z * f.Y, u.Z * f.X - u.X * f.Z, u.X * f.Y - u.Y * f.X};
            float rl = VecLength(right);
            // The division leaves the cosine between the offset and the right axis. A source on
            // top of the listener, or up and forward in line, has no usable direction and is
            // centred.
            pan = distance > 1e-4f && rl > 1e-6f
                      ? (offset.X * right.X + offset.Y * right.Y + offset.Z * right.Z) / (distance * rl)
                      : 0.0f;
        }
    }
    instance.Distance = nearest;
    // Pan -1..1 becomes an angle of 0..pi/2. Pan 0 gives 0.7071 * 1.4142 = 1 on both sides; pan 1
    // gives 0 left and 1.414 right. The clamp absorbs rounding past the ends.
    float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * 0.25f * 3.14159265f;
    // Constant power, normalised so that a centred source keeps full level.
    return {best * std::cos(angle) * 1.41421356f, best * std::sin(angle) * 1.41421356f};
}

// Turns a voice into a fading remainder that starts from its present gain, so nothing jumps:
// halfway through a fade from 0 to 1 it starts at 0.5. The old fade must be read before its fields
// are overwritten, and at least one frame keeps FadeTotal from being a zero divisor.
void ToTail(Voice& v, int64_t frames) {
    v.Tail = true;
    v.FadeFrom = v.FadeLeft > 0 ? v.FadeTo + (v.FadeFrom - v.FadeTo) * float(v.FadeLeft) / float(v.FadeTotal)
                                : v.FadeTo;
    v.FadeTo = 0;
    v.FadeTotal = v.FadeLeft = std::max<int64_t>(frames, 1);
}

// First timeline frame after the instrument. A negative Length means the sound's own length,
// converted to the mix rate and rounded up: 44100 frames at 44100 Hz last 48000 frames at 48000
// Hz. With neither length nor sound the range is empty.
int64_t InstrumentEnd(const Instrument& in, const std::shared_ptr<Pcm>& pcm, int rate) {
    if (in.Length >= 0)
        return in.Start + in.Length;
    if (!pcm)
        return in.Start;
    return in.Start + int64_t(std::ceil(double(pcm->Frames()) * rate / pcm->SampleRate));
}

} // namespace

void SystemImpl::MixInstance(InstanceImpl& inst, float* out, int64_t n) {
    auto desc = inst.Description;
    // Locked for the whole block. If the bank is gone, soundOf finds nothing and no bank sound
    // starts.
    auto bank = desc->Bank.lock();
    const int rate = Rate;
    const int64_t crossfade = MsToFrames(CrossfadeMs, rate);
    if (inst.Begun.size() != desc->Instruments.size())
        inst.Begun.assign(desc->Instruments.size(), 0);

    bool busPaused = false;
    float bus = BusGain(desc->Bus, &busPaused);
    Gains g = Spatialise(*this, inst);
    float scale = bus * desc->Volume * inst.Volume;
    float targetL = g.Left * scale, targetR = g.Right * scale;
    // A negative level marks an instance not mixed yet: it starts at its target instead of ramping
    // up to it.
    if (inst.LastLeft < 0) {
        inst.LastLeft = targetL;
        inst.LastRight = targetR;
    }
    const float startL = inst.LastLeft, startR = inst.LastRight;
    // Out of earshot (a far 3D source, a muted bus) every sample adds nothing: the voices only
    // move on.
    const bool heard = startL != 0 || startR != 0 || targetL != 0 || targetR != 0;

    // Picks one of the instrument's sounds, through its selection if it has one and otherwise at
    // random. Null when the bank is gone, the list is empty or the bank lacks the name.
    auto soundOf = [&](const Instrument& in) -> std::shared_ptr<Pcm> {
        if (!bank || in.Sounds.empty())
            return nullptr;
        size_t index = 0;
        if (!in.Select.empty())
            index = inst.SelectedSound(in);
        else if (in.Sounds.size() > 1)
            index = size_t(Random() % in.Sounds.size());
        auto it = bank->Sounds.find(in.Sounds[index]);
        return it == bank->Sounds.end() ? nullptr : it->second;
    };

    // Moves the timeline without a click: its voices become tails and the instruments at the
    // target start afresh. Async voices and existing tails play on untouched.
    auto moveCursor = [&](int64_t to) {
        for (auto& v : inst.Voices) {
            if (v.Async || v.Tail)
                continue;
            double ratio = double(v.Data->SampleRate) / rate;
            // Position counts the sound's own frames, so the rest is converted to mix frames: 100
            // frames left of a 24000 Hz sound last 200 at 48000 Hz. The fade can't be longer than
            // that.
            auto left = int64_t((double(v.Data->Frames()) - v.Position) / ratio);
            int64_t fade = std::min(crossfade, std::max<int64_t>(left, 0));
            // The instrument's next voice fades in over the same length. An entry of 0 also
            // matters: the new voice then starts at full level instead of taking the default
            // cross-fade.
            inst.FadeIns[v.Instrument] = fade;
            v.Tail = true;
            v.FadeFrom = 1;
            v.FadeTo = 0;
            v.FadeTotal = v.FadeLeft = fade;
            if (fade == 0)
                v.Finished = true;
            // A sound that ends with its loop (a place's loop) has a frame or two left to read:
            // the voice that starts it again shares its decoder, which keeps the last block beside
            // the first, rather than setting one up anew at every turn (some 0.5 ms for Vorbis).
            if (v.Reader && left <= 4)
                inst.SpareReaders.emplace_back(v.Data.get(), v.Reader);
        }
        inst.Cursor = to;
        // Forces the target to be handled even if it is the frame handled last; clearing Begun
        // lets instruments that span it start again.
        inst.HandledAt = -1;
        inst.Begun.assign(desc->Instruments.size(), 0);
    };

    // Where the timeline turns at `at`: the start of a loop that ends there, or the target of a
    // jump there, while their conditions hold.
    auto turnAt = [&](int64_t at) -> std::optional<int64_t> {
        // Loops go before jumps, and the first match in list order wins. Empty loops and jumps to
        // their own frame are skipped, as they would turn on the spot.
        for (const auto& loop : desc->Loops)
            if (loop.End == at && loop.Start < loop.End && inst.Holds(loop.While))
                return loop.Start;
        for (const auto& jump : desc->Jumps)
            if (jump.At == at && jump.To != at && inst.Holds(jump.When))
                return jump.To;
        return std::nullopt;
    };

    int64_t pos = 0;
    // Counts passes that mix nothing. Jumps that lead to each other would spin here for ever;
    // after 63 turns in a row the pass mixes a span regardless, which resets the count.
    int guard = 0;
    while (pos < n && inst.State != PlaybackState::Stopped) {
        // A step of -1 or less would empty the envelope within one frame, so the instance stops
        // before mixing more.
        if (inst.State == PlaybackState::Stopping && inst.EnvelopeStep <= -1) {
            inst.Voices.clear();
            inst.State = PlaybackState::Stopped;
            inst.Cursor = 0;
            inst.Raise(CallbackType::Stopped, nullptr);
            break;
        }
        const int64_t c = inst.Cursor;
        bool sustaining = inst.State == PlaybackState::Sustaining;
        if (!sustaining && ++guard < 64) {
            if (const auto to = turnAt(c)) {
                moveCursor(*to);
                continue;
            }
            if (c >= desc->Length) {
                for (auto& v : inst.Voices)
                    if (!v.Async && !v.Tail) { // the timeline's sounds end with it
                        // Reported here because the clean-up after mixing raises SoundStopped only
                        // for voices that aren't tails.
                        ToTail(v, crossfade / 4);
                        inst.Raise(CallbackType::SoundStopped, nullptr);
                    }
            }
        }
        // Each point is handled once, though the cursor can stay on it over several passes, as it
        // does at the end of the timeline.
        if (inst.HandledAt != c && !sustaining) {
            inst.HandledAt = c;
            for (const auto& m : desc->Markers)
                if (m.At == c) {
                    // Frames to milliseconds: frame 72000 at 48000 Hz is reported as 1500.
                    TimelineMarkerProperties props{m.Name, int(m.At * 1000 / rate)};
                    inst.Raise(CallbackType::TimelineMarker, &props);
                }
            for (size_t k = 0; k < desc->Instruments.size(); ++k) {
                const auto& in = desc->Instruments[k];
                if (inst.Begun[k])
                    continue;
                if (in.Async) {
                    // An async instrument starts only on its exact frame; a cursor landing past it
                    // doesn't start it.
                    if (in.Start != c)
                        continue;
                    inst.Begun[k] = 1;
                    Voice v;
                    v.Async = true;
                    v.Instrument = int(k);
                    v.Volume = in.Volume;
                    if (in.Programmer) {
                        // The callback supplies the sound through SoundHandle. If it leaves none,
                        // the instrument stays silent and no SoundPlayed is raised.
                        ProgrammerSoundProperties props{in.Sounds.empty() ? desc->Path : in.Sounds.front(),
                                                        nullptr, -1};
                        inst.Raise(CallbackType::CreateProgrammerSound, &props);
                        auto user = props.SoundHandle ? props.SoundHandle->_impl.lock() : nullptr;
                        if (!user)
                            continue;
                        v.Data = user->Data;
                        // Doesn't keep the user's sound alive, so the mixer can notice its release
                        // and end the voice.
                        v.UserSound = user;
                        v.FromUser = true;
                    } else {
                        v.Data = soundOf(in);
                    }
                    if (v.Data) {
                        inst.Voices.push_back(std::move(v));
                        inst.Raise(CallbackType::SoundPlayed, nullptr);
                    }
                    continue;
                }
                // The sound is needed before the range test, since without a set Length the end
                // depends on it.
                auto pcm = soundOf(in);
                if (!pcm || c < in.Start || c >= InstrumentEnd(in, pcm, rate))
                    continue;
                inst.Begun[k] = 1;
                Voice v;
                v.Data = pcm;
                // Moving the reader out leaves a null entry, so two voices can't take the same
                // one.
                for (auto& [sound, reader] : inst.SpareReaders)
                    if (sound == pcm.get() && reader) {
                        v.Reader = std::move(reader);
                        break;
                    }
                v.Instrument = int(k);
                v.Volume = in.Volume;
                // Landing inside an instrument starts its sound part way: 24000 frames in at 48000
                // Hz is frame 22050 of a 44100 Hz sound.
                v.Position = double(c - in.Start) * pcm->SampleRate / rate;
                // The length left by a cursor move comes first; otherwise a start part way fades
                // in and a start on the exact frame doesn't.
                int64_t fade =
                    inst.FadeIns.count(int(k)) ? inst.FadeIns[int(k)] : (c > in.Start ? crossfade : 0);
                if (fade > 0) {
                    v.FadeFrom = 0;
                    v.FadeTo = 1;
                    v.FadeTotal = v.FadeLeft = fade;
                }
                inst.Voices.push_back(std::move(v));
                inst.Raise(CallbackType::SoundPlayed, nullptr);
            }
            // These serve only the point a move landed on; later starts must not inherit them.
            inst.FadeIns.clear();
            inst.SpareReaders.clear();
            for (int64_t s : desc->Sustains)
                if (s == c && !inst.SustainPassed) {
                    inst.SustainPassed = true;
                    inst.Held = true;
                    inst.State = PlaybackState::Sustaining;
                    sustaining = true;
                }
        }

        // The next point at which something happens.
        int64_t span = n - pos;
        if (!sustaining && c < desc->Length) {
            auto limit = [&](int64_t at) {
                if (at > c)
                    span = std::min(span, at - c);
            };
            limit(desc->Length);
            for (const auto& m : desc->Markers)
                limit(m.At);
            for (const auto& l : desc->Loops)
                if (inst.Holds(l.While))
                    limit(l.End);
            for (const auto& j : desc->Jumps)
                limit(j.At);
            for (int64_t s : desc->Sustains)
                limit(s);
            for (const auto& in : desc->Instruments)
                limit(in.Start);
        }

        // Mix every voice over the span.
        bool stopping = inst.State == PlaybackState::Stopping;
        int audible = 0;
        for (auto& v : inst.Voices) {
            if (v.Finished)
                continue;
            if (v.FromUser && v.UserSound.expired()) {
                v.Finished = true; // released while playing: silence, never a dangling read
                continue;
            }
            // While sustaining, the timeline's own voices hold their position; async voices and
            // tails continue.
            if (sustaining && !v.Async && !v.Tail)
                continue;
            const Pcm& p = *v.Data;
            auto at = [&v, &p](size_t i) { return v.Reader ? v.Reader->At(i) : p.At(i); };
            const int ch = p.Channels;
            const auto frames = int64_t(p.Frames());
            double ratio = double(p.SampleRate) / rate;
            int64_t limitFrames = frames;
            // A set Length cuts the sound short, counted in its own frames. Tails are exempt, so a
            // fade can read on past the instrument's end.
            if (!v.Async && !v.Tail && v.Instrument >= 0) {
                const auto& in = desc->Instruments[size_t(v.Instrument)];
                if (in.Length >= 0)
                    limitFrames = std::min<int64_t>(frames, int64_t(double(in.Length) * ratio));
            }
            // Voices past the RealChannels limit, in list order, keep their place in time but add
            // nothing.
            bool mixIt = audible++ < Format.RealChannels && heard;
            // An encoded sound opens its decoder (some 180 KiB) when it is heard, and gives it up
            // once it has gone unheard for a second: a place's loop out of earshot only moves on.
            if (mixIt && p.IsEncoded() && !v.Reader)
                v.Reader = std::make_shared<PcmReader>(v.Data);
            v.UnheardFrames = mixIt ? 0 : v.UnheardFrames + span;
            if (v.Reader && v.UnheardFrames > rate)
                v.Reader.reset();
            // A copy, so that every voice starts the span from the same envelope; the instance's
            // own value moves once, after the loop.
            float env = inst.Envelope;
            for (int64_t f = 0; f < span; ++f) {
                auto i0 = int64_t(v.Position);
                if (i0 >= limitFrames) {
                    v.Finished = true;
                    break;
                }
                float fade = v.FadeTo;
                if (v.FadeLeft > 0) {
                    // The first frame gets FadeFrom exactly, and FadeTo is reached on the frame
                    // after the last counted one.
                    fade = v.FadeTo + (v.FadeFrom - v.FadeTo) * float(v.FadeLeft) / float(v.FadeTotal);
                    --v.FadeLeft;
                } else if (v.Tail) {
                    v.Finished = true;
                    break;
                }
                if (stopping || inst.EnvelopeStep != 0)
                    env = std::clamp(env + inst.EnvelopeStep, 0.0f, 1.0f);
                if (mixIt) {
                    float frac = float(v.Position - double(i0));
                    // The last frame has no successor and is interpolated with itself.
                    int64_t i1 = std::min(i0 + 1, frames - 1);
                    // Reaches 1 on the block's last frame, so the next block continues from
                    // exactly this level.
                    float t = float(pos + f + 1) / float(n);
                    float gl = (startL + (targetL - startL) * t) * fade * env * v.Volume;
                    float gr = (startR + (targetR - startR) * t) * fade * env * v.Volume;
                    const size_t a = size_t(i0 * ch), b = size_t(i1 * ch);
                    const float la = at(a), lb = at(b);
                    float l = la + (lb - la) * frac;
                    float r = l;
                    if (ch > 1) {
                        const float ra = at(a + 1), rb = at(b + 1);
                        r = ra + (rb - ra) * frac;
                    }
                    out[2 * (pos + f)] += l * gl;
                    out[2 * (pos + f) + 1] += r * gr;
                }
                v.Position += ratio;
            }
        }
        if (inst.EnvelopeStep != 0) {
            // The whole span in one step: from 1 with a step of -0.01, 50 frames leave 0.5. A
            // completed rise clears the step.
            inst.Envelope = std::clamp(inst.Envelope + inst.EnvelopeStep * float(span), 0.0f, 1.0f);
            if (inst.EnvelopeStep > 0 && inst.Envelope >= 1)
                inst.EnvelopeStep = 0;
        }
        for (auto& v : inst.Voices)
            if (v.Finished && !v.Tail) {
                if (v.FromUser) {
                    ProgrammerSoundProperties props{desc->Path, nullptr, -1};
                    inst.Raise(CallbackType::DestroyProgrammerSound, &props);
                }
                inst.Raise(CallbackType::SoundStopped, nullptr);
                v.Tail = true;
            }
        std::erase_if(inst.Voices, [](auto& v) { return v.Finished; });
        // While sustaining or at the end the cursor stays, though block time still passes.
        if (!sustaining && c < desc->Length)
            inst.Cursor = c + span;
        pos += span;
        guard = 0;

        bool ended = stopping && inst.Envelope <= 0;
        // Tails don't count as sound: what remains of them is cut when the instance ends. One with
        // a snapshot doesn't end merely by falling silent.
        bool silent = std::none_of(inst.Voices.begin(), inst.Voices.end(), [](auto& v) { return !v.Tail; });
        // A loop or jump at the cursor turns first: a loop whose sound ends a frame before it does
        // (the sound's length rounded up to the millisecond) leaves the voices silent there.
        if (!ended && inst.State == PlaybackState::Playing && inst.Cursor >= desc->Length && silent &&
            !turnAt(inst.Cursor) && desc->Snapshot.empty())
            ended = true;
        if (ended) {
            inst.Voices.clear();
            inst.State = PlaybackState::Stopped;
            inst.Cursor = 0;
            inst.Raise(CallbackType::Stopped, nullptr);
        }
    }
    inst.LastLeft = targetL;
    inst.LastRight = targetR;
}

} // namespace Engine::Sound::Detail
