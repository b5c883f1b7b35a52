#pragma once

#include "activities/songs/new/SongVariantData.h"

#include "framework/flow/Flow.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AnimationClip;
class PlayableDirector;
class Scene;
class SceneObject;
} // namespace Engine

namespace Tech::FMOD {
class FMODEvent;
}

namespace Tech::Vexel {
class Scope;
}

namespace Client::Cinecameras {
class Cinecamera;
}

namespace Client::Activities::Songs {

namespace Legacy {
class SelectionUI;
}
class SongActivitySceneManager;

/// Plays one baked song scene kept in step with its sound event: waits for the song's
/// interaction point, shows the picture picker, and once the child has chosen, gives each verse
/// its item (the objects shown, the tracks' objects, the event's parameters) as the event's
/// run-through markers arrive; then tells the event the song is over and waits until it stops.
/// What a variant sings is settled before it plays: random items become options of their
/// parameters, and an item is told to the song event as its option's place. The song's own
/// clips and tracks reach it through their director (`Of`); the scene's animator setters and
/// dynamic tracks through the verses and the clock it installs, which follow it until it stops.
class SongPlayer : public Tech::Flow::Transient {
public:
    using ParameterInfos = std::map<std::string, FMODParameterInfo, std::less<>>;

    static constexpr std::string_view UnformattedSongMarkersTypeName =
        "Client.FMOD.Generated.BankEvents.FMODBanks+{0}_Bank+{0}+Markers";
    static constexpr std::string_view UnformattedSongTypeName = "Client.FMOD.Banks.{0}.bgm.Songs";
    static constexpr std::string_view UnformattedSongName = "{0}";
    static constexpr std::string_view InteractionMarker = "Marker_Interaction";
    static constexpr std::string_view RunThroughMarker = "Marker_RunThrough";
    static constexpr std::string_view ChosenParam = "ChosenBool";
    static constexpr std::string_view IsOverParam = "IsOver";
    static constexpr std::string_view LearningLevelParam = "LearningLevel";

    /// `camera` is the view the song's own camera is shown through; none leaves the view alone.
    SongPlayer(Legacy::SelectionUI& selectionUIMaster,
               const std::vector<FMODParameterInfo>& fmodParameterInfo, Engine::PlayableDirector* director,
               Engine::Scene* songScene, SongVariantData variantData, Tech::Vexel::Scope& scope,
               bool runOnFinishLoad, Cinecameras::Cinecamera* camera = nullptr);
    ~SongPlayer() override;

    /// The player of the song the director plays, while it plays; none for another director.
    static SongPlayer* Of(const Engine::PlayableDirector* director);
    /// Raised with the verse number as each verse starts (the scene's animator setters hear it).
    static Engine::Event<int>& OnNewVerse();
    /// Raised when the picture picker shows up.
    Engine::Event<> SelectionShown;

    /// Made and not yet cleaned up.
    bool IsPlaying() const noexcept;
    /// The time of the song's director; 0 without one.
    double SongTime() const;
    /// Moves the song's director, and the dynamic tracks with it.
    void SetSongTime(double time);
    bool IsPaused() const noexcept { return _isPaused; }
    bool HasChosen() const noexcept { return _hasChosen; }
    bool IsOver() const noexcept { return _isOver; }
    bool IsMarkerSet(const std::string& markerName) const;
    bool IsConditionSet(const std::string& key, float expectedValue) const;
    std::vector<Engine::SceneObject*> DynamicObjectsForCurrentVerse() const;
    /// The animation for the tag of the item the current verse sings (before the first verse,
    /// the first item chosen); none without an item.
    Engine::Ref<Engine::AnimationClip> AnimationClipForTag(const std::string& tag) const;

    /// Prepares the master picker for a variant: random items resolved, the pictures of the
    /// first parameter's items as its items.
    static void SetSelectionItems(Legacy::SelectionUI& masterSelectionUI, SongVariantData& songVariantData,
                                  const std::vector<FMODParameterInfo>& fmodParameterInfo);
    /// Replaces, in place, every item that begins with "*" by an option of its parameter drawn
    /// from the options the item allows; the asset key follows the option.
    static void EnsureValidParameters(SongVariantData& songVariantData,
                                      const std::vector<FMODParameterInfo>& fmodParameterInfo);
    /// The option places (from 0) that a random item allows: "*" alone allows every option;
    /// "*[1-3|5]" lists 1-based options and ranges. A malformed list is an error naming it.
    static std::vector<int> GetPossibleItemIndices(std::string_view vocabItem, int optionsCount);
    /// The 1-based place of the parameter's option named `fmodValue`; 1 when it has none.
    static float ConvertFMODStringToFloat(const ParameterInfos& infos, std::string_view parameterName,
                                          std::string_view fmodValue);
    /// The seconds of the director that the song must be back before when the child has chosen:
    /// the song's interaction loop jumps back over them.
    static double DangerousLoopTime(SongType song);

    SongVariantData Variant;
    int32_t NumVerses = 0;
    ParameterInfos FMODParameterOptions;
    /// The loading routine; deleted once the song can start.
    Engine::Ref<Tech::Flow::Transient> Loading;
    /// This song's picker, a copy of the master, hidden until the interaction point.
    Engine::Ref<Legacy::SelectionUI> SelectionUI;

    SongType Song() const noexcept { return Variant.Song; }
    int CurrentVerse() const noexcept { return _currentVerse; }
    const std::string& LastHitMarker() const noexcept { return _lastHitMarker; }
    Tech::FMOD::FMODEvent* SongEvent() const;
    SongActivitySceneManager* SceneManager() const { return _sceneManager.get(); }
    bool Failed() const noexcept { return _failed; }
    /// The event's position when the song was last suspended, in milliseconds.
    int PausedAtMilliseconds() const noexcept { return _fmodTimelinePausedPosition; }
    /// Whether the song's picture stands still, waiting for the sound to move on.
    bool IsDirectorPaused() const;

    void Run();
    Tech::Flow::Routine RunSongBeat();
    void Suspend();
    void Resume();
    void Step();
    void Cleanup();

    /// A marker the sound event reports.
    void OnFMODMarkerHit(const std::string& marker);
    /// The event parameters that sing item `itemIndex` (an index into the parameters' items).
    void SetFMODParametersForItem(int itemIndex);

private:
    Tech::Flow::Routine LoadAllContent();
    Tech::Flow::Routine WaitForSelection();
    Tech::Flow::Routine WaitForStartOfVerse();
    void SetUpCameraForSong();
    bool LastMarkerIs(std::string_view safeName) const;

    Tech::Vexel::Scope* _scope;
    Engine::Scene* _songScene;
    Engine::Weak<Engine::PlayableDirector> _director;
    Engine::Weak<Cinecameras::Cinecamera> _camera;
    Engine::Ref<Tech::FMOD::FMODEvent> _songEvent;
    std::unique_ptr<SongActivitySceneManager> _sceneManager;
    std::vector<std::string> _songMarkerNames;
    int _currentVerse = -1;
    std::string _lastHitMarker;
    bool _isRunningSong = false;
    bool _hasChosen = false;
    bool _isOver = false;
    bool _isPaused = true;
    bool _failed = false;
    bool _cleanedUp = false;
    int _fmodTimelinePausedPosition = 0;
};

} // namespace Client::Activities::Songs
