#include "screens/runtime/ClassroomRuntime.h"

#include "screens/runtime/RuntimeInstance.h"

#include "activities/ActivityManager.h"
#include "app/startup/LogoPhysical.h"
#include "learning/CourseProgression.h"
#include "learning/Progression.h"
#include "learning/RegisteredResult.h"
#include "learning/RuntimeCurriculumFilterReader.h"
#include "learning/client/GeneralAdaptiveLearning.h"
#include "teacher/curriculum/CollectionManager.h"
#include "world/actors/KidCustomizer.h"
#include "world/actors/Shadow.h"
#include "world/cameras/GameCamera.h"

#include "framework/flow/Flow.h"
#include "framework/scene/GameCanvas.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Screens::Runtime {

ClassroomRuntime::ClassroomRuntime() { RuntimeInstance::SetRuntime(*this); }

void ClassroomRuntime::CreatePhysicals() {
    // The children of the class's games cast shadows cloned from this one.
    Physicals::Shadow::Initialize(*this);
    if (!TeacherMainScreen::Get().Exists())
        _logo = Engine::New<Client::App::LogoPhysical>(*this);
}

Tech::Flow::Routine ClassroomRuntime::LoadAllContent() {
    co_yield Character::StudentCustomizer::Initialize(*this);
    if (!Activities::ActivityManager::IsInitialised())
        Activities::ActivityManager::Initialize();
    // The class's results go to its history, not to a learning record of this device, and a
    // classroom has no levels to clear.
    using namespace GameWorld::Progression::Core;
    auto filter = ClientProgression::RuntimeCurriculumFilterReader().ReadAsync();
    co_yield filter;
    // The teacher's lessons draw on the whole loaded curriculum, in its own order; the store
    // that takes no results ends with the runtime, so a sign-out leaves none behind.
    auto learning = Engine::New<ClientProgression::GeneralAdaptiveLearning>(
        Engine::Ref<Orvane::Curriculum::Data::DocumentLinkCollection>(
            &Client::Teacher::CollectionManager::CurriculumObjects()),
        SetDependant(
            Engine::New<GameWorld::Learning::Core::Services::Results::DummyAdaptiveLearningDataStore>()),
        filter->Value());
    GameWorld::Core::Progression::Initialize(learning, Engine::New<DummyCourseProgression>());
    co_yield BaseLoading();
    if (auto platform = TeacherMainScreen::Get().Create()) {
        co_yield platform->Loading;
        platform->DependsOn(this);
    }
}

void ClassroomRuntime::InstantiatePhysicals() {
    // The classroom's camera looks at a point of its own.
    auto& target = NewSceneNode("_cameraTarget");
    if (Tech::Vexel::GameCanvas::MainCamera())
        Engine::New<Physicals::GameCamera>(*this, &target.GetTransform());
    if (_logo && !_logo->IsInstatiated())
        _logo->Instantiate(glm::vec3(0, 0.4f, 0));
}

Tech::Flow::Routine ClassroomRuntime::Destroy(bool) { co_return; }

} // namespace Client::Screens::Runtime
