#pragma once

#include "world/timeline/ImprovedTimelineBehaviour.h"

#include "engine/timeline/Playables.h"

#include <functional>
#include <string>

namespace Client::Timeline {

/// What one clip of a game track holds. It is read from the clip's settings, or made in code
/// and kept as the clip's asset, and it builds the clip's behaviour for every run.
class ImprovedPlayable : public Engine::Object {
public:
    /// The clip this asset belongs to; its track sets it before any run is built.
    const Engine::TimelineClip* Clip = nullptr;

    void AssignData(ImprovedTimelineBehaviour& behaviour) const { behaviour.Clip = Clip; }
    /// The behaviour of the clip for a new run.
    virtual Engine::Ref<Engine::ClipBehaviour> CreatePlayable(const Engine::TrackAsset& track) = 0;

protected:
    /// A behaviour of its kind, copied from the template when there is one (with an identifier
    /// of its own), that knows its clip. Runs register their behaviours as they start.
    template <class TBehaviour>
    Engine::Ref<TBehaviour> CreateBehaviour(const TBehaviour* templateBehaviour = nullptr) const {
        auto behaviour =
            templateBehaviour ? Engine::New<TBehaviour>(*templateBehaviour) : Engine::New<TBehaviour>();
        AssignData(*behaviour);
        return behaviour;
    }
};

/// Registers a game track kind: the clips' assets of kind `TPlayable` come from the clip (its
/// own asset when it has one of that kind, else `TPlayable::FromSettings`), and the mixer from
/// `mixer` (a mixer of no kind of its own when there is none).
class ImprovedTimelineTrack {
public:
    using MixerFactory = std::function<Engine::Ref<Engine::TrackMixer>(Engine::TrackAsset&)>;

    template <class TPlayable>
    static void Register(std::string type, MixerFactory mixer = {}) {
        if (!mixer)
            mixer = [](const Engine::TrackAsset&) { return Engine::New<Engine::TrackMixer>(); };
        Engine::TrackKinds::Register(
            std::move(type),
            {std::move(mixer), [](const Engine::TrackAsset& track, const Engine::TimelineClip& clip) {
                 return AssetOf<TPlayable>(clip)->CreatePlayable(track);
             }});
    }

    /// The mixer builder of a track whose mixer is a typed one (`ImprovedTimelineMixer`): each
    /// clip's asset learns its clip, then a new `TMixer` is made; it takes the track's binding
    /// and the clips' assets when the run starts.
    template <class TMixer>
    static MixerFactory CreateTrackMixer() {
        return [](Engine::TrackAsset& track) -> Engine::Ref<Engine::TrackMixer> {
            for (const auto& clip : track.clips)
                if (auto* asset = dynamic_cast<ImprovedPlayable*>(clip.asset.Get()))
                    asset->Clip = &clip;
            return Engine::New<TMixer>();
        };
    }

    /// The clip's asset of kind `TPlayable`, holding the clip.
    template <class TPlayable>
    static Engine::Ref<TPlayable> AssetOf(const Engine::TimelineClip& clip) {
        Engine::Ref<TPlayable> asset(dynamic_cast<TPlayable*>(clip.asset.Get()));
        if (!asset)
            asset = TPlayable::FromSettings(clip);
        asset->Clip = &clip;
        return asset;
    }
};

} // namespace Client::Timeline
