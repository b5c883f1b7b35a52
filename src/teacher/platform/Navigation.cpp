#include "teacher/platform/Navigation.h"

#include "teacher/platform/TeacherPlatform.h"

#include "layouts/TeacherPlatformScene.h"

#include "app/widgets/TabControl.h"
#include "app/widgets/TeacherDashboardText.h"
#include "services/accounts/ClassroomService.h"
#include "services/accounts/Fernwick.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"

namespace Client::Teacher::Platform {

using Tech::Flow::Routine;

TeacherPlatformSection::TeacherPlatformSection(TeacherPlatform& platform, Engine::SceneObject& panel,
                                               std::string name)
    : Transient(std::move(name)), _platform(&platform), _panel(&panel) {}

Engine::SceneObject& TeacherPlatformSection::Panel() const {
    auto* panel = _panel.Get();
    if (!panel)
        throw Engine::InvalidOperationError("The section " + Name + " has lost its panel");
    return *panel;
}

TeacherPlatform& TeacherPlatformSection::Platform() const { return *_platform.Lock(); }

Engine::Ref<Tech::Flow::Transient>
TeacherPlatformSection::Show(Engine::Ref<NavigationPackage> package,
                             Engine::Ref<Tech::Flow::Transient> completed) {
    if (_showRoutine && !_showRoutine->IsDeleted())
        return _showRoutine;
    _showRoutine = NewCoroutine(&TeacherPlatformSection::RunShow, this, std::move(package));
    if (completed && !completed->IsDeleted())
        completed->DependsOn(_showRoutine);
    return _showRoutine;
}

Routine TeacherPlatformSection::RunShow(Engine::Ref<NavigationPackage> package) {
    co_yield nullptr;
    Panel().SetActive(true);
    _showing = true;
    co_yield ShowInternal(std::move(package));
}

void TeacherPlatformSection::Hide() {
    if (_showRoutine && !_showRoutine->IsDeleted())
        _showRoutine->Delete();
    _showing = false;
    if (auto* panel = _panel.Get())
        panel->SetActive(false);
}

TeacherPlatformNavigation::TeacherPlatformNavigation(TeacherPlatform& platform)
    : Transient("TeacherPlatformNavigation"), _platform(&platform) {
    // The account's brand decides whether the teacher may choose between blended and digital
    // lessons; without the choice, lessons are blended.
    auto* service = Tech::Fernwick::Fernwick::ClassroomService();
    auto has = [service](const char* flag) {
        return service && service->ProductFlags && service->ProductFlags->HasFlag(flag);
    };
    if (!has("Levels"))
        AllowCurriculumSelection = false;
    else if (has("Phonics"))
        AllowCurriculumSelection = true;
    else
        AllowCurriculumSelection = has("Topics");
    if (!AllowCurriculumSelection)
        platform.SetCurriculumChoice(CurriculumChoice::Blended);
}

void TeacherPlatformNavigation::Add(Section section, Engine::Ref<TeacherPlatformSection> object) {
    object->DependsOn(this);
    _sections.emplace_back(section, std::move(object));
}

TeacherPlatformSection* TeacherPlatformNavigation::GetSection(Section section) const {
    for (const auto& [key, object] : _sections)
        if (key == section)
            return object.Get();
    return nullptr;
}

bool TeacherPlatformNavigation::NavigateTo(Engine::Ref<NavigationPackage> package,
                                           bool shouldClearBreadCrumbs, bool shouldAddToBreadCrumb) {
    if (IsNavigating() || !package)
        return false;
    _navigating = NewCoroutine(&TeacherPlatformNavigation::Navigate, this, std::move(package),
                               shouldClearBreadCrumbs, shouldAddToBreadCrumb, std::optional<size_t>());
    return true;
}

void TeacherPlatformNavigation::GoToStep(size_t index) {
    if (index >= Trail.size() || IsNavigating())
        return;
    _navigating = NewCoroutine(&TeacherPlatformNavigation::Navigate, this, Trail[index], false, false,
                               std::optional<size_t>(index + 1));
}

void TeacherPlatformNavigation::GoBack() {
    if (Trail.size() >= 2)
        GoToStep(Trail.size() - 2);
}

void TeacherPlatformNavigation::ReloadCurrent() {
    if (!Trail.empty())
        GoToStep(Trail.size() - 1);
}

Routine TeacherPlatformNavigation::Navigate(Engine::Ref<NavigationPackage> package, bool clear, bool add,
                                            std::optional<size_t> keepSteps) {
    auto& platform = *_platform.Lock();
    auto* section = GetSection(package->Section);
    if (!section)
        throw Engine::InvalidOperationError("No section shows " + package->BreadCrumbName);
    // Nothing takes input until the new section has shown.
    auto shown = Engine::New<Tech::Flow::Transient>("navigation completed");
    shown->DependsOn(this);
    platform.BlockAllInput(shown);
    for (const auto& [key, object] : _sections)
        if (object.Get() != section && object->IsShowing())
            object->Hide();
    if (clear)
        Trail.clear();
    if (keepSteps && *keepSteps < Trail.size())
        Trail.resize(*keepSteps);
    // Lesson play never enters the trail: its end goes back to the newest step.
    if (add && package->Section != Section::PlayLessons)
        Trail.push_back(package);
    co_yield section->Show(package, nullptr);
    CurrentSection = package->Section;
    if (auto& layout = platform.SceneLayout) {
        if (auto* crumbs = layout->BreadCrumbLinks.Get())
            crumbs->Owner().SetActive(section->ShouldDisplayBreadCrumbs(*package));
        RefreshBreadCrumbs(*package);
        auto* tabs = package->Section == Section::Settings ? layout->SettingsTabControl.Get()
                                                           : layout->SelwickLessonsTabControl.Get();
        if (package->Section != Section::PlayLessons) {
            if (auto* other = package->Section == Section::Settings ? layout->SelwickLessonsTabControl.Get()
                                                                    : layout->SettingsTabControl.Get())
                other->ToggleVisuals(false);
            if (tabs)
                tabs->ToggleVisuals(true);
        }
    }
    Navigated.Raise(
        (package->Section == Section::PlayLessons ? "Classroom/PlayLesson/" : "Classroom/Navigate/") +
        package->AnalyticsName);
    shown->Delete();
}

std::string TeacherPlatformNavigation::BreadCrumbText() const {
    std::string text;
    for (size_t i = 0; i < Trail.size(); ++i) {
        if (i)
            text += "  >  ";
        if (i + 1 == Trail.size())
            text += Trail[i]->BreadCrumbName;
        else
            text += "<link=\"" + std::to_string(i) + "\"><u>" + Trail[i]->BreadCrumbName + "</u></link>";
    }
    return text;
}

void TeacherPlatformNavigation::RefreshBreadCrumbs(const NavigationPackage&) {
    auto& platform = *_platform.Lock();
    if (auto* crumbs = platform.SceneLayout ? platform.SceneLayout->BreadCrumbLinks.Get() : nullptr)
        crumbs->SetText(BreadCrumbText());
}

} // namespace Client::Teacher::Platform
