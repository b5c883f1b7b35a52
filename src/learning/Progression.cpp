/*
 * Keeps one installed root that joins an adaptive learning model to a course progression. The
 * first Initialize builds both from courses, a store and a filter set, then passes them to the
 * second, which installs the root and sets the progression going. From then on a state change in
 * the progression gives the model a new level lock. GetInstance works only between an Initialize
 * and a Reset.
 */
#include "learning/Progression.h"

namespace GameWorld::Core {

using GameWorld::Progression::Core::ICourseProgression;
using GameWorld::Progression::Core::LevelLockFilter;
using GameWorld::Progression::Core::ProgressionAdaptiveLearning;

namespace {
Engine::Ref<Progression>& Installed() {
    static Engine::Ref<Progression> instance;
    return instance;
}
} // namespace

Progression::Progression(Engine::Ref<Learning::Core::IAdaptiveLearning> adaptiveLearning,
                         Engine::Ref<ICourseProgression> courseProgression)
    : _adaptiveLearning(std::move(adaptiveLearning)), _courseProgression(std::move(courseProgression)),
      _quests(Engine::New<Quests::Core::QuestManager>()) {
    _stateChanged = _courseProgression->OnStateChanged.Add([this] { CourseProgressionStateChanged(); });
}

void Progression::Initialize(CourseList courses,
                             Engine::Ref<Learning::Core::IAdaptiveLearningDataStore> store,
                             std::shared_ptr<const Learning::Core::CurriculumFilterHashSet> set) {
    // The courses are not moved here because the next statement still needs them.
    auto model = Engine::New<ProgressionAdaptiveLearning>(courses, std::move(store), std::move(set));
    auto progression = Engine::New<GameWorld::Progression::Core::CourseProgression>(
        std::move(courses), model->GetMasteryChecker(), model->LearningElements);
    Initialize(std::move(model), std::move(progression));
}

void Progression::Initialize(Engine::Ref<Learning::Core::IAdaptiveLearning> adaptiveLearning,
                             Engine::Ref<ICourseProgression> courseProgression) {
    auto root = Engine::New<Progression>(std::move(adaptiveLearning), std::move(courseProgression));
    // The handler captures a bare this, so the outgoing root is unsubscribed while the installed
    // reference still holds it.
    if (auto& old = Installed())
        old->_courseProgression->OnStateChanged.Remove(old->_stateChanged);
    // Installation has to come before Start and Next: a state change raised during either runs the
    // handler, which finds the root through GetInstance and would throw if none were installed.
    Installed() = root;
    root->_courseProgression->Start();
    root->_courseProgression->Next();
}

Progression& Progression::GetInstance() {
    if (!Installed())
        throw Engine::InvalidOperationError(
            "The GameWorldProgression instance has not been initalized, please do so!");
    return *Installed();
}

bool Progression::IsInitialised() noexcept { return static_cast<bool>(Installed()); }

void Progression::Reset() { Installed() = {}; }

void Progression::CourseProgressionStateChanged() {
    // The lock follows the installed root, as the progression may be shared by an older one.
    auto& root = GetInstance();
    root._adaptiveLearning->SetInternalFilter(Engine::New<LevelLockFilter>(*root._courseProgression));
}

} // namespace GameWorld::Core
