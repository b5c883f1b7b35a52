#include "screens/popups/ConfirmationPopup.h"

#include "assets/Screens.h"
#include "layouts/StickerBookSetupAndPopups.h"
#include "localisation/Strings.h"

#include "app/widgets/TeacherDashboardText.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace Client::Screens::Popups {

using Tech::Vexel::ScreenManager;

ConfirmationPopupGW::PopupPhysical::PopupPhysical(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
ConfirmationPopupGW::PopupPhysical::PopupPhysical(const PopupPhysical& other) : CloneableWrapper(other) {}
ConfirmationPopupGW::PopupPhysical::~PopupPhysical() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ConfirmationPopupGW::PopupPhysical::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::Popups::ConfirmPopup::ConfirmPopup);
}

void ConfirmationPopupGW::PopupPhysical::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    if (Title.empty())
        _layout->HeaderSceneNode->SetActive(false);
    else
        _layout->TitleText->SetText(Title);
    _layout->MessageText->SetText(Text);
    if (OkText)
        _layout->OKButtonText->SetText(*OkText);
    if (CancelText)
        _layout->CancelButtonText->SetText(*CancelText);
    _layout->OKButton->OnClick.Add(this, [this] { Answer(true); });
    _layout->CancelButton->OnClick.Add(this, [this] { Answer(false); });
}

void ConfirmationPopupGW::PopupPhysical::Answer(bool yes) {
    if (_answered)
        return;
    _answered = true;
    if (OnConfirmed)
        OnConfirmed(yes);
    Delete();
}

ConfirmationPopupGW::ConfirmationPopupGW(std::string title, std::string text,
                                         std::optional<std::string> okText,
                                         std::optional<std::string> cancelText,
                                         std::function<void(bool)> onConfirmed)
    : _title(std::move(title)), _text(std::move(text)),
      _okText(okText ? std::move(okText) : std::optional<std::string>(Client::Strings::Common::Okay())),
      _cancelText(cancelText ? std::move(cancelText)
                             : std::optional<std::string>(Client::Strings::Common::Cancel())),
      _onConfirmed(std::move(onConfirmed)) {}

void ConfirmationPopupGW::CreatePhysicals() {
    _physical = Engine::New<PopupPhysical>(*this);
    _physical->Deleted.Add(this, [this](Tech::Flow::Transient&) {
        if (ScreenManager::Owns(*this))
            ScreenManager::Remove(*this);
        else if (!IsDeleted())
            Delete();
    });
}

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

Engine::Ref<Tech::Flow::Future<bool>> ConfirmationPopupGW::Show(const std::string& title,
                                                                const std::string& text,
                                                                std::optional<std::string> okText,
                                                                std::optional<std::string> cancelText) {
    auto future = Engine::New<Tech::Flow::Future<bool>>();
    Engine::Weak<Tech::Flow::Future<bool>> weak(future.Get());
    auto popup = Engine::New<ConfirmationPopupGW>(title, text, std::move(okText), std::move(cancelText),
                                                  [weak](bool answer) {
                                                      if (auto* f = weak.Get(); f && !f->IsDeleted())
                                                          f->SetValue(answer);
                                                  });
    popup->Deleted.Add([weak](Tech::Flow::Transient&) {
        if (auto* f = weak.Get(); f && !f->IsDeleted())
            f->SetValue(false);
    });
    return future;
}

} // namespace Client::Screens::Popups
