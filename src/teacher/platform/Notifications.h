#pragma once

#include "teacher/platform/SlidingPanels.h"

#include "framework/scene/Physical.h"

#include <memory>
#include <string>

namespace Client::Layouts::Screens::TeacherPlatform::Common::Moulds::NotificationSlidingPanel {
class NotificationSlidingPanelLayout;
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

} // namespace Client::Teacher::Platform
