#pragma once

#include "framework/scene/Physical.h"

#include <memory>
#include <string>

namespace Client::Layouts::Screens::TeacherPlatform::Common::Moulds::NotificationSlidingPanel {
class NotificationSlidingPanelLayout;
}

namespace Client::Teacher::Platform {

/// A notice that slides down from the top of the teacher's screen, over the dimmed rest of it,
/// until the teacher closes it or taps beside it.
class NotificationSlidingPanel
    : public Tech::Vexel::CloneableWrapper<NotificationSlidingPanel, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Screens::TeacherPlatform::Common::Moulds::NotificationSlidingPanel::
        NotificationSlidingPanelLayout;
    static constexpr float SlideSeconds = 0.3f;

    explicit NotificationSlidingPanel(Tech::Vexel::Scope& scope);
    NotificationSlidingPanel(const NotificationSlidingPanel& other);
    ~NotificationSlidingPanel() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    /// Clones the platform's master into `scope` and slides it in; none without a running screen.
    static Engine::Ref<NotificationSlidingPanel> Create(Tech::Vexel::Scope& scope);
    static NotificationSlidingPanel* Current();
    void SetText(const std::string& title, const std::string& text);
    /// Slides out, then goes.
    void Hide();
    const Layout& GetLayout() const { return *_layout; }

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine Slide(float from, float to, bool thenDelete);

    std::unique_ptr<Layout> _layout;
    bool _hiding = false;
};

} // namespace Client::Teacher::Platform
