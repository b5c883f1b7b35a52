#pragma once

#include "activities/ActivityRounds.h"
#include "activities/ActivitySequence.h"
#include "activities/activities2d/ActivityMainLoop2D.h"
#include "activities/common/DigitalActivitiesUtil.h"
#include "activities/digital/ReadyScreen.h"

#include "framework/assets/AssetKey.h"

#include <string>
#include <utility>

namespace Client::Activities::DigitalActivities::Common {

/// The base of the 2D and quiz games played in rounds. It loads the game's scene and content,
/// lays the game out once the scene has loaded, and plays the round loop of ActivityRounds:
/// the game's ready screen (a `ReadyScreen` of the game's own template, titled with the game's
/// title), the rounds until play is over, `Complete()`, the game's end, and in the classroom the
/// offer of another go. Quit at any frame, a step still loading or waiting ends with the scene.
///
/// A game declares its title (`GameTitle`), its ready screen's template and its plan (rounds, lives, a time
/// limit), and writes the steps it has: `LoadRoundContent` (the scene is there), `LayOut`,
/// `BeginPlay`, `PlayRound`, `AfterRound`, `EndPlay` and `DebriefMessage`.
template <class TActivityScene, class TAssetLoader = DummyAssetLoader, class TActivityData = ActivityData>
class RoundGame : public Activities2D::ActivityMainLoop2D<TActivityScene, TAssetLoader, TActivityData>,
                  public ActivityRounds {
    using Base = Activities2D::ActivityMainLoop2D<TActivityScene, TAssetLoader, TActivityData>;

public:
    using Base::Base;

    /// The ready screen; made with the loop's objects, shown once the run is not refused. None
    /// for a game without one.
    UIs::ReadyScreen* ReadyPrompt() const noexcept { return _ready.Get(); }
    /// The game's title in the interface language: its ready screen's and its bar's.
    virtual std::string GameTitle() const = 0;
    /// Whether the scene is there to play on: not when loading was cut off or the game quit.
    bool SceneReady() const {
        return this->ActivityScene && !this->ActivityScene->IsDeleted() &&
               this->ActivityScene->IsSceneReady();
    }

protected:
    /// The template of the game's ready screen; an empty key for a game without one, whose play
    /// begins as soon as it has loaded.
    virtual Tech::Vexel::Assets::AssetKey ReadyTemplate() const = 0;
    /// The game's content, loaded once the scene has: not called when it did not load.
    virtual Tech::Flow::Routine LoadRoundContent() { co_return; }
    /// Lays the game out on the loaded scene, before the ready screen.
    virtual void LayOut() {}
    /// The message of the offer of another go; none by default.
    virtual std::string DebriefMessage() const { return {}; }
    /// Whether the run marks the main loop running, as the 2D games' base routine does; a game
    /// that skips that routine leaves the common overlay's mode to itself.
    virtual bool MarksRunning() const { return true; }

    void CreatePhysicals() override {
        Base::CreatePhysicals();
        if (auto key = ReadyTemplate(); !(key == Tech::Vexel::Assets::AssetKey()))
            _ready = Engine::New<UIs::ReadyScreen>(*this, std::move(key));
    }
    Tech::Flow::Routine LoadAllContent() final {
        co_yield Base::LoadAllContent();
        if (!SceneReady())
            co_return;
        co_yield LoadRoundContent();
    }
    void PostLoad() final {
        Base::PostLoad();
        if (SceneReady())
            LayOut();
    }
    Tech::Flow::Routine RunActivityInternal() final {
        if (MarksRunning())
            co_yield Base::RunActivityInternal();
        if (!SceneReady()) {
            SetPhase(RoundPhase::Ended);
            co_return;
        }
        co_yield PlayRounds(*this);
    }

    /// The common overlay stays away while the ready screen is up.
    Tech::Flow::Routine ShowReady() override {
        if (!_ready)
            co_return;
        _ready->Show(GameTitle(), this->ActivitySequence.Get());
        co_yield _ready;
    }
    bool OffersDebrief() const override {
        return Activities::Common::DigitalActivitiesUtil::OffersPracticeAgain();
    }
    Tech::Flow::Routine Debrief() override {
        co_yield Activities::Common::DigitalActivitiesUtil::PracticeAgainPrompt(this->ActivitySequence.Lock(),
                                                                                DebriefMessage(), true, true);
    }

private:
    Engine::Ref<UIs::ReadyScreen> _ready;
};

} // namespace Client::Activities::DigitalActivities::Common
