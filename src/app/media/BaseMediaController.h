#pragma once

#include "framework/flow/Service.h"

#include "engine/core/Event.h"

namespace Client::Media {

/// The controls a media controller drives; the controls bind themselves through BindUI.
class IControlUI {
public:
    virtual ~IControlUI();
};

/// What a controls UI listens to, whatever the source.
class IMediaController {
public:
    virtual ~IMediaController();
};

/// The base of the controllers that play a media source under on-screen controls: a stepped
/// service that lives as long as its owner and tells the controls of play, pause, end and
/// progress.
template <class TSource>
class BaseMediaController : public Tech::Flow::Service, public IMediaController {
public:
    explicit BaseMediaController(Tech::Flow::Transient& dependent) : Tech::Flow::Service("service") {
        DependsOn(&dependent);
    }

    /// True when playing.
    Engine::Event<bool> PlayStateChanged;
    /// Raised by the subclasses when playback ends.
    Engine::Event<> Finished;
    Engine::Event<float> PlaybackPercentageChanged;

    virtual void SetData(TSource source) = 0;
    virtual void PrepareMedia() = 0;
    virtual void BindUI(IControlUI&) {}
    virtual void PlayMedia() { PlayStateChanged.Raise(true); }
    virtual void PauseMedia() { PlayStateChanged.Raise(false); }
    virtual void OnUpdatePlaybackProgress(float percentage) { PlaybackPercentageChanged.Raise(percentage); }
};

} // namespace Client::Media
