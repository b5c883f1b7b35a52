/*
 * Puts up two screens closed by a button, one before a digital activity and one at its end. Each
 * binds its layout when it is instantiated and deletes itself on the button press, which is what a
 * waiting routine looks for. Texts go straight to the layout's widgets, so they have to be set
 * after instantiation. The end popup is reached through the installed debrief, which hands it back
 * while a coroutine loads and fills it.
 */
#include "activities/digital/ReadyScreen.h"

#include "assets/Activities.h"
#include "layouts/DigitalShared.h"

#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"

#include "activities/ActivityHost.h"
#include "activities/ActivitySequence.h"

#include "framework/flow/Coroutine.h"
#include "framework/scene/Scope.h"

#include <memory>

namespace Client::Activities::DigitalActivities::Common::UIs {

namespace Layouts = Client::Layouts::Activities::DigitalActivities::Common;

ReadyScreen::ReadyScreen(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey)
    : CloneableWrapper(scope), _mouldKey(std::move(mouldKey)) {}
ReadyScreen::ReadyScreen(const ReadyScreen& other) = default;
ReadyScreen::~ReadyScreen() = default;

void ReadyScreen::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layouts::Physicals::ReadyScreen::ReadyScreenLayout>(SceneNode());
    _layout->Button->OnClick.Add(this, [this] { Delete(); });
}

void ReadyScreen::SetTitle(const std::string& title) {
    if (_layout)
        _layout->TitleTeacherDashboardText->SetText(title);
}

void ReadyScreen::Show(const std::string& title, ActivitySequence* holdsCommonUI) {
    // Instantiating comes first because SetTitle drops the title while there is no layout.
    Instantiate();
    SetTitle(title);
    // The screen itself is the blocker, so deleting it on the button press is the only release;
    // with a null sequence nothing is blocked.
    if (holdsCommonUI)
        holdsCommonUI->CommonUIBlockers.push_back(Engine::Ref<Tech::Flow::Transient>(this));
}

DebriefPopup::DebriefPopup(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
DebriefPopup::DebriefPopup(const DebriefPopup& other) = default;
DebriefPopup::~DebriefPopup() = default;

std::optional<Tech::Vexel::Assets::AssetKey> DebriefPopup::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::Common::UIs::DebriefPopup);
}

void DebriefPopup::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layouts::UIs::DebriefPopup::DebriefPopupLayout>(SceneNode());
    _layout->Button->OnClick.Add(this, [this] { Delete(); });
}

// The popup keeps no copy of its texts: the getters read the widgets and give an empty string
// before instantiation.
std::string DebriefPopup::Title() const { return _layout ? _layout->TitleText->GetText() : std::string(); }
void DebriefPopup::SetTitle(const std::string& text) {
    if (_layout)
        _layout->TitleText->SetText(text);
}
std::string DebriefPopup::Message() const {
    return _layout ? _layout->MessageText->GetText() : std::string();
}
void DebriefPopup::SetMessage(const std::string& text) {
    if (_layout)
        _layout->MessageText->SetText(text);
}
std::string DebriefPopup::ButtonText() const {
    return _layout ? _layout->ButtonText->GetText() : std::string();
}
void DebriefPopup::SetButtonText(const std::string& text) {
    if (_layout)
        _layout->ButtonText->SetText(text);
}

namespace {

/// Loads the popup into its scope, then shows it with its texts; a popup deleted meanwhile
/// shows nothing.
Tech::Flow::Routine ShowPopup(Engine::Ref<DebriefPopup> popup, std::string title, std::string message,
                              std::string buttonText) {
    // The texts are parameters by value, so the coroutine's frame still holds them after this
    // wait.
    co_yield popup->Load();
    // Whoever asked for the popup already holds it during the load and may have deleted it by now.
    if (popup->IsDeleted())
        co_return;
    popup->Instantiate();
    popup->SetTitle(title);
    popup->SetMessage(message);
    popup->SetButtonText(buttonText);
}

/// Each debrief is a popup of its own in the asking main loop's scope.
class Debriefs final : public ActivityDebrief {
public:
    Engine::Ref<Tech::Flow::Transient> ShowDebriefPopup(Tech::Vexel::Scope& scope, const std::string& title,
                                                        const std::string& message,
                                                        const std::string& buttonText) override {
        auto popup = Engine::New<DebriefPopup>(scope);
        // The lambda copies the strings because the caller's references need not outlive this
        // call.
        scope.NewCoroutine(
            [popup, title, message, buttonText] { return ShowPopup(popup, title, message, buttonText); });
        // The popup may still be loading here; the caller can already wait on it or delete it.
        return popup;
    }
};

} // namespace

void DebriefPopup::Install() { ActivityDebrief::Install(std::make_shared<Debriefs>()); }

} // namespace Client::Activities::DigitalActivities::Common::UIs
