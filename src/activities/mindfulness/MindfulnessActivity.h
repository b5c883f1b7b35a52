#pragma once

#include "activities/GameConfiguration.h"
#include "activities/activities2d/ActivityMainLoop2D.h"

#include <boost/describe/enum.hpp>

#include <memory>

namespace Engine {
class PlayableDirector;
}
namespace Client::Layouts::Activities::Mindfulness::MindfulnessScene {
class MindfulnessSceneLayout;
}
namespace Client::Physicals {
class ModelTextureAnimator;
class StudentOutfitHandler;
} // namespace Client::Physicals

namespace Client::Activities::Mindfulness {

/// Mindful breathing is played with nothing of the curriculum: the learning model's choice and a
/// lesson's entry give it the same empty data.
class MindfulnessActivityData : public ActivityData {
public:
    using ElementList = Entities::ActivityLauncher::TypedActivityConfiguration<
        Orvane::Curriculum::Data::Objects::CurriculumWord>::ElementList;
    MindfulnessActivityData() = default;
    explicit MindfulnessActivityData(const ElementList&) {}
};

/// The garden where the kid breathes: the kid, its buttons and the timeline that guides it.
class MindfulnessScene : public Activities2D::ActivityScene2D {
public:
    using Layout = Layouts::Activities::Mindfulness::MindfulnessScene::MindfulnessSceneLayout;

    MindfulnessScene();
    ~MindfulnessScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// A scene of models: each frame starts from the sky, with a fresh depth buffer.
    Engine::CameraClearFlags ViewClearFlags() const override { return Engine::CameraClearFlags::SolidColor; }
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

/// A guided breathing exercise: a randomly dressed kid in the garden breathes in and out to the
/// spoken guide of the scene's timeline, its mouth following the timeline. The run ends when the
/// timeline has played; nothing is scored.
class MindfulnessActivity
    : public Activities2D::ActivityMainLoop2D<MindfulnessScene, DummyAssetLoader, MindfulnessActivityData> {
    using Base =
        Activities2D::ActivityMainLoop2D<MindfulnessScene, DummyAssetLoader, MindfulnessActivityData>;

public:
    enum class Phase { Loading, Breathing, Finished };
    BOOST_DESCRIBE_NESTED_ENUM(Phase, Loading, Breathing, Finished)

    explicit MindfulnessActivity(const ActivityBlueprint& blueprint);
    ~MindfulnessActivity() override;

    Phase CurrentPhase() const noexcept { return _phase; }
    Engine::PlayableDirector* Timeline() const;
    Physicals::StudentOutfitHandler* Kid() const { return _kid.Get(); }

    /// The exercise's calm music, which silences the world's while it plays.
    std::optional<Engine::EnumKey> BackgroundMusicKey() const override;
    /// After the base's: pauses the timeline when it plays and remembers so; nothing while loading.
    void Suspend() override;
    /// After the base's: plays the timeline on only when Suspend paused it.
    void Resume() override;
    using Base::Suspend;
    /// The mouth follows the timeline once the kid is dressed.
    void Step() override;

protected:
    Tech::Flow::Routine LoadAllContent() override;
    void PostLoad() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    Engine::Ref<Physicals::StudentOutfitHandler> _kid;
    Engine::Ref<Physicals::ModelTextureAnimator> _mouthAnimator;
    bool _loading = true;
    bool _wasPlaying = false;
    Phase _phase = Phase::Loading;
};

/// Mindful breathing as the registry knows it: it asks the learning model for nothing.
struct MindfulnessGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::MindfulBreathing;
    static constexpr int32_t MinimumLearningElements = 0;
    using MainLoop = MindfulnessActivity;
    using Data = MindfulnessActivityData;
    /// A lesson's entry gives it no data source.
    using LessonData = ActivityData;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
};

} // namespace Client::Activities::Mindfulness
