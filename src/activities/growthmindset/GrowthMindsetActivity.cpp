/*
 * Plays one part of a film as a timeline in its own scene. The constructor picks the scene from
 * the activity data; LoadAllContent then builds the beat and finds the director in the loaded
 * scene, and RunActivityInternal lets the beat prepare the scene before it starts the director and
 * waits for the end. The beats reach the film's characters through their navigation agents, to
 * give them shadows, switch the agents off or adjust a single character. Suspend and Resume leave
 * the director alone until loading has finished.
 */
#include "activities/growthmindset/GrowthMindsetActivity.h"

#include "app/services/Layers.h"
#include "assets/Activities.h"
#include "world/actors/ActorComponents.h"
#include "world/actors/Shadow.h"
#include "world/timeline/GraphExtensions.h"
#include "world/timeline/TimelineExtensions.h"

#include "framework/engine/SceneNodeExtensions.h"
#include "framework/scene/PhysicalGeneric.h"

#include "engine/core/Errors.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/timeline/PlayableDirector.h"

namespace Client::Activities::GrowthMindset {

namespace {
constexpr int FilmLayer = static_cast<int>(Client::Layers::N2DActivities);
using Scenes = Client::Assets::Activities::GMVideos::ThePowerOfYet;
} // namespace

// The constructor looks its part up with at, which throws for a part without an entry. A new part
// therefore needs a scene here as well as a factory in _beatMap.
const std::map<GMAnimationType, Tech::Vexel::Assets::AssetKey>& GrowthMindsetActivity::SceneMap() {
    static const std::map<GMAnimationType, Tech::Vexel::Assets::AssetKey> scenes = {
        {GMAnimationType::ThePowerOfYetPart1, Tech::Vexel::Assets::AssetKey(Scenes::ThePowerOfYetPart1)},
        {GMAnimationType::ThePowerOfYetPart2, Tech::Vexel::Assets::AssetKey(Scenes::ThePowerOfYetPart2)},
    };
    return scenes;
}

GrowthMindsetActivity::GrowthMindsetActivity(const ActivityBlueprint& blueprint) : Base(blueprint) {
    // This check has to come before the next lines, which read the data to choose the scene.
    if (!ActivityData)
        throw Engine::InvalidArgumentError(
            "The growth-mindset film plays from its activity data, and none was given");
    _animationType = ActivityData->AnimationType;
    // Only a factory is stored at this point. The beat itself has to wait for the scene, because
    // its constructor searches the scene for agents.
    auto powerOfYet = [](GrowthMindsetActivity& activity) -> Engine::Ref<GrowthMindsetBeat> {
        return Engine::New<PowerOfYetBeat>(activity);
    };
    _beatMap = {{GMAnimationType::ThePowerOfYetPart1, powerOfYet},
                {GMAnimationType::ThePowerOfYetPart2, powerOfYet}};
    LoadScene(SceneMap().at(_animationType));
}

GrowthMindsetActivity::~GrowthMindsetActivity() = default;

Engine::PlayableDirector* GrowthMindsetActivity::Director() const {
    return ActivityScene ? ActivityScene->Director.Get() : nullptr;
}

Tech::Flow::Routine GrowthMindsetActivity::LoadAllContent() {
    // The film's characters are the world's, also in the classroom edition, which has no world.
    Physicals::RegisterActorComponents();
    co_yield Base::LoadAllContent();
    // Without a ready scene no beat or director is set up and _loading is not cleared here.
    if (!ActivityScene || !ActivityScene->IsSceneReady())
        co_return;
    if (auto factory = _beatMap.find(_animationType); factory != _beatMap.end())
        _beat = factory->second(*this);
    // The first director found drives the film. If the scene has none, the reference stays empty
    // and the run later ends without a Playing phase.
    auto directors = ActivityScene->GetAllObjectsOfTypeInScene<Engine::PlayableDirector>();
    ActivityScene->Director = directors.empty() ? Engine::Weak<Engine::PlayableDirector>()
                                                : Engine::Weak<Engine::PlayableDirector>(directors.front());
    if (_beat)
        co_yield _beat->InternalLoad();
    // The timeline's sound events are loaded ahead, before _loading is cleared and so before
    // Suspend or Resume can touch the director.
    if (auto* director = Director())
        co_yield Timeline::TimelineExtensions::PreLoadFmodEvents(
            Engine::Weak<Engine::PlayableDirector>(director), Engine::Weak<Tech::Flow::Transient>(this));
    _loading = false;
}

// The beat's changes come first, so the film's first frame already shows them. Without a director
// the routine ends after the base run and sets no phase.
Tech::Flow::Routine GrowthMindsetActivity::RunActivityInternal() {
    if (_beat)
        co_yield _beat->PrepareScene();
    co_yield Base::RunActivityInternal();
    auto* director = Director();
    if (!director)
        co_return;
    _phase = Phase::Playing;
    director->Resume();
    // The director is looked up again on each pass, because the scene or its director may go while
    // the film plays and a kept pointer would then dangle.
    while (!Timeline::PlayableGraphExtensions::IsComplete(Director()))
        co_yield nullptr;
    _phase = Phase::Finished;
}

// The base class is suspended in either case; only the pause of the director is skipped while
// loading.
void GrowthMindsetActivity::Suspend() {
    Base::Suspend();
    if (_loading)
        return;
    if (auto* director = Director())
        director->Pause();
}

void GrowthMindsetActivity::Resume() {
    Base::Resume();
    if (_loading)
        return;
    if (auto* director = Director())
        director->Resume();
}

// Collects the scene's agents once, when the beat is made, so agents added later are not in
// AllActors. Without a scene the list stays empty.
GrowthMindsetBeat::GrowthMindsetBeat(GrowthMindsetActivity& activity) : TypedActivityBeat(activity) {
    if (activity.ActivityScene)
        for (auto* agent : activity.ActivityScene->GetAllObjectsOfTypeInScene<Engine::NavMeshAgent>())
            AllActors.emplace_back(agent);
}

void GrowthMindsetBeat::OnConstructed() {
    TypedActivityBeat::OnConstructed();
    // One of the two wishes is enough to go on. A beat that wants shadows but not disabled agents
    // still gets each agent wrapped and shadowed, and the agents stay enabled.
    if (!AutoAddShadowsToAgents() && !AutoDisableAgents())
        return;
    auto* activity = TypedActivity.Get();
    if (!activity)
        return;
    for (auto& actor : AllActors) {
        auto* agent = actor.Get();
        // An agent may have gone since the list was made, so each reference is checked before use.
        if (!agent)
            continue;
        auto physical = Engine::New<Tech::Vexel::PhysicalGeneric>(agent->Owner(), *activity, true);
        // The shadow arrives through a callback, so its layer can only be set there. The film
        // layer is applied to its whole subtree, and a shadow without a scene node is passed over.
        if (AutoAddShadowsToAgents())
            Physicals::Shadow::CreateWhenReady(
                *physical, Physicals::Shadow::Anchor::Feet, [](Physicals::Shadow& shadow) {
                    if (shadow.HasSceneNode())
                        Tech::Vexel::SceneNodeExtensions::SetLayerRecursively(shadow.SceneNode(), FilmLayer);
                });
        if (AutoDisableAgents())
            agent->SetEnabled(false);
    }
}

// Finds the squirrel among the collected agents by the name of its object and stops at the first
// match. A scene without her is left as it is.
Tech::Flow::Routine PowerOfYetBeat::PrepareScene() {
    co_yield GrowthMindsetBeat::PrepareScene();
    for (auto& actor : AllActors) {
        auto* agent = actor.Get();
        if (!agent || agent->Owner().Name() != SquirrelName)
            continue;
        auto& squirrel = agent->Owner();
        // There are no light probes to leave out: the squirrel's own materials alone light her.
        for (auto* renderer : squirrel.GetComponentsInChildren<Engine::Renderer>(true))
            if (auto material = renderer->GetMaterial())
                material->SetFloat("_LightProbeInfluence", 0.0f);
        // Puts her at the origin of her parent, whatever place the scene gave her, before the
        // director starts.
        squirrel.GetTransform().SetLocalPosition(glm::vec3(0.0f));
        break;
    }
}

} // namespace Client::Activities::GrowthMindset
