/*
 * Fills the pages of the teacher's screen: courses and levels, a level's lessons, the library, the
 * selected class and the settings. A page is drawn by its ShowInternal, which takes a
 * NavigationPackage saying what to show; the card pages and the class page first delete what they
 * made last time, then clone new cards or rows from master objects found through the platform.
 * Tapping a course, level or category builds the next package and hands it to the platform's
 * Navigation, which is how one page leads to another. Lessons, activities and pupil sign-ins open
 * through their own starter, panel or popup instead. Click handlers that go back to the platform
 * hold it weakly and check that it still lives.
 */
#include "teacher/platform/Sections.h"

#include "teacher/platform/Notifications.h"
#include "teacher/platform/Popups.h"
#include "teacher/platform/TeacherPlatform.h"

#include "assets/Screens.h"
#include "layouts/TeacherPlatformClassDetail.h"
#include "layouts/TeacherPlatformClassesAndSettings.h"
#include "layouts/TeacherPlatformLessons.h"
#include "localisation/Strings.h"

#include "app/localisation/LanguageExtensions.h"
#include "app/localisation/LocalisationManager.h"
#include "app/widgets/AgeGroupExtension.h"
#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"
#include "learning/assets/CurriculumAssetLoaders.h"
#include "screens/common/CultureDisplayButton.h"
#include "screens/popups/GenericPopup.h"
#include "services/accounts/ClassroomService.h"
#include "services/accounts/Fernwick.h"
#include "teacher/curriculum/CollectionManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <fmt/format.h>

#include <chrono>

namespace Client::Teacher::Platform {

using Tech::Flow::Routine;

Engine::Ref<GameWorld::Learning::Assets::IconLoader>
ShowCurriculumIcon(Tech::Vexel::Scope& scope, Engine::UI::Image& image,
                   const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumIcon>& icon) {
    using GameWorld::Learning::Assets::CurriculumAssetMap;
    // The order of the checks matters: the ID is read after the icon is known to exist, and the
    // map is asked for it after it is known to be initialised. An empty result means that no load
    // was started and the image was left alone.
    if (!icon || !CurriculumAssetMap::Initialized() || !CurriculumAssetMap::ContainsId(icon->ID))
        return {};
    auto loader = Engine::New<GameWorld::Learning::Assets::IconLoader>(&scope);
    auto loaded = loader->LoadAssets(icon);
    // The load reports its end through Deleted, which may come after the image has gone, so the
    // image is held weakly. The sprite is set when the asset is available and really has one;
    // otherwise the picture already on the image stays.
    loaded->Deleted.Add([target = Engine::Weak<Engine::UI::Image>(&image), loaded](Tech::Flow::Transient&) {
        auto* shown = target.Get();
        if (shown && loaded->Available() && loaded->Value() && loaded->Value()->Sprite)
            shown->SetSprite(loaded->Value()->Sprite);
    });
    return loader;
}

LevelIcon::LevelIcon(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// Copies the base alone: a clone starts with no layout and no icon loader, and PostInstantiate
// then binds a layout to the clone's own scene node. Sharing the master's layout would make the
// clones write on the master's texts.
LevelIcon::LevelIcon(const LevelIcon& other) : CloneableWrapper(other) {}
// Defined here because the header only forward-declares the layout class, and unique_ptr needs the
// complete type to destroy it. The destructors of the other classes are here for the same reason.
LevelIcon::~LevelIcon() = default;

std::optional<Tech::Vexel::Assets::AssetKey> LevelIcon::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::TeacherPlatform::LevelLessonsSection::LevelIcon);
}

// Must have run before Set, ShowIcon or SetPlanned, since they go through _layout without checking
// it. CardList::Add relies on CloneInstantiate having done this by the time it returns.
void LevelIcon::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
}

void LevelIcon::Set(const std::string& title, std::function<void()> onClick) {
    _layout->Title->SetText(title);
    _layout->Button->OnClick.Add(this, std::move(onClick));
}

// Keeps the loader in _icons so that it lives as long as the card. A second call replaces it, with
// an empty reference if the new icon cannot be loaded. A layout without a cover image is accepted
// and shows no picture.
void LevelIcon::ShowIcon(const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumIcon>& icon) {
    if (auto* cover = _layout->CoverImage.Get())
        _icons = ShowCurriculumIcon(GetScope(), *cover, icon);
}

// The badge is switched by whether there is a text, so passing nullopt hides a badge set earlier.
// The old text stays on the hidden badge and is overwritten the next time a day is given.
void LevelIcon::SetPlanned(const std::optional<std::string>& when) {
    if (auto* badge = _layout->PlannedSceneNode.Get())
        badge->SetActive(when.has_value());
    if (when)
        _layout->PlannedText->SetText(*when);
}

// A card may have been deleted already by other means while its reference is still held here,
// hence the check before Delete. Emptying the vector afterwards makes indexes start from 0 again
// for the next filling.
void CardList::Clear() {
    for (auto& card : _cards)
        if (!card->IsDeleted())
            card->Delete();
    _cards.clear();
}

// Clones one card and appends it, so At(i) gives the card of the i-th call since Clear;
// LessonSelectSection depends on that order. The card is put under its parent and named before its
// title, handler and picture are set.
void CardList::Add(Tech::Vexel::Scope& scope, Engine::SceneObject& parent, const std::string& name,
                   const std::string& title, std::function<void()> onClick,
                   const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumIcon>& icon) {
    auto* master = scope.FindMaster<LevelIcon>();
    // A screen without the master card cannot show any list, so this throws rather than leaving a
    // page silently empty. The title in the message tells which card was being made.
    if (!master)
        throw Engine::InvalidOperationError("The teacher's screen has no card to show " + title);
    auto card = master->CloneInstantiate<LevelIcon>();
    card->SetParentAndReset(parent);
    card->SetSceneNodeName(name);
    card->Set(title, std::move(onClick));
    card->ShowIcon(icon);
    _cards.push_back(card);
}

// Wraps Add with a handler that navigates. `next` is called at the tap and not here, so a package
// is made when it is needed, and a new one for each tap.
void CardList::AddStep(TeacherPlatform& platform, Engine::SceneObject& parent, const std::string& name,
                       const std::string& title, std::function<Engine::Ref<NavigationPackage>()> next,
                       const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumIcon>& icon) {
    Engine::Weak<TeacherPlatform> weak(&platform);
    Add(
        platform, parent, name, title,
        [weak, next = std::move(next)] {
            // The card can outlive the platform's usable life, so the platform must both still
            // exist and not be marked as deleted before Navigation is touched.
            auto* self = weak.Get();
            if (self && !self->IsDeleted())
                self->Navigation->NavigateTo(next(), false, true);
        },
        icon);
}

// ---------------------------------------------------------------------------------------------

LevelSelectSection::LevelSelectSection(TeacherPlatform& platform, Engine::SceneObject& panel)
    : TeacherPlatformSection(platform, panel, "LevelSelectSection"),
      _layout(std::make_unique<Layout>(panel)) {}
LevelSelectSection::~LevelSelectSection() = default;

// Serves two steps with one page. In CourseSelection mode it lists the package's courses;
// otherwise it lists the levels of the package's Course. With neither, the page stays empty,
// because the old cards are cleared before the choice is made.
Routine LevelSelectSection::ShowInternal(Engine::Ref<NavigationPackage> package) {
    auto& platform = Platform();
    auto& group = *_layout->IconGroupParent;
    _cards.Clear();
    if (package->LevelsSectionDisplayMode == LevelsSectionDisplayMode::CourseSelection) {
        int index = 0;
        for (const auto& course : package->Courses) {
            _cards.AddStep(
                platform, group, "Course-" + std::to_string(++index), course->DisplayName,
                [course] {
                    // A course leads back to this same section, in LevelSelection mode and with
                    // Course set, which sends the next ShowInternal into the other branch. The
                    // course is captured by value, so the handler does not depend on the package
                    // whose loop made it.
                    auto next = Engine::New<NavigationPackage>(Section::LevelSelect, course->DisplayName,
                                                               course->Name);
                    next->LevelsSectionDisplayMode = LevelsSectionDisplayMode::LevelSelection;
                    next->Course = course;
                    return next;
                },
                course->Icon);
        }
    } else if (package->Course) {
        int index = 0;
        for (const auto& level : package->Course->Levels) {
            _cards.AddStep(
                platform, group, "Level-" + std::to_string(++index), level->GetDisplayTitle(),
                [level] {
                    // A level leaves this section for LevelLessonSelect. Level must be set on the
                    // package, since LessonSelectSection shows no lessons without it.
                    auto next = Engine::New<NavigationPackage>(Section::LevelLessonSelect,
                                                               level->GetDisplayTitle(), level->Name);
                    next->Level = level;
                    return next;
                },
                level->CurriculumIcon);
        }
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------

LibrarySection::LibrarySection(TeacherPlatform& platform, Engine::SceneObject& panel, std::string name)
    : TeacherPlatformSection(platform, panel, std::move(name)), _layout(std::make_unique<Layout>(panel)) {}
LibrarySection::~LibrarySection() = default;

// Walks the loaded curriculum objects and keeps those that are libraries, joining their categories
// in the order met. Two libraries with 3 and 2 categories give a list of 5; nothing is sorted or
// merged. Before the CollectionManager is initialised the list is empty.
std::vector<Engine::Ref<CurriculumLibraryCategory>> LibrarySection::Categories() {
    std::vector<Engine::Ref<CurriculumLibraryCategory>> categories;
    if (!CollectionManager::IsInitialized())
        return categories;
    CollectionManager::CurriculumObjects().ForEach([&](const Engine::Ref<Data::ICurriculumDocument>& entry) {
        if (auto library = Engine::Cast<CurriculumLibraryData>(entry))
            categories.insert(categories.end(), library->Categories.begin(), library->Categories.end());
    });
    return categories;
}

// Shows one of two lists, chosen by whether the package has an ActivityCategory: the categories
// without one, that category's activities with one. A category card therefore leads to
// Section::Library again with the category filled in.
Routine LibrarySection::ShowInternal(Engine::Ref<NavigationPackage> package) {
    auto& platform = Platform();
    auto& group = *_layout->IconGroupParent;
    _cards.Clear();
    Engine::Weak<TeacherPlatform> weak(&platform);
    if (!package->ActivityCategory) {
        int index = 0;
        for (const auto& category : Categories()) {
            _cards.AddStep(
                platform, group, "Category-" + std::to_string(++index), category->DisplayName,
                [category] {
                    auto next = Engine::New<NavigationPackage>(Section::Library, category->DisplayName,
                                                               category->AnalyticsName);
                    next->ActivityCategory = category;
                    return next;
                },
                category->Icon);
        }
        // Leaving here is required: the code below reads ActivityCategory, which is null in this
        // branch.
        co_return;
    }
    int index = 0;
    for (const auto& activity : package->ActivityCategory->Activities) {
        // An activity is not a step of the trail, so it uses Add with its own handler instead of
        // AddStep; the information panel slides in and the list page stays the current one.
        _cards.Add(
            platform, group, "Entry-" + std::to_string(++index), activity->GetFormattedTitle(),
            [weak, activity] {
                auto* self = weak.Get();
                // A second tap while a panel is already open does nothing, so two panels are not
                // stacked by quick tapping.
                if (!self || self->IsDeleted() || ActivityInfoSlidingPanel::Current())
                    return;
                ActivityInfoSlidingPanel::Create(*self, activity);
            },
            activity->GetIcon());
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------

LessonSelectSection::LessonSelectSection(TeacherPlatform& platform, Engine::SceneObject& panel)
    : TeacherPlatformSection(platform, panel, "LessonSelectSection"),
      _layout(std::make_unique<Layout>(panel)) {}
LessonSelectSection::~LessonSelectSection() = default;

// Builds the level's heading and lesson cards, then marks the planned ones. _cards and _lessons
// are emptied together and grow together, one entry each per lesson, so that the same index means
// the same lesson in both; RefreshPlan pairs them by it.
Routine LessonSelectSection::ShowInternal(Engine::Ref<NavigationPackage> package) {
    auto& platform = Platform();
    _cards.Clear();
    _lessons.clear();
    if (!package->Level)
        co_return;
    _layout->Title->SetText(package->Level->GetDisplayTitle());
    // The loader goes into _headerIcon, a member, because it must be kept while the character
    // image is shown.
    if (auto* character = _layout->CharacterIcon.Get())
        _headerIcon = ShowCurriculumIcon(platform, *character, package->Level->CurriculumIcon);
    _layout->Description->SetText(package->Level->BookGuideSummary);
    Engine::Weak<TeacherPlatform> weak(&platform);
    int index = 0;
    for (const auto& lesson : package->Level->Lessons) {
        _cards.Add(
            platform, *_layout->IconGroup, "Lesson-" + std::to_string(++index), lesson->DisplayName,
            [weak, lesson] {
                if (auto* self = weak.Get(); self && !self->IsDeleted())
                    LessonStarter::Start(*self, lesson);
            },
            lesson->Icon);
        // Keep this in the same loop pass as the Add above; skipping a lesson in one list but not
        // in the other would put plan badges on the wrong cards.
        _lessons.push_back(lesson);
    }
    RefreshPlan();
    co_return;
}

// Looks through the first SoonCount entries of the ordered schedule and answers for the first one
// that holds this lesson, so a lesson planned twice shows its earlier place in that order. Without
// a scheduler or a current class the text is empty, which RefreshPlan takes as no badge.
std::string LessonSelectSection::PlannedText(const ClassroomLesson& lesson) const {
    auto* scheduler = Platform().LessonScheduler.get();
    if (!scheduler || !TeacherPlatform::CurrentClass())
        return {};
    const auto ordered = scheduler->GetOrderedSchedule();
    for (size_t i = 0; i < ordered.size() && i < LessonScheduler::SoonCount; ++i) {
        // Lessons are compared by address, so the schedule must refer to the same lesson object
        // that the card was made from; an equal copy would not match.
        if (ordered[i].Lesson.Get() != &lesson)
            continue;
        // The time of day is cut off before comparing, so a lesson planned for 15:00 still reads
        // as today's at 09:00 or 18:00. Today is taken from the local clock.
        const auto day = std::chrono::floor<std::chrono::days>(ordered[i].LessonDate);
        if (day == LessonScheduler::Today(LessonScheduler::LocalNow()))
            return Client::Strings::TeacherPlatform::PlannedToday();
        using Names = std::string (*)();
        // The order is fixed by the lookup below: c_encoding counts from 0 for Sunday to 6 for
        // Saturday. A Wednesday gives 3 and so names[3]. The table holds functions, so the day's
        // name is fetched when it is needed.
        static constexpr Names names[] = {Client::Strings::Reports::ParentReport::Sunday,
                                          Client::Strings::Reports::ParentReport::Monday,
                                          Client::Strings::Reports::ParentReport::Tuesday,
                                          Client::Strings::Reports::ParentReport::Wednesday,
                                          Client::Strings::Reports::ParentReport::Thursday,
                                          Client::Strings::Reports::ParentReport::Friday,
                                          Client::Strings::Reports::ParentReport::Saturday};
        const auto weekday = std::chrono::weekday(std::chrono::sys_days(day)).c_encoding();
        return Engine::Format(Client::Strings::TeacherPlatform::Planned(), names[weekday]());
    }
    return {};
}

// Can be run again on its own when the plan changes: it rewrites the badges of the cards that
// exist and makes no new ones. The loop stops at the shorter of the two lists, so it does nothing
// before a level has been shown.
void LessonSelectSection::RefreshPlan() {
    for (size_t i = 0; i < _lessons.size() && i < _cards.Size(); ++i) {
        auto text = PlannedText(*_lessons[i]);
        _cards.At(i).SetPlanned(text.empty() ? std::nullopt : std::optional<std::string>(text));
    }
}

// ---------------------------------------------------------------------------------------------

StudentRow::StudentRow(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// As with LevelIcon, the copy takes neither the layout nor the pupil; PostInstantiate gives the
// clone its layout and SetData its pupil.
StudentRow::StudentRow(const StudentRow& other) : CloneableWrapper(other) {}
StudentRow::~StudentRow() = default;

std::optional<Tech::Vexel::Assets::AssetKey> StudentRow::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::TeacherPlatform::InspectClass::StudentRow);
}

void StudentRow::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    // The handler reads _student when the button is pressed, so it can be connected here, before
    // SetData has given the row its pupil, and it follows a later SetData too.
    _layout->ConnectButton->OnClick.Add(this, [this] { ConnectPopup::Create(_student); });
}

std::string
StudentRow::LastPlayedText(const std::optional<Orvane::Wrenfold::API::Models::Shared::DateTime>& seen,
                           std::chrono::system_clock::time_point now) {
    if (!seen)
        return "-";
    using std::chrono::days;
    // Both times are cut to whole UTC days, so the wording follows the calendar and not the hours
    // passed: seen at 23:50 and asked at 00:10 the next day reads as yesterday after twenty
    // minutes.
    const auto day = std::chrono::floor<days>(seen->Utc);
    const auto today = std::chrono::floor<days>(now);
    if (day == today)
        return Client::Strings::InspectClass::History::When::Today();
    if (day == today - days(1))
        return Client::Strings::InspectClass::History::When::Yesterday();
    const std::chrono::year_month_day date(day);
    // Reached for days before yesterday, and also for a day after today, which is written out as a
    // date. Year, month and day are padded to four, two and two digits, so the ninth of March ends
    // in 03-09.
    return fmt::format("{:04}-{:02}-{:02}", int(date.year()), unsigned(date.month()), unsigned(date.day()));
}

// Needs the layout, so it must come after PostInstantiate. The last-played text is worked out once
// against the clock at this moment; it changes when SetData is called again.
void StudentRow::SetData(const Student& student) {
    _student = student;
    _layout->NameText->SetText(ConnectPopup::ShownName(student));
    _layout->LastConnectedText->SetText(LastPlayedText(student.LastSeenAt, Engine::Clock::UtcNow()));
}

// ---------------------------------------------------------------------------------------------

InspectClass::InspectClass(TeacherPlatform& platform, Engine::SceneObject& panel)
    : TeacherPlatformSection(platform, panel, "InspectClass"), _layout(std::make_unique<Layout>(panel)) {
    // This edition's page shows the class's pupils alone.
    for (auto* view : {_layout->LessonsView.Get(), _layout->HistoryView.Get(), _layout->ReportsView.Get(),
                       _layout->TeachersView.Get(), _layout->TabsHolder.Get()})
        view->SetActive(false);
    _layout->TabUnderline->Owner().SetActive(false);
    _layout->StudentsView->SetActive(true);
    _layout->ConnectButton->Owner().SetActive(false);
    _layout->StudentsButton->Owner().SetActive(false);
}

InspectClass::~InspectClass() = default;

// Reads the name back from the page's text, so it gives what the teacher sees, including the dash
// that stands for no selected class or a class without a name.
std::string InspectClass::ShownClassName() const { return _layout->ClassNameText->GetText(); }

// Ignores the package and reads the class selected in the classroom service at this moment. The
// old rows go first, so that the early exit without a class cannot leave another class's pupils on
// the page.
Routine InspectClass::ShowInternal(Engine::Ref<NavigationPackage>) {
    for (auto& row : _rows)
        if (!row->IsDeleted())
            row->Delete();
    _rows.clear();
    auto* service = Tech::Fernwick::Fernwick::ClassroomService();
    auto* store = service ? service->SelectedClass.Get() : nullptr;
    // Either no service or no selected class ends up here. The texts are overwritten because they
    // may still show the class of an earlier visit.
    if (!store) {
        _layout->ClassNameText->SetText("-");
        _layout->AgeGroupText->SetText("");
        _layout->StudentCountText->SetText("");
        co_return;
    }
    const auto& cls = store->Class();
    _layout->ClassNameText->SetText(cls.Name.value_or("-"));
    _layout->AgeGroupText->SetText(Client::Extensions::AgeGroupExtension::UserFriendlyString(cls.AgeGroup));
    const auto& pupils = store->Enrollment();
    // Joins the localised word for pupils with the number enrolled, so a class of 24 ends in (24)
    // and an empty class in (0).
    _layout->StudentCountText->SetText(
        fmt::format("{} ({})", Client::Strings::InspectClass::Tabs::Students(), pupils.size()));
    auto* master = Platform().FindMaster<StudentRow>();
    // Checked before the loop, so a screen without the master row throws even for a class with no
    // pupils.
    if (!master)
        throw Engine::InvalidOperationError("The class page has no row to show a pupil on");
    auto& holder = *_layout->StudentHolder;
    for (size_t i = 0; i < pupils.size(); ++i) {
        auto row = master->CloneInstantiate<StudentRow>();
        row->SetParentAndReset(holder);
        row->SetSceneNodeName("Student-" + std::to_string(i + 1));
        // Comes after CloneInstantiate, which has given the row its layout by now. The names above
        // count from 1, so pupils[0] is on Student-1.
        row->SetData(pupils[i]);
        _rows.push_back(row);
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------

SettingsSection::SettingsSection(TeacherPlatform& platform, Engine::SceneObject& panel)
    : TeacherPlatformSection(platform, panel, "SettingsSection"), _layout(std::make_unique<Layout>(panel)) {
    // Writes a localised text on a button's child named Label. A missing button, child or text
    // component is passed over and the layout's own text stays.
    auto label = [](Engine::UI::Button* button, const std::string& text) {
        if (!button)
            return;
        if (auto* shown = button->Owner().Find("Label"))
            if (auto* uiText = shown->GetComponent<Engine::UI::UIText>())
                uiText->SetText(text);
    };
    label(_layout->LogoutButton.Get(), Client::Strings::Options::LogOut());
    label(_layout->ExitButton.Get(), Client::Strings::Options::Exit());
    Engine::Weak<TeacherPlatform> weak(&platform);
    _layout->LogoutButton->OnClick.Add(this, [weak] {
        if (auto* self = weak.Get(); self && !self->IsDeleted())
            self->Logout();
    });
    _layout->ExitButton->OnClick.Add(this, [weak] {
        if (auto* self = weak.Get(); self && !self->IsDeleted())
            self->ExitApp();
    });
    // The help page opens in the system's browser when the machine's settings name one.
    label(_layout->SupportButton.Get(), Client::Strings::Options::Support());
    _layout->SupportButton->OnClick.Add(this, [weak] {
        if (auto* self = weak.Get(); self && !self->IsDeleted())
            self->OpenSupportPage();
    });
    // Decided once, when the section is made. With the support button hidden, the exit button is
    // moved to x = 0 and keeps its height.
    if (!TeacherPlatform::SupportUrl()) {
        _layout->SupportButton->Owner().SetActive(false);
        auto& exit = static_cast<Engine::UI::RectTransform&>(_layout->ExitButton->Owner().GetTransform());
        exit.SetAnchoredPosition({0, exit.AnchoredPosition().y});
    }
    _layout->WebsiteButton->Owner().SetActive(false);
    // Only a signed-in teacher has an account to delete.
    label(_layout->DeleteAccountButton.Get(), Client::Strings::Settings::DeleteAccount());
    _layout->DeleteAccountButton->OnClick.Add(this, [this] { AskToDeleteAccount(); });
    // Read once at construction; a change of the sign-in state does not reach this button until a
    // new section is made. DeleteAccount asks the same question again before it calls the service.
    _layout->DeleteAccountButtonSceneNode->SetActive(TeacherPlatform::SchoolClassesKnown());
    // The teacher's account, or what a guest has none for.
    _layout->AccountManagedButtonSceneNode->SetActive(true);
    _layout->AccountManagedButton->OnClick.Add(this, [] { AccountManagementPopup::Create(); });
    _layout->VersionText->Owner().SetActive(false);
    _layout->OrvaneText->Owner().SetActive(false);
}

SettingsSection::~SettingsSection() = default;

Routine SettingsSection::ShowInternal(Engine::Ref<NavigationPackage>) {
    auto& platform = Platform();
    // Who is signed in, or that a guest teaches and nothing reaches a class.
    std::string user = Client::Strings::Settings::GuestTeacher();
    // Account is checked on two levels, the holder and the value in it, before the double
    // dereference below. If either is missing, the guest text set above remains.
    if (auto* service = Tech::Fernwick::Fernwick::ClassroomService();
        service && service->Account && *service->Account) {
        const auto& account = **service->Account;
        // Name is used when UserName is not set at all. An empty result leaves the guest text in
        // place.
        if (auto name = account.UserName ? account.UserName : account.Name; name && !name->empty())
            user = Engine::Format(Client::Strings::Settings::SignedInAs(), *name);
    }
    _layout->UserIdText->SetText(user);
    // The button is made at the first showing and kept for later ones, so its Click handler is
    // connected once. If the screen has no master for it, the page works without a language button
    // and looks again next time.
    if (!_languageButton) {
        auto* master = platform.FindMaster<Client::Screens::Common::CultureDisplayButton>();
        if (master) {
            _languageButton = master->CloneInstantiate<Client::Screens::Common::CultureDisplayButton>();
            _languageButton->SetParentAndReset(_layout->LanguageDisplayButtonHolder->Owner());
            _languageButton->SetSceneNodeName("LanguageButton");
            _languageButton->Click.Add(this, [this] { ChooseLanguage(); });
        }
    }
    // Done at each showing, not just when the button is made, so that it follows the current
    // language.
    if (_languageButton)
        _languageButton->SetCulture(Client::Localisation::LocalisationManager::CurrentLanguage());
    co_return;
}

// Returns at once; the waiting is done in the DeleteAccount coroutine, which is given the popup as
// a Transient so that it can yield it. If no popup was created, nothing is started.
void SettingsSection::AskToDeleteAccount() {
    auto popup = TeacherPlatformDeleteAccountPopup::Create(Platform());
    if (popup)
        NewCoroutine(&SettingsSection::DeleteAccount, this, Engine::Ref<Tech::Flow::Transient>(popup));
}

Routine SettingsSection::DeleteAccount(Engine::Ref<Tech::Flow::Transient> popup) {
    auto* asked = dynamic_cast<TeacherPlatformDeleteAccountPopup*>(popup.Get());
    // Waits for the popup to end before reading the answer. The coroutine's own reference to the
    // popup keeps `asked` usable after the wait.
    co_yield popup;
    if (!asked || !asked->HasConsent())
        co_return;
    auto* service = Tech::Fernwick::Fernwick::ClassroomService();
    bool deleted = false;
    // Without a service or known school classes no request is sent and `deleted` stays false,
    // which leads to the same message as a refused deletion.
    if (service && TeacherPlatform::SchoolClassesKnown()) {
        // The screen waits under its loading veil while the school's service answers.
        auto veil = ShowLoadingPopup();
        auto request = service->DeleteAccount();
        // Yielding between checks lets the screen go on running while the request is open.
        while (!request.IsDone())
            co_yield nullptr;
        if (veil && !veil->IsDeleted())
            veil->Delete();
        // The failure check comes first so that Result is read for a request that did not fail. An
        // answer that arrives but reports no success also counts as not deleted.
        deleted = !request.IsFailed() && request.Result().Success();
    }
    if (deleted) {
        // After a successful deletion the platform starts over, so the routine ends here and the
        // message below is not shown.
        TeacherPlatform::Restart(true);
        co_return;
    }
    Engine::Diagnostics::Report(Engine::Severity::Warning, "SettingsSection", "The account was not deleted");
    Client::Screens::Popups::GenericPopup::Show({}, Client::Strings::Settings::DeleteAccountProblem());
}

Engine::Ref<Client::Screens::Popups::GenericBlankPopup> SettingsSection::ShowLoadingPopup() {
    auto& platform = Platform();
    auto* master = platform.FindMaster<Client::Screens::Popups::GenericBlankPopup>();
    auto* highlights = platform.HighlightsContainer();
    // The veil is optional: callers get an empty reference when the master or the container is
    // missing, and must check it before deleting the veil. Their work goes on without one.
    if (!master || !highlights)
        return {};
    auto veil = master->CloneInstantiate<Client::Screens::Popups::GenericBlankPopup>();
    veil->SetSceneNodeName("TeacherPlatformLoadingPopup");
    veil->DependsOn(&platform);
    veil->SetParentAndReset(*highlights);
    return veil;
}

void SettingsSection::ChooseLanguage() {
    // The interface languages in turn: the next one is offered, and a change restarts.
    const auto& languages = Client::Localisation::LocalisationManagerConstants::ActiveLanguages;
    if (languages.empty())
        return;
    auto current = Client::Localisation::LocalisationManager::CurrentLanguage();
    size_t at = 0;
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i] == current)
            at = i;
    // The remainder wraps round after the last language: with three languages and the current one
    // at index 2, (2 + 1) % 3 gives 0, the first. With a single language the same one is offered.
    auto next = languages[(at + 1) % languages.size()];
    TPConfirmationPopup::ShowConfirmation(
        "",
        Engine::Format(Client::Strings::Options::ChangeLanguage::ConfirmBlurb(),
                       Tech::Localisation::LanguageExtensionsShared::GetCultureName(next)),
        "", "",
        [this, next](bool confirmed) {
            // Declining leaves both the saved and the running language as they were, since nothing
            // has been changed before this point.
            if (!confirmed)
                return;
            Client::Localisation::LocalisationManager::SetLastUserLanguage(next);
            // The screen waits under its loading veil while the language's texts load; the start
            // that follows shows its own loading screen.
            Engine::Ref<Tech::Flow::Transient> veil = ShowLoadingPopup();
            // The order is: save the choice, load the texts, then restart. The restart hangs on
            // the coroutine's Deleted event, so the platform starts again after the loading has
            // ended and not beside it. `next` and the veil are captured by value because
            // ChooseLanguage has returned long before.
            Engine::New<Tech::Flow::Coroutine>(
                [next]() {
                    return Client::Localisation::LocalisationManager::SetLanguageAndLoad(next, true);
                },
                "language", true)
                ->Deleted.Add([veil](Tech::Flow::Transient&) {
                    if (veil && !veil->IsDeleted())
                        veil->Delete();
                    TeacherPlatform::Restart(false);
                });
        },
        true);
}

} // namespace Client::Teacher::Platform
