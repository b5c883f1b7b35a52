/*
 * Moves a teacher between the panels of the main screen and keeps the trail of steps taken.
 * NavigateTo checks the request and starts the Navigate routine, which blocks input, hides the
 * other sections, marks the tab, waits for the section's Show, and then updates the trail and
 * raises Navigated. The trail holds the same packages it was given and goes back by passing one of
 * them to NavigateTo again, with neither clearing nor adding. Sections must be registered with Add
 * before they can be reached, and the busy state held in _navigating keeps navigations from
 * overlapping.
 */
#include "teacher/platform/Navigation.h"

#include "teacher/platform/TeacherPlatform.h"

#include "layouts/TeacherPlatformScene.h"

#include "app/text/FontColour.h"
#include "app/widgets/CurriculumBranding.h"
#include "app/widgets/TabControl.h"
#include "app/widgets/TeacherDashboardText.h"
#include "app/widgets/TextClickHandler.h"
#include "services/accounts/ClassroomService.h"
#include "services/accounts/Fernwick.h"
#include "teacher/curriculum/CollectionManager.h"

#include "framework/engine/Extensions.h"
#include "framework/general/StringUtility.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

#include <fmt/format.h>

namespace Client::Teacher::Platform {

using Tech::Flow::Routine;

TeacherPlatformSection::TeacherPlatformSection(TeacherPlatform& platform, Engine::SceneObject& panel,
                                               std::string name)
    : Transient(std::move(name)), _platform(&platform), _panel(&panel) {}

// Throws once the panel is gone, since a show can't go on without it. Hide reads the weak
// reference itself instead, so hiding a section whose panel is lost does nothing to the panel and
// doesn't throw.
Engine::SceneObject& TeacherPlatformSection::Panel() const {
    auto* panel = _panel.Get();
    if (!panel)
        throw Engine::InvalidOperationError("The section " + Name + " has lost its panel");
    return *panel;
}

TeacherPlatform& TeacherPlatformSection::Platform() const { return *_platform.Lock(); }

// The routine is kept in _showRoutine for two reasons: a second call during a show finds it and
// starts no other, and Hide can end it midway.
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
    // Suspends once before the panel is touched, so a caller can't count on IsShowing() right
    // after Show returns. A Hide that comes in this gap ends the routine with the panel still
    // inactive.
    co_yield nullptr;
    Panel().SetActive(true);
    // Set before ShowInternal has run, so _showing means that the panel is up, not that its
    // content is ready. A section hidden halfway through its loading is thus still found by the
    // navigation's hide loop.
    _showing = true;
    co_yield ShowInternal(std::move(package));
}

// The running show is ended before the panel is switched off; left alive, it could still activate
// the panel and set _showing after the section was hidden.
void TeacherPlatformSection::Hide() {
    if (_showRoutine && !_showRoutine->IsDeleted())
        _showRoutine->Delete();
    _showing = false;
    if (auto* panel = _panel.Get())
        panel->SetActive(false);
}

std::string_view SectionName(Section section) {
    // Without a default case, compilers that check switches over enums can warn when a new section
    // has no name here. The return below then serves only values outside the enum.
    switch (section) {
    case Section::LevelSelect: return "LevelSelect";
    case Section::LevelLessonSelect: return "LevelLessonSelect";
    case Section::PlayLessons: return "PlayLessons";
    case Section::Settings: return "Settings";
    case Section::AdminSection: return "AdminSection";
    case Section::LibraryCategories: return "LibraryCategories";
    case Section::Library: return "Library";
    case Section::InspectClass: return "InspectClass";
    case Section::ClassStudents: return "ClassStudents";
    }
    return "Unknown";
}

void NavigationPackage::OverrideBreadCrumbsName(std::string name) {
    if (name.empty()) {
        _overrideBreadCrumbName = "Unknown";
        return;
    }
    // A name shows on the trail's one line.
    for (std::string_view newline : {"\r\n", "\n"})
        for (size_t at = name.find(newline); at != std::string::npos; at = name.find(newline, at + 1))
            name.replace(at, newline.size(), " ");
    _overrideBreadCrumbName = std::move(name);
}

TeacherPlatformNavigation::TeacherPlatformNavigation(TeacherPlatform& platform)
    : Transient("TeacherPlatformNavigation"), _platform(&platform) {
    // With no label in the scene BreadCrumbs stays null, which is why each use of it in this class
    // is checked first.
    if (platform.SceneLayout)
        if (auto* label = platform.SceneLayout->BreadCrumbLinks.Get()) {
            BreadCrumbs = Engine::New<TeacherPlatformBreadCrumbs>(*this, *label);
            BreadCrumbs->DependsOn(this);
        }
    if (platform.SceneLayout)
        if (auto* icon = platform.SceneLayout->LoadingIcon.Get())
            icon->SetActive(false);
    // The account's brand decides whether the teacher may choose between blended and digital
    // lessons; without the choice, lessons are blended.
    using Client::UiExtensions::CurriculumBranding;
    // Without levels there is no choice; with levels and phonics there is; with levels but no
    // phonics, topics decide. Only the refusal changes the platform's choice; when choosing is
    // allowed, the current one is left as it is.
    if (!CurriculumBranding::HasLevels())
        AllowCurriculumSelection = false;
    else if (CurriculumBranding::HasPhonics())
        AllowCurriculumSelection = true;
    else
        AllowCurriculumSelection = CurriculumBranding::HasTopics();
    if (!AllowCurriculumSelection)
        platform.SetCurriculumChoice(CurriculumChoice::Blended);
    // The curriculum of a new teaching culture shows at once in the current step.
    Client::Teacher::CollectionManager::OnTeachingCultureContentLoaded().Add(
        this, &TeacherPlatformNavigation::ReloadCurrentBreadcrumbs);
    // The event belongs to CollectionManager, not to this object, so the subscription is taken
    // back with the same object and method that were added.
    Deleted.Add(this, [](Tech::Flow::Transient& self) {
        Client::Teacher::CollectionManager::OnTeachingCultureContentLoaded().Remove(
            static_cast<TeacherPlatformNavigation*>(&self),
            &TeacherPlatformNavigation::ReloadCurrentBreadcrumbs);
    });
}

TeacherPlatform* TeacherPlatformNavigation::Platform() const { return _platform.Get(); }

// The section is made to depend on the navigation and so goes with it. Each key should be added
// once: GetSection returns the first match, so a second section under the same key would never be
// a destination.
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

// False has three causes: no package, no section under its key, or a navigation already running.
// Only in the last is navigationCompleted tied to anything, so a caller waiting on it should look
// at the result too.
bool TeacherPlatformNavigation::NavigateTo(Engine::Ref<NavigationPackage> package,
                                           bool shouldClearBreadCrumbs, bool shouldAddToBreadCrumb,
                                           Engine::Ref<Tech::Flow::Transient> navigationCompleted) {
    if (!package)
        return false;
    if (!GetSection(package->Section)) {
        Engine::Diagnostics::Report(Engine::Severity::Error, "TeacherPlatformNavigation",
                                    "NavigateTo was provided with no destination section");
        return false;
    }
    const bool alive = navigationCompleted && !navigationCompleted->IsDeleted();
    if (IsNavigating()) {
        // One navigation at a time: the caller hears when the running one ends.
        if (alive)
            navigationCompleted->DependsOn(_navigating);
        return false;
    }
    // This handle is what IsNavigating() tests. A completion object that is already deleted is
    // replaced by an empty one, so Navigate only has to test for null.
    _navigating = NewCoroutine(&TeacherPlatformNavigation::Navigate, this, std::move(package),
                               shouldClearBreadCrumbs, shouldAddToBreadCrumb,
                               alive ? navigationCompleted : Engine::Ref<Tech::Flow::Transient>());
    return true;
}

void TeacherPlatformNavigation::GoBack() {
    if (BreadCrumbs)
        BreadCrumbs->GoBack();
}

void TeacherPlatformNavigation::ReloadCurrentBreadcrumbs() {
    if (BreadCrumbs)
        BreadCrumbs->ReloadCurrent({});
}

Routine TeacherPlatformNavigation::Navigate(Engine::Ref<NavigationPackage> package, bool clear, bool add,
                                            Engine::Ref<Tech::Flow::Transient> completed) {
    auto& platform = *_platform.Lock();
    // Not null here: NavigateTo looked the key up before starting the routine, and sections are
    // only ever added.
    auto* section = GetSection(package->Section);
    // Nothing takes input until the new section has shown.
    auto shown = Engine::New<Tech::Flow::Transient>("navigation completed");
    shown->DependsOn(this);
    if (completed)
        completed->DependsOn(shown);
    platform.BlockAllInput(shown);
    if (BreadCrumbs)
        BreadCrumbs->SetVisible(section->ShouldDisplayBreadCrumbs(*package));
    // Compares objects, not keys, so one section registered under two keys isn't hidden when it is
    // itself the destination. Reloading the current step likewise leaves its panel up while it is
    // shown again.
    for (const auto& [key, object] : _sections)
        if (object.Get() != section && object->IsShowing())
            object->Hide();
    // Lesson play leaves the tabs as they were. Settings, the library pair and the class pair each
    // have their own tab; the remaining sections, such as LevelSelect, fall to the last one.
    if (auto& layout = platform.SceneLayout; layout && package->Section != Section::PlayLessons) {
        const bool library =
            package->Section == Section::Library || package->Section == Section::LibraryCategories;
        const bool classPage =
            package->Section == Section::InspectClass || package->Section == Section::ClassStudents;
        auto* marked = package->Section == Section::Settings ? layout->SettingsTabControl.Get()
                       : library                             ? layout->LibraryTabControl.Get()
                       : classPage                           ? layout->MyClassesTabControl.Get()
                                                             : layout->SelwickLessonsTabControl.Get();
        for (auto* tab : {layout->SettingsTabControl.Get(), layout->LibraryTabControl.Get(),
                          layout->SelwickLessonsTabControl.Get(), layout->MyClassesTabControl.Get()})
            if (tab && tab != marked)
                tab->ToggleVisuals(false);
        if (marked)
            marked->ToggleVisuals(true);
    }
    auto* loadingIcon = platform.SceneLayout ? platform.SceneLayout->LoadingIcon.Get() : nullptr;
    if (loadingIcon) {
        loadingIcon->SetActive(true);
        loadingIcon->SetAsLastSibling();
    }
    if (platform.TextResizer)
        platform.TextResizer->AutosizeGroup();
    // No completion object is handed on, because `shown` must outlast the show routine until the
    // loading icon is off. Its deletion below is what releases the input and tells the caller.
    co_yield section->Show(package, nullptr);
    if (loadingIcon)
        loadingIcon->SetActive(false);
    shown->Delete();
    // The step completes: the trail and analytics follow what has shown.
    if (BreadCrumbs && clear)
        BreadCrumbs->Clear();
    if (package->Section == Section::PlayLessons) {
        // Lesson play never enters the trail: its end goes back to the newest step.
        Navigated.Raise("Classroom/PlayLesson/" + package->AnalyticsName);
    } else if (add) {
        // The step is added before the event is sent, since the event's text is built from the
        // trail and would otherwise lack the newest name. Steps shown without adding, as on a
        // reload or a tap on a link, raise no event.
        if (BreadCrumbs)
            BreadCrumbs->Add(package);
        SendNavigationAnalytics();
    }
    // Set last, so while Navigated is being raised both still describe the previous destination.
    // The routine hasn't ended then either, so a NavigateTo made from a handler is refused.
    CurrentNavigationPackage = package;
    CurrentSection = package->Section;
}

// Steps with the analytics names "Courses" and "Level 1" give "Classroom/Navigate/Courses/Level1".
// With no trail, or an empty one, the bare prefix is returned.
std::string TeacherPlatformNavigation::NavigationAnalyticsEvent() const {
    std::string event = "Classroom/Navigate/";
    if (!BreadCrumbs)
        return event;
    const auto& history = BreadCrumbs->History();
    for (size_t i = 0; i < history.size(); ++i)
        event += (i ? "/" : "") + Tech::General::StringUtility::RemoveWhiteSpace(history[i]->AnalyticsName);
    return event;
}

void TeacherPlatformNavigation::SendNavigationAnalytics() { Navigated.Raise(NavigationAnalyticsEvent()); }

// ---------------------------------------------------------------------------------------------
// The trail

TeacherPlatformBreadCrumbs::TeacherPlatformBreadCrumbs(
    TeacherPlatformNavigation& navigation, Client::UiExtensions::TeacherDashboardText& breadCrumbText)
    : Transient("TeacherPlatformBreadCrumbs"), _navigation(&navigation), _breadCrumbText(&breadCrumbText) {
    auto& owner = breadCrumbText.Owner();
    auto* handler = owner.GetComponent<Client::UiExtensions::TextClickHandler>();
    if (!handler)
        handler = &owner.AddComponent<Client::UiExtensions::TextClickHandler>();
    _breadCrumbClickHandler = handler;
    // The steps' names come from the curriculum: a tap only goes back to its step.
    handler->OpensWebLinks = false;
    handler->OnLinkClicked.Add(this, &TeacherPlatformBreadCrumbs::BreadCrumbClicked);
    // The trail is one line; the oldest steps give way when it does not fit.
    breadCrumbText.SetRichText(true);
    breadCrumbText.SetWordWrap(false);
}

void TeacherPlatformBreadCrumbs::SetVisible(bool visible) {
    _visible = visible;
    if (auto* label = _breadCrumbText.Get()) {
        label->Owner().SetActive(visible);
        // The band the trail stands on goes with it.
        if (auto* holder = label->Owner().Parent())
            if (auto* band = holder->GetComponent<Engine::UI::Image>())
                band->SetEnabled(visible);
    }
}

void TeacherPlatformBreadCrumbs::Add(Engine::Ref<NavigationPackage> package) {
    _history.push_back(std::move(package));
    RefreshBreadCrumbLinks();
}

void TeacherPlatformBreadCrumbs::Clear() {
    _history.clear();
    RefreshBreadCrumbLinks();
}

// The busy test must come before the trail is shortened: NavigateTo would refuse, and the trail
// would have lost a step that is still on screen.
void TeacherPlatformBreadCrumbs::GoBack() {
    auto* navigation = _navigation.Get();
    if (!navigation || navigation->IsNavigating())
        return;
    // From A, B, C the last is dropped and B is shown again. B is already on the trail, so adding
    // it would double it; and as Navigate then leaves the trail alone, the label has to be
    // refreshed here.
    if (_history.size() >= 2) {
        _history.pop_back();
        navigation->NavigateTo(_history.back(), false, false);
        RefreshBreadCrumbLinks();
        return;
    }
    if (!_history.empty())
        _history.pop_back();
    // Clearing and adding leaves the default step alone on the trail once it has shown; those two
    // calls also refresh the label.
    if (auto* platform = navigation->Platform())
        navigation->NavigateTo(platform->DefaultNavigationPackage(), true, true);
}

void TeacherPlatformBreadCrumbs::ReloadCurrent(Engine::Ref<Tech::Flow::Transient> navigationCompleted) {
    auto* navigation = _navigation.Get();
    if (!navigation || _history.empty())
        return;
    navigation->NavigateTo(_history.back(), false, false, std::move(navigationCompleted));
}

void TeacherPlatformBreadCrumbs::BreadCrumbClicked(int linkIndex) {
    auto* navigation = _navigation.Get();
    // A link beyond the trail, or a tap while a step is on its way, changes nothing.
    if (!navigation || navigation->IsNavigating() || linkIndex < 0 ||
        static_cast<size_t>(linkIndex) >= _history.size())
        return;
    // The range check above means this only ever shortens the trail. A tap on link 1 of four steps
    // keeps steps 0 and 1 and shows step 1.
    _history.resize(static_cast<size_t>(linkIndex) + 1);
    navigation->NavigateTo(_history.back(), false, false);
    RefreshBreadCrumbLinks();
}

std::vector<std::string> TeacherPlatformBreadCrumbs::Links() const {
    using Client::TeacherPlatform::TeacherPlatformColours;
    const auto current =
        Tech::Vexel::Extensions::ToHexString(TeacherPlatformColours::GetColor("BreadCrumbCurrent"));
    const auto previous =
        Tech::Vexel::Extensions::ToHexString(TeacherPlatformColours::GetColor("BreadCrumbPrevious"));
    std::vector<std::string> links;
    // Two steps in the same section carry the same link identifier, so it can't tell them apart;
    // taps are resolved by position, and the links must stay in the trail's order.
    for (size_t i = 0; i < _history.size(); ++i) {
        const auto& step = *_history[i];
        const bool newest = i + 1 == _history.size();
        // Every step but the newest ends in the arrow to the next.
        links.push_back(fmt::format(" <color={2}><link=\"{0}\">{1}</link>{3}</color>",
                                    SectionName(step.Section), step.BreadCrumbName(),
                                    newest ? current : previous, newest ? "" : " >"));
    }
    return links;
}

std::string TeacherPlatformBreadCrumbs::FrontEllipsis() const {
    const auto previous = Tech::Vexel::Extensions::ToHexString(
        Client::TeacherPlatform::TeacherPlatformColours::GetColor("BreadCrumbPrevious"));
    return fmt::format(" <color={0}>{1}</color>", previous, LeadingEllipsisText);
}

void TeacherPlatformBreadCrumbs::RefreshBreadCrumbLinks() {
    auto* navigation = _navigation.Get();
    auto* platform = navigation ? navigation->Platform() : nullptr;
    auto* handler = _breadCrumbClickHandler.Get();
    if (!platform || platform->IsDeleted() || !handler)
        return;
    // An empty trail resets the label at once, without the timer. Clear followed by Add therefore
    // resets first and sets the new links after the delay.
    if (_history.empty()) {
        handler->ResetLink();
        return;
    }
    // Several refreshes in a row each rebuild the label from the trail as it is when their
    // timer ends; the last one wins.
    auto timer = Engine::New<Tech::Flow::Timer>(RefreshDelayMS, false, "breadcrumb refresh");
    timer->DependsOn(this);
    // Deleted is also raised when the timer goes because the trail itself does, hence the weak
    // reference and the IsDeleted test before the label is touched.
    timer->Deleted.Add(this, [self = Engine::Weak<TeacherPlatformBreadCrumbs>(this)](Tech::Flow::Transient&) {
        if (auto* crumbs = self.Get(); crumbs && !crumbs->IsDeleted())
            crumbs->ApplyLinks();
    });
}

void TeacherPlatformBreadCrumbs::ApplyLinks() {
    auto* handler = _breadCrumbClickHandler.Get();
    if (!handler)
        return;
    // Tested again because the trail may have been emptied while the timer ran.
    if (_history.empty())
        handler->ResetLink();
    else
        handler->SetLink(Links(), FrontEllipsis());
}

} // namespace Client::Teacher::Platform
