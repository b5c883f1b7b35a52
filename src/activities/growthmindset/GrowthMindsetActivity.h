#pragma once

#include "activities/ActivityBeat.h"
#include "activities/activities2d/ActivityMainLoop2D.h"
#include "activities/growthmindset/GMAnimationActivityData.h"

#include <boost/describe/enum.hpp>

#include <functional>
#include <map>
#include <vector>

namespace Engine {
class NavMeshAgent;
class PlayableDirector;
} // namespace Engine

namespace Client::Activities::GrowthMindset {

class GrowthMindsetActivity;
class GrowthMindsetBeat;

/// The film's place: the scene of the part being played, named by the activity. Its director
/// is the first timeline director among the scene's objects.
class GrowthMindsetActivityScene : public Activities2D::ActivityScene2D {
public:
    /// A film of models: each frame starts from the sky, with a fresh depth buffer.
    Engine::CameraClearFlags ViewClearFlags() const override { return Engine::CameraClearFlags::SolidColor; }

    Engine::Weak<Engine::PlayableDirector> Director;
};

/// Plays one part of the growth-mindset film: loads the part's scene, readies its characters
/// (shadows at their feet, their walking switched off so that the timeline alone moves them),
/// plays the scene's timeline to its end and finishes. Nothing is scored.
class GrowthMindsetActivity
    : public Activities2D::ActivityMainLoop2D<GrowthMindsetActivityScene, DummyAssetLoader,
                                              GMAnimationActivityData> {
    using Base = Activities2D::ActivityMainLoop2D<GrowthMindsetActivityScene, DummyAssetLoader,
                                                  GMAnimationActivityData>;

public:
    enum class Phase { Loading, Playing, Finished };
    BOOST_DESCRIBE_NESTED_ENUM(Phase, Loading, Playing, Finished)

    using BeatFactory = std::function<Engine::Ref<GrowthMindsetBeat>(GrowthMindsetActivity&)>;

    explicit GrowthMindsetActivity(const ActivityBlueprint& blueprint);
    ~GrowthMindsetActivity() override;

    GMAnimationType AnimationType() const noexcept { return _animationType; }
    Phase CurrentPhase() const noexcept { return _phase; }
    /// The part's director; none before the scene has loaded or once it is gone.
    Engine::PlayableDirector* Director() const;
    GrowthMindsetBeat* Beat() const { return _beat.Get(); }
    /// The scene asset of each part.
    static const std::map<GMAnimationType, Tech::Vexel::Assets::AssetKey>& SceneMap();

    /// After the base's: the director stands still and plays on again; nothing while loading.
    void Suspend() override;
    void Resume() override;
    using Base::Suspend;

protected:
    Tech::Flow::Routine LoadAllContent() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    GMAnimationType _animationType;
    std::map<GMAnimationType, BeatFactory> _beatMap;
    Engine::Ref<GrowthMindsetBeat> _beat;
    bool _loading = true;
    Phase _phase = Phase::Loading;
};

/// What a part does with its scene before the timeline plays. Made once the scene has loaded:
/// every character with a navigation agent is wrapped, given a shadow at its feet and stands
/// still, unless the part says otherwise.
class GrowthMindsetBeat : public TypedActivityBeat<GrowthMindsetActivity> {
public:
    explicit GrowthMindsetBeat(GrowthMindsetActivity& activity);

    std::vector<Engine::Weak<Engine::NavMeshAgent>> AllActors;

    virtual bool AutoAddShadowsToAgents() const { return true; }
    virtual bool AutoDisableAgents() const { return true; }
    virtual Tech::Flow::Routine InternalLoad() { co_return; }
    virtual Tech::Flow::Routine PrepareScene() { co_return; }

protected:
    void OnConstructed() override;
};

/// Both parts of the power of yet: the squirrel stands where her place puts her and is lit by
/// her own materials alone.
class PowerOfYetBeat : public GrowthMindsetBeat {
public:
    using GrowthMindsetBeat::GrowthMindsetBeat;
    static constexpr const char* SquirrelName = "Squirrel";

    Tech::Flow::Routine PrepareScene() override;
};

} // namespace Client::Activities::GrowthMindset
