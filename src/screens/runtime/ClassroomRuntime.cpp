#include "screens/runtime/ClassroomRuntime.h"

#include "screens/runtime/RuntimeInstance.h"

#include "activities/ActivityManager.h"
#include "app/startup/SplashScreen.h"
#include "learning/CourseProgression.h"
#include "learning/Progression.h"
#include "learning/RegisteredResult.h"

#include "framework/flow/Flow.h"

namespace Client::Screens::Runtime {

ClassroomRuntime::ClassroomRuntime() { RuntimeInstance::SetRuntime(*this); }

void ClassroomRuntime::CreatePhysicals() {
    if (!TeacherPlatform)
        _logo = Engine::New<Client::App::LogoPhysical>(*this);
}

Tech::Flow::Routine ClassroomRuntime::LoadAllContent() {
    if (!Activities::ActivityManager::IsInitialised())
        Activities::ActivityManager::Initialize();
    // The class's results go to its history, not to a learning record of this device, and a
    // classroom has no levels to clear.
    using namespace GameWorld::Progression::Core;
    auto learning = Engine::New<ProgressionAdaptiveLearning>(
        CourseList{},
        Engine::New<GameWorld::Learning::Core::Services::Results::DummyAdaptiveLearningDataStore>(), nullptr);
    GameWorld::Core::Progression::Initialize(learning, Engine::New<DummyCourseProgression>());
    co_yield BaseLoading();
    if (TeacherPlatform) {
        auto platform = TeacherPlatform();
        co_yield platform->Loading;
        platform->DependsOn(this);
    }
}

void ClassroomRuntime::InstantiatePhysicals() {
    // The point the classroom camera looks at.
    NewSceneNode("_cameraTarget");
    if (_logo && !_logo->IsInstatiated())
        _logo->Instantiate(glm::vec3(0, 0.4f, 0));
}

Tech::Flow::Routine ClassroomRuntime::Destroy(bool) { co_return; }

} // namespace Client::Screens::Runtime
