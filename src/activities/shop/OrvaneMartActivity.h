#pragma once

#include "activities/common/ActivityMainLoopCustomArea.h"
#include "activities/shop/OrvaneMartActivityData.h"
#include "activities/shop/OrvaneMartAreas.h"
#include "activities/shop/OrvaneMartAssetLoader.h"
#include "activities/shop/OrvaneMartLevel.h"
#include "activities/shop/StoreSightLines.h"

#include <boost/describe/enum.hpp>

#include <optional>
#include <vector>

namespace Client::Physicals {
class Player;
}

namespace Engine {
class AnimatorController;
class SceneObject;
} // namespace Engine

namespace Tech::Vexel {
class PhysicalGeneric;
}

namespace Client::Activities::OrvaneMart {

class BasketManager;
class IntroPhase;
class ItemTracker;
class LevelGenerator;
class OrvaneMartEssentials;
class OrvaneMartIntroFade;
class OrvaneMartOutfitOverride;
class OrvaneMartSettings;
class PlayTimer;
class PlayingPhase;
class SessionScores;

namespace NPCs {
class Customer;
class NPCDirector;
} // namespace NPCs

/// The shop game: the child is taken into a store built anew for the shift, walks it by
/// tapping, and the shift runs for its play time; the game ends a little after time is up.
/// The shop gives no stickers, sets no result and is never marked completed.
class OrvaneMartActivity
    : public Common::ActivityMainLoopCustomArea<OrvaneMartAssetLoader, OrvaneMartActivityData> {
public:
    static constexpr const char* LogPrefix = "#OrvaneMartActivity#[OrvaneMartActivity]";

    /// Where the shift is in its run, in order; none is skipped and none repeats.
    enum class Phase : int32_t { Loading = 0, Startup = 1, Intro = 2, Setup = 3, Playing = 4, Finished = 5 };
    BOOST_DESCRIBE_NESTED_ENUM(Phase, Loading, Startup, Intro, Setup, Playing, Finished)

    explicit OrvaneMartActivity(const ActivityBlueprint& blueprint);
    ~OrvaneMartActivity() override;

    bool AllowStickerRewards() const override { return false; }
    /// The store's view from high over the door, following the child.
    Engine::Ref<EditorWorldData::RuntimeObjectCamera> GetStartCameraData() const override;
    /// The child walks the store by tapping, as in the world.
    void HandleInput() override;
    Tech::Flow::Routine Cleanup() override;
    /// The iris that opens only once the store is built and the camera confined over it.
    Engine::Ref<Areas::Transitions::Transition> CreateEnterTransition(Tech::Vexel::Scope& scope) override;
    Engine::Ref<Areas::Transitions::Transition> CreateRestartTransition(Tech::Vexel::Scope& scope) override;
    /// The run's iris, which it opens; none before one is made or once it is gone.
    OrvaneMartIntroFade* IntroTransition() const noexcept;

    /// The shop's place; none when the executor chose a place of another kind.
    const OrvaneMartAreaDetail* AreaDetail() const;
    Phase CurrentPhase() const noexcept { return _phase; }
    PlayTimer& Timer() const { return *_playTimer; }
    SessionScores& Scores() const { return *_sessionScores; }
    LevelGenerator& Generator() const { return *_levelGenerator; }
    /// Every piece of the store built for this run, its shell's door, till and entryway too.
    std::vector<Engine::SceneObject*> StorePieces() const;
    ItemTracker& Items() const { return *_itemTracker; }
    NPCs::NPCDirector& Director() const { return *_npcDirector; }
    OrvaneMartEssentials& Essentials() const { return *_essentials; }
    /// The uniform over the child once it is on; none before and after the shift.
    Tech::Vexel::PhysicalGeneric* Uniform() const;
    /// The intro while it runs; none before and after.
    IntroPhase* Intro() const;
    /// The playing phase while it runs; none before and after.
    PlayingPhase* Playing() const { return _playingPhase.Get(); }
    /// The play's distinct item words, in the order first met.
    const std::vector<ItemWordRef>& Words() const noexcept { return _words; }
    /// The words (places in `Words`) of each challenge's items, repeats kept.
    const std::vector<std::vector<size_t>>& ChallengeWords() const noexcept { return _challengeWords; }
    std::optional<size_t> WordIndex(const ItemWordRef& word) const;
    Engine::Ref<GameWorld::Learning::Assets::WordAssets> WordAssetsOf(size_t word) const;
    /// Registers one answer to a challenge against the scenario; nothing without a scenario.
    void RegisterAnswer(bool correct);
    /// A close-up on the customer who speaks, or the store view with none.
    void SwitchToDialogueCamera(NPCs::Customer* customer);
    /// Whether the run is being left or has ended: nothing new starts then.
    bool Quitting() const;
    /// Where this run's customers go in its store.
    OrvaneMartLevel& Level() noexcept { return _level; }
    /// The loaded settings; none before they are.
    const Engine::Ref<OrvaneMartSettings>& Settings() const noexcept { return _settings; }

    /// A play time in minutes that replaces the default for the shifts that start after it is
    /// set (the driver's short shifts), kept across runs; none for the default.
    static std::optional<float>& PlayTimeOverride();

protected:
    Tech::Flow::Routine LoadAllContent() override;
    Tech::Flow::Routine RunActivityInternal() override;
    /// A restarted run takes over the iris the old run made for the restart.
    Tech::Flow::Routine TransplantInternal(Engine::Ref<ActivityMainLoop> oldMainLoop) override;

private:
    Tech::Flow::Routine StartupRoutine();
    Tech::Flow::Routine IntroRoutine();
    Tech::Flow::Routine PlayingRoutine();
    /// The child jumps, and half a second later is in the shop's uniform.
    void OutfitChange();
    void PutOnUniform();
    void IndexWords();
    /// Lets this run's iris open, whether the run reached its store or was left before; an
    /// iris made for a later run waits for that run's store.
    void OpenIntroTransition();
    /// Frame by frame while the close-up holds the customer, hides the store's pieces that stand
    /// between the camera and the two who talk; they come back with the store's view.
    Tech::Flow::Routine KeepTalkersInSight(Engine::Weak<NPCs::Customer> customer);
    void EndCloseUp();

    Phase _phase = Phase::Loading;
    /// The iris this run made, and opens once its store is built.
    Engine::Weak<OrvaneMartIntroFade> _introFade;
    OrvaneMartLevel _level;
    Engine::Ref<OrvaneMartOutfitOverride> _outfitOverride;
    Engine::Ref<SessionScores> _sessionScores;
    Engine::Ref<PlayTimer> _playTimer;
    Engine::Ref<LevelGenerator> _levelGenerator;
    Engine::Ref<OrvaneMartSettings> _settings;
    std::vector<ItemWordRef> _words;
    std::vector<std::vector<size_t>> _challengeWords;
    Engine::Ref<ItemTracker> _itemTracker;
    Engine::Ref<BasketManager> _basketManager;
    Engine::Ref<NPCs::NPCDirector> _npcDirector;
    Engine::Ref<PlayingPhase> _playingPhase;
    Engine::Ref<IntroPhase> _introPhase;
    Engine::Ref<Engine::AnimatorController> _shopController;
    Engine::Ref<Tech::Vexel::PhysicalGeneric> _orvaneMartUniform;
    Engine::Ref<OrvaneMartEssentials> _essentials;
    Engine::Ref<Tech::Flow::Transient> _outfitChangeTimer;
    Engine::Ref<Tech::Flow::Transient> _closeUp;
    StoreSightLines _sightLines;
    bool _timeUp = false;
    bool _pushedController = false;
    bool _uniformOn = false;
};

} // namespace Client::Activities::OrvaneMart
