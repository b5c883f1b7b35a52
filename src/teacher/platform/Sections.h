#pragma once

#include "teacher/platform/Navigation.h"

#include "framework/scene/Physical.h"

#include "services/models/ClassroomModels.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::Layouts::Screens::TeacherPlatform {
namespace LevelLessonsSection::LevelIcon {
class LevelIconLayout;
}
namespace LevelLessonsSection::LevelLessons {
class LevelLessonsLayout;
}
namespace Levels::Levels {
class LevelsLayout;
}
namespace Settings::Settings {
class SettingsLayout;
}
namespace ClassDetail::InspectClass {
class InspectClassLayout;
}
namespace InspectClass::StudentRow {
class StudentRowLayout;
}
} // namespace Client::Layouts::Screens::TeacherPlatform

namespace Client::Screens::Common {
class CultureDisplayButton;
}
namespace Client::Screens::Popups {
class GenericBlankPopup;
}

namespace GameWorld::Learning::Assets {
class IconLoader;
}
namespace Orvane::Curriculum::Data::Objects {
class CurriculumIcon;
}
namespace Engine::UI {
class Image;
}

namespace Client::Teacher::Platform {

/// Puts a curriculum icon's picture on an image once it has loaded; the image keeps what it
/// shows without one, or while it loads. The loader that is given back must be kept as long
/// as the image.
Engine::Ref<GameWorld::Learning::Assets::IconLoader>
ShowCurriculumIcon(Tech::Vexel::Scope& scope, Engine::UI::Image& image,
                   const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumIcon>& icon);

/// A card of the teacher's lists: a course, a level or a lesson.
class LevelIcon : public Tech::Vexel::CloneableWrapper<LevelIcon, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Screens::TeacherPlatform::LevelLessonsSection::LevelIcon::LevelIconLayout;
    explicit LevelIcon(Tech::Vexel::Scope& scope);
    LevelIcon(const LevelIcon& other);
    ~LevelIcon() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void Set(const std::string& title, std::function<void()> onClick);
    /// Shows the curriculum's picture for the card once it has loaded; the card keeps its
    /// plain star without one, or while it loads.
    void ShowIcon(const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumIcon>& icon);
    /// Shows when the lesson is planned, or nothing.
    void SetPlanned(const std::optional<std::string>& when);
    const Layout& GetLayout() const { return *_layout; }

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layout> _layout;
    Engine::Ref<GameWorld::Learning::Assets::IconLoader> _icons;
};

/// The cards of one section, made anew each time it shows.
class CardList {
public:
    void Clear();
    void Add(Tech::Vexel::Scope& scope, Engine::SceneObject& parent, const std::string& name,
             const std::string& title, std::function<void()> onClick,
             const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumIcon>& icon = {});
    /// A card whose tap goes on to the step `next` makes, added to the trail.
    void AddStep(TeacherPlatform& platform, Engine::SceneObject& parent, const std::string& name,
                 const std::string& title, std::function<Engine::Ref<NavigationPackage>()> next,
                 const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumIcon>& icon = {});
    size_t Size() const { return _cards.size(); }
    LevelIcon& At(size_t index) const { return *_cards.at(index); }

private:
    std::vector<Engine::Ref<LevelIcon>> _cards;
};

/// The teacher's courses, and a course's levels.
class LevelSelectSection : public TeacherPlatformSection {
public:
    using Layout = Client::Layouts::Screens::TeacherPlatform::Levels::Levels::LevelsLayout;
    LevelSelectSection(TeacherPlatform& platform, Engine::SceneObject& panel);
    ~LevelSelectSection() override;
    size_t CardCount() const { return _cards.Size(); }

protected:
    Tech::Flow::Routine ShowInternal(Engine::Ref<NavigationPackage> package) override;

private:
    std::unique_ptr<Layout> _layout;
    CardList _cards;
};

/// A level's lessons; choosing one starts it through the pre-lesson popup.
class LessonSelectSection : public TeacherPlatformSection {
public:
    using Layout =
        Client::Layouts::Screens::TeacherPlatform::LevelLessonsSection::LevelLessons::LevelLessonsLayout;
    LessonSelectSection(TeacherPlatform& platform, Engine::SceneObject& panel);
    ~LessonSelectSection() override;
    /// Marks the lessons that come next in the selected class's plan with their day.
    void RefreshPlan();
    /// What the card of `lesson` says of the plan: "" for a lesson not planned soon.
    std::string PlannedText(const ClassroomLesson& lesson) const;

protected:
    Tech::Flow::Routine ShowInternal(Engine::Ref<NavigationPackage> package) override;

private:
    std::unique_ptr<Layout> _layout;
    Engine::Ref<GameWorld::Learning::Assets::IconLoader> _headerIcon;
    CardList _cards;
    std::vector<Engine::Ref<ClassroomLesson>> _lessons;
};

/// The classroom library: its categories, and a category's activities. A tapped activity slides
/// in on the activity information panel, whose button plays it.
class LibrarySection : public TeacherPlatformSection {
public:
    using Layout = Client::Layouts::Screens::TeacherPlatform::Levels::Levels::LevelsLayout;
    LibrarySection(TeacherPlatform& platform, Engine::SceneObject& panel, std::string name);
    ~LibrarySection() override;
    size_t CardCount() const { return _cards.Size(); }
    /// The library's categories, without those the account hides; none before the curriculum
    /// has loaded.
    static std::vector<Engine::Ref<CurriculumLibraryCategory>> Categories();

protected:
    Tech::Flow::Routine ShowInternal(Engine::Ref<NavigationPackage> package) override;

private:
    std::unique_ptr<Layout> _layout;
    CardList _cards;
};

/// One pupil of the class page: the name, when the pupil last played and the button that opens
/// the pupil's sign-in.
class StudentRow : public Tech::Vexel::CloneableWrapper<StudentRow, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Screens::TeacherPlatform::InspectClass::StudentRow::StudentRowLayout;
    using Student = Orvane::Wrenfold::Classroom::API::Models::Shared::Student;
    explicit StudentRow(Tech::Vexel::Scope& scope);
    StudentRow(const StudentRow& other);
    ~StudentRow() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    void SetData(const Student& student);
    /// When the pupil last played, as the row says it on `today`: "Today", "Yesterday", the day
    /// or "-" for never.
    static std::string
    LastPlayedText(const std::optional<Orvane::Wrenfold::API::Models::Shared::DateTime>& seen,
                   std::chrono::system_clock::time_point now);
    const Layout& GetLayout() const { return *_layout; }

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layout> _layout;
    Student _student;
};

/// The selected class's page: its name, age group and number of pupils, and a row for each
/// pupil from which the pupil's sign-in for playing at home opens.
class InspectClass : public TeacherPlatformSection {
public:
    using Layout = Client::Layouts::Screens::TeacherPlatform::ClassDetail::InspectClass::InspectClassLayout;
    InspectClass(TeacherPlatform& platform, Engine::SceneObject& panel);
    ~InspectClass() override;
    const std::vector<Engine::Ref<StudentRow>>& Rows() const { return _rows; }
    /// The name of the class the page shows.
    std::string ShownClassName() const;

protected:
    Tech::Flow::Routine ShowInternal(Engine::Ref<NavigationPackage> package) override;

private:
    std::unique_ptr<Layout> _layout;
    std::vector<Engine::Ref<StudentRow>> _rows;
};

/// The account, the interface language, sign-out and exit.
class SettingsSection : public TeacherPlatformSection {
public:
    using Layout = Client::Layouts::Screens::TeacherPlatform::Settings::Settings::SettingsLayout;
    SettingsSection(TeacherPlatform& platform, Engine::SceneObject& panel);
    ~SettingsSection() override;
    bool ShouldDisplayBreadCrumbs(const NavigationPackage&) const override { return false; }
    /// Asks for the teacher's consent and, given it, deletes the account and signs out; a
    /// deletion the service refuses, or one asked for without an account, is told to the teacher.
    void AskToDeleteAccount();

protected:
    Tech::Flow::Routine ShowInternal(Engine::Ref<NavigationPackage> package) override;

private:
    void ChooseLanguage();
    Tech::Flow::Routine DeleteAccount(Engine::Ref<Tech::Flow::Transient> popup);
    /// The screen's loading veil over everything on it, until deleted; none before the screen's
    /// layout exists.
    Engine::Ref<Client::Screens::Popups::GenericBlankPopup> ShowLoadingPopup();

    std::unique_ptr<Layout> _layout;
    Engine::Ref<Client::Screens::Common::CultureDisplayButton> _languageButton;
};

} // namespace Client::Teacher::Platform
