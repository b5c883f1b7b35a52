/*
 * Builds the application's message boxes and yes-or-no questions and picks their look from where
 * the application is. Show and Confirm take a forced design or ask DetectPopupDesign, then create
 * the matching screen; ConfirmAsFuture always uses the game world's look. Message texts are set
 * from the screen's Instantiated event, because the setters write through a layout that
 * PostInstantiate creates. Each message window ties its button to its own deletion, and a question
 * passes its answer to callbacks or a future.
 */
#include "screens/popups/GenericPopup.h"

#include "screens/popups/ConfirmationPopup.h"
#include "screens/setupflow/SetupFlow.h"

#include "assets/Screens.h"
#include "layouts/StickerBookSetupAndPopups.h"
#include "layouts/TeacherPlatformCommon.h"
#include "localisation/Strings.h"

#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"
#include "app/widgets/TraversableInput.h"
#include "framework/scene/GameCanvas.h"

#include "engine/core/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Client::Screens::Popups {

using Tech::Vexel::GenericScreen;
using Tech::Vexel::ScreenManager;

namespace {

/// No text field behind a popup keeps the keyboard.
void DropInputFocus() { Client::UiExtensions::TraversableInput::ClearAnyFocus(); }

// The window is registered as the handler's owner and captured by reference. The IsDeleted check
// lets a second press on a window already going away do nothing.
template <class T, class B>
void CloseWith(T& physical, B& button) {
    button.OnClick.Add(&physical, [&physical] {
        if (!physical.IsDeleted())
            physical.Delete();
    });
}

std::string DesignName(GenericPopup::PopupDesign design) {
    switch (design) {
    case GenericPopup::PopupDesign::TeacherPlatform: return "TeacherPlatform";
    case GenericPopup::PopupDesign::ParentDashboard: return "ParentDashboard";
    case GenericPopup::PopupDesign::GameWorld: return "GameWorld";
    case GenericPopup::PopupDesign::SetupFlow: return "SetupFlow";
    }
    // A number cast to the enum without being one of its names ends up here, so the error text
    // still shows it: 7 gives "7".
    return std::to_string(static_cast<int32_t>(design));
}

// Show reaches this only from Instantiated handlers, when the caller set forceOnTop.
void PutOnTop(Tech::Vexel::Physical& physical) { physical.SetCanvasParentTo(false, true); }

/// A popup screen of the design `T`, which shows a title and a text.
template <class T>
Engine::Ref<Tech::Vexel::Screen> TitledPopup(const std::string& title, const std::string& text,
                                             bool forceOnTop) {
    auto screen = Engine::New<GenericScreen<T>>(false, false, true);
    // The handler holds a plain pointer, since a Ref stored in the screen's own event would make
    // the screen keep itself alive.
    GenericScreen<T>* s = screen.Get();
    screen->Instantiated.Add(s, [s, title, text, forceOnTop] {
        s->GetPhysical()->SetTitle(title);
        s->GetPhysical()->SetText(text);
        if (forceOnTop)
            PutOnTop(*s->GetPhysical());
    });
    return screen;
}

} // namespace

// The first match wins, so the order matters: the setup flow goes before an existing highlights
// container, and that before an open parents' area. When none applies, the game world's look is
// used, which is also the result while neither seam is installed.
GenericPopup::PopupDesign GenericPopup::DetectPopupDesign() {
    if (ScreenManager::CurrentIs<SetupFlow::SetupFlow>())
        return PopupDesign::SetupFlow;
    if (TeacherPlatformPopups::Get().Highlights())
        return PopupDesign::TeacherPlatform;
    if (ParentsAreaPopups::Get().Open())
        return PopupDesign::ParentDashboard;
    return PopupDesign::GameWorld;
}

Engine::Ref<Tech::Vexel::Screen> GenericPopup::Show(const std::string& title, const std::string& text,
                                                    std::optional<PopupDesign> forcedDesign,
                                                    bool forceOnTop) {
    PopupDesign design = forcedDesign ? *forcedDesign : DetectPopupDesign();
    Engine::Ref<Tech::Vexel::Screen> shown;
    switch (design) {
    // This design has no place for a title, so the title given is dropped; only the text and
    // forceOnTop are used.
    case PopupDesign::ParentDashboard: {
        auto screen = Engine::New<GenericScreen<GenericPopupParentDashboard>>(false, false, true);
        GenericScreen<GenericPopupParentDashboard>* s = screen.Get();
        screen->Instantiated.Add(s, [s, text, forceOnTop] {
            s->GetPhysical()->SetText(text);
            if (forceOnTop)
                PutOnTop(*s->GetPhysical());
        });
        shown = screen;
        break;
    }
    case PopupDesign::TeacherPlatform: {
        auto screen = Engine::New<GenericScreen<GenericPopupTeacherPlatform>>(false, false, true);
        GenericScreen<GenericPopupTeacherPlatform>* s = screen.Get();
        // Neither the title nor forceOnTop is used here. The highlights container is asked for
        // again at this point because it may have gone since the design was chosen, or be absent
        // when the design was forced; the popup then keeps the parent it has.
        screen->Instantiated.Add(s, [s, text] {
            auto* popup = s->GetPhysical();
            popup->SetText(text);
            // Over the platform's content, as the last of what is lifted over its dimming.
            if (auto* highlights = TeacherPlatformPopups::Get().Highlights())
                popup->SetParentAndReset(*highlights);
        });
        shown = screen;
        break;
    }
    case PopupDesign::GameWorld: shown = TitledPopup<GenericPopupGame>(title, text, forceOnTop); break;
    case PopupDesign::SetupFlow: shown = TitledPopup<GenericSetupFlowPopup>(title, text, forceOnTop); break;
    default: throw Engine::InvalidArgumentError("Unsupported popup design: " + DesignName(design));
    }
    // The handlers are attached before the screen is handed over, so its instantiation cannot pass
    // them by. An unsupported design has thrown by now and overlays nothing.
    ScreenManager::Overlay(*shown);
    return shown;
}

Engine::Ref<Tech::Vexel::Screen> GenericPopup::Confirm(const std::string& title, const std::string& text,
                                                       std::optional<std::string> confirmButtonLabel,
                                                       std::optional<std::string> cancelButtonLabel,
                                                       std::function<void(bool)> responded,
                                                       std::function<void()> confirmed,
                                                       std::function<void()> cancelled,
                                                       std::optional<PopupDesign> forcedDesign) {
    PopupDesign design = forcedDesign ? *forcedDesign : DetectPopupDesign();
    // SetupFlow has no question window. DetectPopupDesign can return it, so a call made while the
    // setup flow is the current screen throws unless forcedDesign names one of the three accepted
    // designs.
    if (design != PopupDesign::ParentDashboard && design != PopupDesign::GameWorld &&
        design != PopupDesign::TeacherPlatform)
        throw Engine::InvalidArgumentError("Unsupported confirm popup design: " + DesignName(design));
    // Only a label left out is replaced; an empty string counts as given and is passed on as it
    // is.
    std::string ok = confirmButtonLabel ? *confirmButtonLabel : Client::Strings::Common::Confirm();
    std::string cancel = cancelButtonLabel ? *cancelButtonLabel : Client::Strings::Common::Cancel();
    // The general callback runs first, then the one for the answer: a yes calls responded(true)
    // and then confirmed, a no calls responded(false) and then cancelled. Callbacks left empty are
    // skipped, since calling an empty std::function throws.
    auto answer = [responded, confirmed, cancelled](bool yes) {
        if (responded)
            responded(yes);
        if (yes && confirmed)
            confirmed();
        if (!yes && cancelled)
            cancelled();
    };
    if (design == PopupDesign::TeacherPlatform)
        return Engine::New<ConfirmationPopupTP>(title, text, ok, cancel, answer);
    // ParentDashboard questions also use the game world's window. Unlike Show, there is no Overlay
    // call here, as these popups bring themselves up.
    return Engine::New<ConfirmationPopupGW>(title, text, ok, cancel, answer);
}

Engine::Ref<Tech::Flow::Future<GenericPopup::ResponseState>>
GenericPopup::ConfirmAsFuture(const std::string& title, const std::string& text,
                              std::optional<std::string> confirmButtonLabel,
                              std::optional<std::string> cancelButtonLabel) {
    auto future = Engine::New<Tech::Flow::Future<ResponseState>>();
    // The popup's handlers hold the future weakly, so a caller who drops it does not have it kept
    // alive by the popup, and a late answer goes nowhere.
    Engine::Weak<Tech::Flow::Future<ResponseState>> weak(future.Get());
    std::string ok = confirmButtonLabel ? *confirmButtonLabel : Client::Strings::Common::Confirm();
    std::string cancel = cancelButtonLabel ? *cancelButtonLabel : Client::Strings::Common::Cancel();
    auto popup = Engine::New<ConfirmationPopupGW>(title, text, ok, cancel, [weak](bool yes) {
        if (auto* f = weak.Get(); f && !f->IsDeleted())
            f->SetValue(yes ? ResponseState::Confirmed : ResponseState::Canceled);
    });
    // A popup taken away without a press counts as Canceled. This handler also runs when the popup
    // closes after an answer, so a future already deleted is left alone. DidNotResponse is never
    // set here.
    popup->Deleted.Add([weak](Tech::Flow::Transient&) {
        if (auto* f = weak.Get(); f && !f->IsDeleted())
            f->SetValue(ResponseState::Canceled);
    });
    return future;
}

GenericPopupGame::GenericPopupGame(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// A copy gets no layout and has _titleBand back at true, which matches a window freshly made from
// the template.
GenericPopupGame::GenericPopupGame(const GenericPopupGame& other) : CloneableWrapper(other) {}
GenericPopupGame::~GenericPopupGame() = default;

std::optional<Tech::Vexel::Assets::AssetKey> GenericPopupGame::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::Popups::GenericPopup::GenericPopup);
}

void GenericPopupGame::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    CloseWith(*this, *_layout->OKButton.Get());
    DropInputFocus();
}

// A hidden band reads as an empty title, whatever the text field holds.
std::string GenericPopupGame::Title() const {
    return _layout->HeaderSceneNode->ActiveSelf() ? _layout->TitleText->GetText() : std::string();
}
void GenericPopupGame::SetTitle(const std::string& title) {
    bool band = !title.empty();
    _layout->HeaderSceneNode->SetActive(band);
    _layout->TitleText->SetText(title);
    // Resizing is relative to the present size, so it may happen only when the band appears or
    // disappears. Setting an empty title twice would otherwise shrink the panel twice.
    if (band == _titleBand)
        return;
    // Without a title the panel closes up over the band, so no empty strip stands over the
    // message; the message and the button keep their distance to each other.
    _titleBand = band;
    auto* header = _layout->HeaderSceneNode.Get();
    auto* container = header->Parent();
    // Removing the band gives a step of -100: a panel 500 high becomes 400, and each sibling of
    // the header moves up by 50, from y -30 to 20. Giving a title again applies +100 and undoes
    // both.
    float step = (band ? 1.0f : -1.0f) * TitleBandHeight;
    if (auto* rect = container->GetComponent<Engine::UI::RectTransform>())
        rect->SetSizeDelta(rect->SizeDelta() + glm::vec2(0, step));
    for (const auto& child : container->Children())
        if (child.Get() != header)
            if (auto* rect = child->GetComponent<Engine::UI::RectTransform>())
                rect->SetAnchoredPosition(rect->AnchoredPosition() - glm::vec2(0, step / 2));
}
std::string GenericPopupGame::Text() const { return _layout->MessageText->GetText(); }
void GenericPopupGame::SetText(const std::string& text) { _layout->MessageText->SetText(text); }
std::string GenericPopupGame::OkText() const { return _layout->OKButtonText->GetText(); }

GenericPopupParentDashboard::GenericPopupParentDashboard(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope) {}
GenericPopupParentDashboard::GenericPopupParentDashboard(const GenericPopupParentDashboard& other)
    : CloneableWrapper(other) {}
GenericPopupParentDashboard::~GenericPopupParentDashboard() = default;

std::optional<Tech::Vexel::Assets::AssetKey> GenericPopupParentDashboard::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::Popups::ParentDashboardGenericPopup::ParentDashboardGenericPopup);
}

void GenericPopupParentDashboard::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    CloseWith(*this, *_layout->OkButton.Get());
    // The label comes from the localised strings here, while the other message windows keep the
    // label of their template.
    _layout->ButtonText->SetText(Client::Strings::Common::Okay());
    DropInputFocus();
}

void GenericPopupParentDashboard::SetText(const std::string& text) { _layout->MessageText->SetText(text); }

GenericPopupTeacherPlatform::GenericPopupTeacherPlatform(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope) {}
GenericPopupTeacherPlatform::GenericPopupTeacherPlatform(const GenericPopupTeacherPlatform& other)
    : CloneableWrapper(other) {}
GenericPopupTeacherPlatform::~GenericPopupTeacherPlatform() = default;

std::optional<Tech::Vexel::Assets::AssetKey> GenericPopupTeacherPlatform::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::TeacherPlatform::Common_::Moulds::GenericPopup);
}

void GenericPopupTeacherPlatform::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    SetSceneNodeName("GenericPopupTeacherPlatform");
    CloseWith(*this, *_layout->OkButton.Get());
    // The screen behind stays in sight, dimmed.
    if (auto* block = SceneNode().GetTransform().Find("BlockInput"))
        if (auto* dim = block->Owner().GetComponent<Engine::UI::Image>())
            dim->CrossFadeAlpha(0.4f, 0, true);
    DropInputFocus();
}

void GenericPopupTeacherPlatform::SetText(const std::string& text) { _layout->MessageText->SetText(text); }

GenericSetupFlowPopup::GenericSetupFlowPopup(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
GenericSetupFlowPopup::GenericSetupFlowPopup(const GenericSetupFlowPopup& other) : CloneableWrapper(other) {}
GenericSetupFlowPopup::~GenericSetupFlowPopup() = default;

std::optional<Tech::Vexel::Assets::AssetKey> GenericSetupFlowPopup::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::SetupFlow::SetupFlowPopup);
}

void GenericSetupFlowPopup::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    CloseWith(*this, *_layout->Button.Get());
    DropInputFocus();
}

void GenericSetupFlowPopup::SetTitle(const std::string& title) { _layout->Title->SetText(title); }
void GenericSetupFlowPopup::SetText(const std::string& text) { _layout->Message->SetText(text); }

// Consent is withdrawn before the deletion, so a Deleted handler that reads HasConsent sees false.
// A derived popup that wants its consent to be seen after closing must delete itself another way.
void GenericConsentualPopup::CloseWindow() {
    _hasConsent = false;
    if (!IsDeleted())
        Delete();
}

} // namespace Client::Screens::Popups
