#pragma once

#include "teacher/platform/SlidingPanels.h"

#include "framework/scene/Physical.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace Client::Layouts::Screens::TeacherPlatform::Common::Moulds::NotificationSlidingPanel {
class NotificationSlidingPanelLayout;
}
namespace Client::Layouts::Screens::TeacherPlatform::Common::Notification {
class NotificationLayout;
}
namespace Client::Layouts::Screens::TeacherPlatform::Library::ActivityInfoSlidingPanel {
class ActivityInfoSlidingPanelLayout;
}
namespace Tech::Flow {
class Timer;
}
namespace GameWorld::Learning::Assets {
class IconLoader;
}
namespace Client::Teacher {
class ClassroomActivity;
}

namespace Client::Teacher::Platform {

/// A notice that slides down from the top of the teacher's screen, over the dimmed rest of it.
/// Its close button takes it away; a tap beside it slides it out.
class NotificationSlidingPanel
    : public Tech::Vexel::CloneableWrapper<NotificationSlidingPanel, SlidingPanel> {
public:
    using Layout = Client::Layouts::Screens::TeacherPlatform::Common::Moulds::NotificationSlidingPanel::
        NotificationSlidingPanelLayout;

    explicit NotificationSlidingPanel(Tech::Vexel::Scope& scope);
    NotificationSlidingPanel(const NotificationSlidingPanel& other);
    ~NotificationSlidingPanel() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    /// Clones the platform's master into `scope` and slides it in at the top; none without a
    /// running screen.
    static Engine::Ref<NotificationSlidingPanel> Create(Tech::Vexel::Scope& scope);
    /// The notice that shows, if one does.
    static NotificationSlidingPanel* Current();
    void SetText(const std::string& title, const std::string& body);
    /// Slides out, then goes.
    void ClosePanel() { DeletePanel(); }
    glm::vec2 RestingPosition() const override { return {0, -250}; }
    const Layout& GetLayout() const { return *_layout; }

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layout> _layout;
};

/// A short message in the lower right of the teacher's screen, over everything on it. Its button
/// takes it away at once; otherwise it goes by itself after six seconds. Several may show, one
/// over the other.
class Notification : public Tech::Vexel::CloneableWrapper<Notification, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Screens::TeacherPlatform::Common::Notification::NotificationLayout;
    static constexpr int64_t ShownMs = 5000;
    static constexpr int64_t FadeMs = 1000;
    static constexpr glm::vec3 Place{360, -305, 0};

    explicit Notification(Tech::Vexel::Scope& scope);
    Notification(const Notification& other);
    ~Notification() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Clones the platform's master with `text` into its highlights container; none without a
    /// running screen.
    static Engine::Ref<Notification> ShowNotification(const std::string& text);
    void SetMessage(const std::string& message);
    const std::string& Message() const { return _message; }

protected:
    void PostInstantiate() override;

private:
    std::string _message;
    Engine::Ref<Tech::Flow::Timer> _fadeTimer;
    std::unique_ptr<Layout> _layout;
};

/// One activity, slid in from the right of the teacher's screen: its icon, title and
/// description, and the button that plays it alone at once.
class ActivityInfoSlidingPanel
    : public Tech::Vexel::CloneableWrapper<ActivityInfoSlidingPanel, SlidingPanel> {
public:
    using Layout = Client::Layouts::Screens::TeacherPlatform::Library::ActivityInfoSlidingPanel::
        ActivityInfoSlidingPanelLayout;
    explicit ActivityInfoSlidingPanel(Tech::Vexel::Scope& scope);
    ActivityInfoSlidingPanel(const ActivityInfoSlidingPanel& other);
    ~ActivityInfoSlidingPanel() override;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Clones the platform's master into `scope`, fills it with `activity` and slides it in from
    /// the right; none without a running screen.
    static Engine::Ref<ActivityInfoSlidingPanel> Create(Tech::Vexel::Scope& scope,
                                                        const Engine::Ref<ClassroomActivity>& activity);
    static ActivityInfoSlidingPanel* Current();
    void SetData(const Engine::Ref<ClassroomActivity>& activity);
    /// Plays the activity alone, or for one that cannot be played tells the teacher to choose a
    /// unit; the panel slides out either way.
    void PlayActivity();
    glm::vec2 RestingPosition() const override { return {-300, 0}; }
    const Layout& GetLayout() const { return *_layout; }

protected:
    void PostInstantiate() override;

private:
    Engine::Ref<ClassroomActivity> _activity;
    Engine::Ref<GameWorld::Learning::Assets::IconLoader> _icon;
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Teacher::Platform
