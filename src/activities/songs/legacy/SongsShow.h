#pragma once

#include "activities/ActivityBeat.h"
#include "activities/songs/legacy/SongsData.h"

#include "framework/flow/Flow.h"

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Animator;
}

namespace Tech::FMOD {
class FMODEvent;
}

namespace Client::UiExtensions {
class AnimationEventTrigger;
}

namespace Client::Activities::Songs::Legacy {

class Band;
class Curtains;
class SelectionUI;
class SongsCamera;
class SongsDocument;

/// The frame of every scripted song show: the stage with its curtains and band, the song's
/// music, the show's camera and, for a show that needs one, an animator whose events pace it.
/// It runs the intro, waits for the child's choice, sings a verse and a break for as long as
/// the show has another round, and ends.
class SongsShow : public ActivityBeat {
public:
    /// The key that any marker of the music satisfies.
    static constexpr std::string_view FMODEventKeyAny = "Any";

    SongsShow(ActivityMainLoop& activity, LegacySongSerializableChunk chunk);
    ~SongsShow() override;

    Engine::Ref<SongsCamera> Camera;
    Engine::Weak<Engine::Animator> Animator;
    Engine::Weak<UiExtensions::AnimationEventTrigger> AnimationEvent;
    Engine::Ref<Tech::FMOD::FMODEvent> Music;
    Engine::Ref<Legacy::Curtains> Curtains;
    Engine::Ref<Legacy::Band> Band;
    LegacySongSerializableChunk Chunk;
    /// The show's picture board; may stay empty.
    Engine::Ref<Legacy::SelectionUI> SelectionUI;
    /// The chosen items still to be sung, in order.
    std::deque<int> ChosenIndexList;
    int CurrentChosenIndex = 0;
    int RoundCount = 0;
    /// The show document of the chunk's song, or none.
    const SongsDocument* Document = nullptr;

    bool IsLastRound() const { return ChosenIndexList.empty(); }

    virtual std::optional<Engine::EnumKey> MusicAsset() const = 0;
    virtual std::optional<Engine::EnumKey> CameraController() const = 0;
    virtual std::optional<Engine::EnumKey> EventController() const = 0;

    virtual Tech::Flow::Routine LoadContent();
    virtual void Instantiate();
    virtual Tech::Flow::Routine Run();
    virtual bool NextRound() { return false; }
    virtual Tech::Flow::Routine RunIntro();
    virtual Tech::Flow::Routine WaitForChoosing() { co_return; }
    virtual Tech::Flow::Routine RunVerse() { co_return; }
    virtual Tech::Flow::Routine RunBreak() { co_return; }
    virtual Tech::Flow::Routine RunEnding();
    virtual Tech::Flow::Routine WaitForAnimationEventKey(std::string key);
    virtual Tech::Flow::Routine CleanupShow();

    void GotoNextRound();
    /// Ends at the first marker of the music, after the wait began, whose safe name is the key.
    Tech::Flow::Routine WaitForFMODEventKey(std::string key);
    /// Ends at the first marker that matches one of the keys; "Any" matches every marker.
    Tech::Flow::Routine WaitForFMODEventAnyKeys(std::vector<std::string> keys);

    /// The music when it exists and has not been deleted.
    Tech::FMOD::FMODEvent* MusicEvent() const;
    /// The raw name of the last marker the music passed; empty before the first.
    const std::string& LastMarker() const noexcept { return _lastMarker; }

protected:
    void OnConstructed() override;

private:
    std::string _lastMarker;
};

} // namespace Client::Activities::Songs::Legacy
