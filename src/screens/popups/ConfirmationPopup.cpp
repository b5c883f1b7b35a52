/*
 * Asks the user to confirm something, in three styles, and passes the answer to a callback. The GW
 * and TP classes are screens: each creates a popup physical, hands it the texts and callback in
 * PostLoad, instantiates it and then overlays itself. Their popups share Fill, which wires texts
 * and buttons, and Answer, which takes the first press, calls back and deletes the popup; the
 * deletion then takes the screen away. The DA popup has a single button and is not a screen, so it
 * is created directly in a scope found at the time of the call.
 */
#include "screens/popups/ConfirmationPopup.h"

#include "assets/Activities.h"
#include "assets/Screens.h"
#include "layouts/DigitalShared.h"
#include "layouts/StickerBookSetupAndPopups.h"
#include "layouts/TeacherPlatformCommon.h"
#include "localisation/Strings.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Client::Screens::Popups {

using Tech::Vexel::ScreenManager;

namespace {
/// The confirmation screen goes off the stack, or is deleted, once its popup has gone.
void GoesWithPopup(Tech::Vexel::Screen& screen, Tech::Flow::Transient& popup) {
    // Links the two lifetimes one way: deleting the popup ends its screen. A screen on the stack
    // has to be taken off through the manager; one that was never overlaid, or has already left
    // the stack, is deleted directly unless that has happened.
    popup.Deleted.Add(&screen, [&screen](Tech::Flow::Transient&) {
        if (ScreenManager::Owns(screen))
            ScreenManager::Remove(screen);
        else if (!screen.IsDeleted())
            screen.Delete();
    });
}

} // namespace

// Runs from PostInstantiate, so Title, Text and the labels must be set before the popup is
// instantiated; later changes to them would not reach the layout. A label without a value keeps
// the words the layout came with.
void ConfirmationPhysical::Fill(Client::UiExtensions::TeacherDashboardText& title,
                                Client::UiExtensions::TeacherDashboardText& text,
                                Client::UiExtensions::TeacherDashboardText& okLabel,
                                Client::UiExtensions::TeacherDashboardText& cancelLabel,
                                Engine::Event<>& okClicked, Engine::Event<>& cancelClicked) {
    title.SetText(Title);
    text.SetText(Text);
    if (OkText)
        okLabel.SetText(*OkText);
    if (CancelText)
        cancelLabel.SetText(*CancelText);
    okClicked.Add(this, [this] { Answer(true); });
    cancelClicked.Add(this, [this] { Answer(false); });
}

void ConfirmationPhysical::Answer(bool yes) {
    // The first press answers: the callback hears it, then the popup goes.
    if (_answered)
        return;
    // Set before the callback runs, so a second press, even one arriving during the callback,
    // cannot answer again.
    _answered = true;
    if (const auto& answered = Answered())
        answered(yes);
    // The popup is deleted after the callback, so the callback runs while the popup and its screen
    // still exist.
    Delete();
}

ConfirmationPopupGW::PopupPhysical::PopupPhysical(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
ConfirmationPopupGW::PopupPhysical::PopupPhysical(const PopupPhysical& other) : CloneableWrapper(other) {}
ConfirmationPopupGW::PopupPhysical::~PopupPhysical() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ConfirmationPopupGW::PopupPhysical::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::Popups::ConfirmPopup::ConfirmPopup);
}

// The layout must be built before Fill, which is handed references to its texts and button events.
void ConfirmationPopupGW::PopupPhysical::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    Fill(*_layout->TitleText, *_layout->MessageText, *_layout->OKButtonText, *_layout->CancelButtonText,
         _layout->OKButton->OnClick, _layout->CancelButton->OnClick);
    // Without a title the header goes.
    _layout->HeaderSceneNode->SetActive(!Title.empty());
}

// Missing labels become the localised Okay and Cancel here, so the popup is given both. Only an
// absent value is replaced: an empty string counts as a label and is shown as such.
ConfirmationPopupGW::ConfirmationPopupGW(std::string title, std::string text,
                                         std::optional<std::string> okText,
                                         std::optional<std::string> cancelText,
                                         std::function<void(bool)> onConfirmed)
    : _title(std::move(title)), _text(std::move(text)),
      _okText(okText ? std::move(okText) : std::optional<std::string>(Client::Strings::Common::Okay())),
      _cancelText(cancelText ? std::move(cancelText)
                             : std::optional<std::string>(Client::Strings::Common::Cancel())),
      _onConfirmed(std::move(onConfirmed)) {}

// The link to the screen is made as soon as the popup exists, so a popup deleted before PostLoad
// still takes its screen with it.
void ConfirmationPopupGW::CreatePhysicals() {
    _physical = Engine::New<PopupPhysical>(*this);
    GoesWithPopup(*this, *_physical);
}

// Everything is copied to the popup before Instantiate, because that is when Fill reads it. The
// screen overlays itself last, once the popup is built and on the canvas.
void ConfirmationPopupGW::PostLoad() {
    _physical->Title = _title;
    _physical->Text = _text;
    _physical->OkText = _okText;
    _physical->CancelText = _cancelText;
    _physical->OnConfirmed = _onConfirmed;
    _physical->Instantiate();
    _physical->SetCanvasAsParent();
    ScreenManager::Overlay(*this);
}

// Turns the callback into a future that a coroutine can wait on: true for OK, false for Cancel.
// Nothing is overlaid here, as the screen does that itself in PostLoad.
Engine::Ref<Tech::Flow::Future<bool>> ConfirmationPopupGW::Show(const std::string& title,
                                                                const std::string& text,
                                                                std::optional<std::string> okText,
                                                                std::optional<std::string> cancelText) {
    auto future = Engine::New<Tech::Flow::Future<bool>>();
    // Both handlers hold the future weakly, so the popup does not keep it alive. If the caller has
    // let it go, the answer is dropped.
    Engine::Weak<Tech::Flow::Future<bool>> weak(future.Get());
    auto popup = Engine::New<ConfirmationPopupGW>(title, text, std::move(okText), std::move(cancelText),
                                                  [weak](bool answer) {
                                                      if (auto* f = weak.Get(); f && !f->IsDeleted())
                                                          f->SetValue(answer);
                                                  });
    // A popup that goes away without a press, for example when its screen is removed, gives false,
    // so the waiting caller is not left hanging.
    popup->Deleted.Add([weak](Tech::Flow::Transient&) {
        if (auto* f = weak.Get(); f && !f->IsDeleted())
            f->SetValue(false);
    });
    return future;
}

ConfirmationPopupTP::PopupPhysical::PopupPhysical(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
ConfirmationPopupTP::PopupPhysical::PopupPhysical(const PopupPhysical& other) : CloneableWrapper(other) {}
ConfirmationPopupTP::PopupPhysical::~PopupPhysical() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ConfirmationPopupTP::PopupPhysical::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::TeacherPlatform::Common_::Moulds::TPConfirmationPopup);
}

// Fill gets the same roles as in the GW popup under this layout's own names. The header is not
// handled here but in the screen's PostLoad.
void ConfirmationPopupTP::PopupPhysical::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    // The screen behind stays in sight, dimmed.
    if (auto* dim = _layout->BlockInput->GetComponent<Engine::UI::Image>())
        dim->CrossFadeAlpha(0.4f, 0, true);
    Fill(*_layout->TitleText, *_layout->BodyText, *_layout->ConfirmButtonText, *_layout->CancelButtonText,
         _layout->ConfirmButton->OnClick, _layout->CancelButton->OnClick);
    _layout->BodyText->SetAlignment(Engine::Text::HorizontalAlignment::Center,
                                    Engine::Text::VerticalAlignment::Middle);
}

// Unlike the GW popup, absent labels stay absent, so Fill leaves the layout's own button words in
// place.
ConfirmationPopupTP::ConfirmationPopupTP(std::string title, std::string blurb,
                                         std::optional<std::string> confirm,
                                         std::optional<std::string> cancel,
                                         std::function<void(bool)> onRespond)
    : _title(std::move(title)), _blurb(std::move(blurb)), _confirm(std::move(confirm)),
      _cancel(std::move(cancel)), _onRespond(std::move(onRespond)) {}

void ConfirmationPopupTP::CreatePhysicals() {
    _physical = Engine::New<PopupPhysical>(*this);
    GoesWithPopup(*this, *_physical);
}

void ConfirmationPopupTP::PostLoad() {
    // As in the GW popup, these fields must be set before Instantiate. GetLayout can be used only
    // after it, which is why the title panel is hidden further down.
    _physical->Text = _blurb;
    _physical->Title = _title;
    _physical->OkText = _confirm;
    _physical->CancelText = _cancel;
    _physical->OnComfirmed = _onRespond;
    _physical->Instantiate();
    _physical->SetCanvasAsParent();
    _physical->GetLayout()->TopPanel->SetActive(!_title.empty());
    // When there is a highlights object, the popup moves under it from the canvas; otherwise it
    // stays on the canvas.
    if (auto* highlights = TeacherPlatformPopups::Get().Highlights())
        _physical->SetParentAndReset(*highlights);
    ScreenManager::Overlay(*this);
}

// The text, label and callback are only stored here and reach the layout in PostInstantiate. A
// missing label becomes the localised Okay.
ConfirmationPopupDA::ConfirmationPopupDA(Tech::Vexel::Scope& scope, std::string text,
                                         std::optional<std::string> okText, std::function<void()> onConfirm)
    : CloneableWrapper(scope), Text(std::move(text)),
      ConfirmText(okText ? std::move(okText) : std::optional<std::string>(Client::Strings::Common::Okay())),
      OnConfirmed(std::move(onConfirm)) {}
// The copy carries the same text, label and callback, but builds its own layout when it is
// instantiated.
ConfirmationPopupDA::ConfirmationPopupDA(const ConfirmationPopupDA& other)
    : CloneableWrapper(other), Text(other.Text), ConfirmText(other.ConfirmText),
      OnConfirmed(other.OnConfirmed) {}
ConfirmationPopupDA::~ConfirmationPopupDA() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ConfirmationPopupDA::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::Common::Physicals::DigitalActivityConfirmation);
}

// Returns null when neither a running activity nor the teacher platform offers a scope. No popup
// is made then and onConfirmed is not called, so a caller that depends on the confirmation must
// check the result.
Engine::Ref<ConfirmationPopupDA> ConfirmationPopupDA::Show(const std::string& text,
                                                           std::optional<std::string> okText,
                                                           std::function<void()> onConfirmed) {
    // The scope a message of a game belongs to: the running game's, else the teacher's screen,
    // where the digital games play.
    Tech::Vexel::Scope* scope = nullptr;
    // The manager is asked whether it is initialised before Instance is used, and a run that is
    // already deleted is passed over so the popup is not tied to it.
    if (Client::Activities::ActivityManager::IsInitialised())
        if (auto* run = Client::Activities::ActivityManager::Instance().Current.Get();
            run && !run->IsDeleted())
            scope = run;
    if (!scope)
        scope = TeacherPlatformPopups::Get().Scope();
    if (!scope)
        return nullptr;
    return Engine::New<ConfirmationPopupDA>(*scope, text, std::move(okText), std::move(onConfirmed));
}

void ConfirmationPopupDA::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    _layout->BodyText->SetText(Text);
    if (ConfirmText)
        _layout->ButtonText->SetText(*ConfirmText);
    _layout->ConfirmButton->OnClick.Add(this, [this] {
        if (_answered)
            return;
        // As in Answer, the flag goes up before the callback, so OnConfirmed runs at most once,
        // and the popup is deleted last.
        _answered = true;
        if (OnConfirmed)
            OnConfirmed();
        Delete();
    });
}

} // namespace Client::Screens::Popups
