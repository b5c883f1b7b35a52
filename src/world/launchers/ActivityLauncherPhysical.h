#pragma once

#include "world/actors/Interactable.h"
#include "world/data/RuntimeObjects.h"

#include "activities/ActivityConfiguration.h"
#include "activities/ActivityData.h"
#include "activities/ActivityVariationExecutor.h"

#include "app/services/Overlay.h"

#include <functional>

namespace Client::Activities {
class ActivitySequence;
}

namespace Client::Areas {
class Area;
}

namespace Client::Screens::Common {
class YesNoPrompt;
}

namespace Client::Physicals {

class ActivityLauncherSequence;

/// A thing of the world that starts a learning activity when the child has walked up to it and
/// tapped it: a sign, a rod, an easel. It offers the activity at once, after a yes/no question,
/// or through the start-up timeline of a scene object it is bound to, and asks for the
/// microphone first when the activity needs it.
class ActivityLauncherPhysical
    : public Tech::Vexel::CloneableWrapper<ActivityLauncherPhysical, Interactable> {
public:
    using LauncherData = EditorWorldData::RuntimeObjects::RuntimeObjectActivityLauncher;
    using Configuration = Entities::ActivityLauncher::ActivityConfiguration;
    using Registrar = GameWorld::Learning::Core::Services::LearningElementResultRegistrar;

    ActivityLauncherPhysical(Tech::Vexel::Scope& scope, Engine::Ref<LauncherData> data);
    ActivityLauncherPhysical(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope,
                             Engine::Ref<LauncherData> data);

    Engine::Ref<LauncherData> ActivityLauncherRuntimeObject;
    Engine::Ref<Configuration> ActivityConfig;
    Engine::Ref<Activities::ActivityVariationExecutor> ActivityVariationExecutor;
    Engine::Ref<ActivityLauncherSequence> Sequence;

    /// Bound to the data's scene object when its reference resolves, else made from the data's
    /// template in `scope`.
    static Engine::Ref<ActivityLauncherPhysical>
    Create(Tech::Vexel::Scope& scope, Engine::Ref<LauncherData> data,
           Engine::Ref<Configuration> configuration, Engine::Ref<Activities::ActivityData> activityData,
           Engine::Ref<Activities::ActivityVariationExecutor> executor, Engine::Ref<Registrar> registrar);

    /// Raised with each run a launcher starts, before it is asked to start.
    static Engine::Event<Activities::ActivitySequence&>& ActivityLaunched();
    /// The object in the world that started a run, for as long as the run lasts; none for a
    /// run started otherwise. A game may take it as its prop (the world's storybook).
    static Engine::SceneObject* LaunchingSceneNode(const Activities::ActivitySequence& sequence);
    /// Makes a run whose launching object is `sceneNode`: its game sees the object from the
    /// moment the run makes it.
    static Engine::Ref<Activities::ActivitySequence>
    LaunchFrom(Engine::SceneObject& sceneNode,
               const std::function<Engine::Ref<Activities::ActivitySequence>()>& make);

    const Engine::Ref<Activities::ActivityData>& ActivityData() const noexcept { return _activityData; }
    const Engine::Ref<Registrar>& LearningElementTracker() const noexcept { return _learningElementTracker; }

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    glm::vec3 InteractionPoint() const override;
    float InteractRange() const override;
    void Interact(Actor& actor) override;

    bool IsKindOf(std::type_index type) const override {
        return type == std::type_index(typeid(ActivityLauncherPhysical)) || Interactable::IsKindOf(type);
    }

protected:
    void PostInstantiate() override;

private:
    void StartActivity();
    void RestoreCommonUI() const;
    void OnAreaExited(Areas::Area& area);

    Engine::Ref<Activities::ActivityData> _activityData;
    Engine::Ref<Registrar> _learningElementTracker;
    std::optional<OverlayMode> _displayModeBeforeOffer;
    /// The plain question this launcher asked, while it is open.
    Engine::Weak<Screens::Common::YesNoPrompt> _offer;
};

} // namespace Client::Physicals
