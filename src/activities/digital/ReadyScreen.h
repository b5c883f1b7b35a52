#pragma once

#include "framework/assets/AssetKey.h"
#include "framework/scene/Physical.h"

#include <memory>
#include <string>

namespace Client::Layouts::Activities::DigitalActivities::Common {
namespace Physicals::ReadyScreen {
class ReadyScreenLayout;
}
namespace UIs::DebriefPopup {
class DebriefPopupLayout;
}
} // namespace Client::Layouts::Activities::DigitalActivities::Common

namespace Client::Activities {
class ActivitySequence;
}

namespace Client::Activities::DigitalActivities::Common::UIs {

/// Holds a digital activity until the child presses its button, which deletes it: a routine
/// waits on it. Each activity passes a ready screen of its own folder.
class ReadyScreen : public Tech::Vexel::CloneableWrapper<ReadyScreen, Tech::Vexel::Physical> {
public:
    ReadyScreen(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey);
    ReadyScreen(const ReadyScreen& other);
    ~ReadyScreen() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _mouldKey; }
    bool CanvasObject() const override { return true; }
    void SetTitle(const std::string& title);
    /// Puts the screen up with its title. Given the run's sequence, the common overlay stays
    /// away until the screen is gone.
    void Show(const std::string& title, ActivitySequence* holdsCommonUI = nullptr);

protected:
    void PostInstantiate() override;

private:
    Tech::Vexel::Assets::AssetKey _mouldKey;
    std::shared_ptr<Layouts::Activities::DigitalActivities::Common::Physicals::ReadyScreen::ReadyScreenLayout>
        _layout;
};

/// The end of a digital activity: a title, a message and a button that closes it.
class DebriefPopup : public Tech::Vexel::CloneableWrapper<DebriefPopup, Tech::Vexel::Physical> {
public:
    explicit DebriefPopup(Tech::Vexel::Scope& scope);
    DebriefPopup(const DebriefPopup& other);
    ~DebriefPopup() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    std::string Title() const;
    void SetTitle(const std::string& text);
    std::string Message() const;
    void SetMessage(const std::string& text);
    std::string ButtonText() const;
    void SetButtonText(const std::string& text);
    /// Makes this popup the one the quiz games' debrief shows.
    static void Install();

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layouts::Activities::DigitalActivities::Common::UIs::DebriefPopup::DebriefPopupLayout>
        _layout;
};

} // namespace Client::Activities::DigitalActivities::Common::UIs
