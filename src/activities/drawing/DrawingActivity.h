#pragma once

#include "activities/ActivityAssetLoader.h"
#include "activities/ActivityMainLoop.h"
#include "activities/drawing/DrawingActivityData.h"

#include "curriculum/CurriculumEnums.h"
#include "learning/assets/MappingInstances.h"

#include "engine/core/Event.h"

#include <boost/describe/enum.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {
class AnimatorController;
class Sprite;
} // namespace Engine
namespace Tech::FMOD {
class FMODEvent;
}
namespace Client::Physicals {
class Actor;
class Stork;
} // namespace Client::Physicals

namespace Client::Activities::Drawing {

class DrawingActivityIntro;
class DrawingHUD;
class DrawingStudentBot;
class Easel;

/// One sentence of the run with its picture and recordings.
class PainterAssetData {
public:
    PainterAssetData() = default;
    PainterAssetData(StructureElement structure,
                     Engine::Ref<GameWorld::Learning::Assets::SimpleStructureAssets> assets)
        : Structure(std::move(structure)), Assets(std::move(assets)) {}

    StructureElement Structure;
    Engine::Ref<GameWorld::Learning::Assets::SimpleStructureAssets> Assets;

    std::string CreateSentence() const;
};

/// A painter of the run: its bot, what its painting shows, what its title says and how the title
/// and the truth are spoken.
class PainterData : public Engine::Object {
public:
    Engine::Ref<DrawingStudentBot> Bot;
    PainterAssetData DisplayedItem;
    PainterAssetData WrittenItem;
    std::map<Orvane::Curriculum::Data::CurriculumSpeaker, GameWorld::Learning::Assets::SpokenAudio>
        SpokenSentence;
    bool PictureMatchesDescription = false;
    std::string TargetPhrase;

    Easel* GetEasel() const;
};

/// Loads every sentence's picture and its recordings by the narrator and by a classmate.
class DrawingAssetLoader
    : public ElementActivityAssetLoader<DrawingActivityData,
                                        Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure,
                                        GameWorld::Learning::Assets::SimpleStructureAssets> {
protected:
    Tech::Flow::Routine LoadInternal(std::vector<Element> structures,
                                     Engine::Ref<ListFuture> future) override;
    Tech::Flow::Routine LoadInternal(Engine::Ref<DrawingActivityData> activityData,
                                     Engine::Ref<ListFuture> future) override;
};

/// The art class in the formal garden. Six classmates walk in and paint; one after another a
/// painter finishes, shows the painting and gives it a title, which is either what the picture
/// shows or what another picture of the run shows. The child walks to the easel, the stork asks
/// whether the title fits, and the child answers with a tick or a cross; every right judgement
/// earns a star, and the stars are the run's score.
class DrawingActivity : public LoadedActivityMainLoop<DrawingAssetLoader, DrawingActivityData> {
public:
    using Mode = DrawingMode;
    enum class ActivityGameState : int32_t {
        NotStarted = 0,
        CinematicBegan = 1,
        CinematicEnded = 2,
        BotPaintingBegan = 3,
        BotPaintingEnded = 4,
        CameraZoomIn = 5,
        CameraZoomedIn = 6,
        BotAnnounced = 7,
        AnswerChosen = 8,
        StellaReacted = 9
    };
    BOOST_DESCRIBE_NESTED_ENUM(ActivityGameState, NotStarted, CinematicBegan, CinematicEnded,
                               BotPaintingBegan, BotPaintingEnded, CameraZoomIn, CameraZoomedIn, BotAnnounced,
                               AnswerChosen, StellaReacted)

    /// The longest any wait on a character, a bubble or a sound may take: the art class waits
    /// on animator states reached by the content's own transitions, and one that never comes
    /// must not hold the class for ever.
    static constexpr float LongestAnimatorWaitSeconds = 8.0f;
    static constexpr float LongestLineSeconds = 12.0f;
    static constexpr float LongestWalkSeconds = 15.0f;

    explicit DrawingActivity(const ActivityBlueprint& blueprint);
    ~DrawingActivity() override;

    Mode GameMode = Mode::Read;
    std::vector<Engine::Ref<PainterData>> Painters;
    bool PlayerIsCorrect = false;
    bool ViewingSequence = false;
    ActivityGameState GameState = ActivityGameState::NotStarted;
    Engine::Ref<Engine::Sprite> BackgroundSprite;
    Engine::Ref<Engine::AnimatorController> ArtClassAnimatorController;
    Engine::Ref<DrawingHUD> Hud;
    Engine::Event<> RoundEnded;
    /// The rounds begun so far: the painter of round N was chosen N-th.
    int32_t RoundsStarted = 0;
    /// The waits that ran out instead of seeing what they waited for; none in a sound run.
    int32_t TimedOutWaits = 0;
    /// What each of those waits waited for.
    std::vector<std::string> TimedOutWaitNames;
    /// False until the intro has ended: no input before. Read by name by the automatic player.
    bool _activityIsReady = false;

    PainterData* CurrentPainter() const { return _currentPainter.Get(); }
    void SetCurrentPainter(PainterData* painter);
    int32_t NumStudents() const noexcept { return _numStudents; }
    int32_t NumPaintingsLeftToView() const;
    Physicals::Stork* Stork() const;

    Tech::Flow::Routine BringInPainters();
    void StartViewingPainting(PainterData& painter);
    Tech::Flow::Routine RunViewingSequence(Engine::Ref<PainterData> painter);
    void DisplayTeacherThoughtBubble();
    void RegisterResult(bool correct);
    /// Chooses every painting's picture and title from the loaded structures: a fair coin for
    /// each, a false title naming another structure of the run.
    void ChoosePicturesAndTitles();
    /// Ends when `what` has ended or after `seconds`; a wait that runs out is counted, but for a
    /// walk, which is cut short on purpose where the way is blocked.
    Tech::Flow::Routine Within(Engine::Ref<Tech::Flow::Transient> what, float seconds, bool isWalk = false);
    /// Ends once the actor's only current state on the base layer is the named one.
    Tech::Flow::Routine UntilOnlyState(Engine::Ref<Physicals::Actor> actor, std::string state);

    Engine::Ref<EditorWorldData::RuntimeObjectCamera> GetStartCameraData() const override;
    Enums::LerpMode GetEndLerpMode() const override { return Enums::LerpMode::Snap; }
    std::optional<Engine::EnumKey> BackgroundMusicKey() const override;
    std::vector<Engine::Ref<Tech::Flow::Transient>> GetTransientsToExcludeFromPhysicalsReset() const override;
    void RestartingActivity() override;
    void HandleInput() override;
    /// The class's pause also holds the stork and the art chest, which belong to the garden.
    void Suspend() override;
    void Resume() override;
    using LoadedActivityMainLoop::Suspend;
    Tech::Flow::Routine Cleanup() override;

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    void CastPainters();
    void PlaySound(const Engine::Ref<Tech::FMOD::FMODEvent>& sound);
    void GaveUpWaiting(std::string what);
    /// What a wait calls when its time runs out: `GaveUpWaiting(what)` while the class lasts.
    std::function<void()> GiveUp(std::string what);
    void SetButterfliesVisible(bool visible);
    void GiveBackTheWorld();

    Engine::Weak<PainterData> _currentPainter;
    int32_t _numStudents = 6;
    Engine::Ref<DrawingActivityIntro> _artChestCinematic;
    Engine::Weak<Physicals::Stork> _stork;
    Engine::Ref<Tech::FMOD::FMODEvent> _incorrectSound, _correctSound, _storkCross, _storkTick,
        _storkCheckWork, _storkCheckWorkIncorrect, _storkDisappointed, _storkQuestion, _storkAnswer;
    Engine::Ref<Tech::Flow::Coroutine> _viewing;
    bool _controllerPushed = false;
};

} // namespace Client::Activities::Drawing
