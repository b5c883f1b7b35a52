#include "screens/overlay/CommonUIParts.h"

#include "screens/overlay/CommonUIGameWorld.h"

#include "layouts/CommonScreens.h"

#include "world/areas/AreaManager.h"

#include "framework/scene/PhysicalTwinerUtility.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Client::Screens::Common {

using Tech::Vexel::ScreenManager;

Engine::SceneObject* CommonUIStickers::StickerParent() const { return _layout->MainDisplaySceneNode.Get(); }
Engine::SceneObject* CommonUIStickers::BookSceneNode() const { return _layout->CrestSceneNode.Get(); }

glm::vec2 CommonUIStickers::StickerBookPosition() const {
    auto* book = _layout->BookRectTransform.Get();
    return book ? book->AnchoredPosition() : glm::vec2(0.0f);
}

void CommonUIStickers::OpenBook() {
    // The book swells open to catch the sticker.
    if (auto* book = _layout->BookRectTransform.Get())
        Tech::Vexel::Utility::PhysicalTwinerUtility::ScaleTo(book->Owner(), glm::vec3(1.25f), 0.2f,
                                                             Engine::EaseType::OutBack);
}

Engine::Ref<Tech::Flow::Transient> CommonUIStickers::CloseBook() {
    if (auto* book = _layout->BookRectTransform.Get())
        return Tech::Vexel::Utility::PhysicalTwinerUtility::ScaleTo(book->Owner(), glm::vec3(1.0f), 0.2f,
                                                                    Engine::EaseType::InOutSine);
    return nullptr;
}

void CommonUIBedroom::Initialise() {
    if (auto* button = _layout->CustomizeBedroomButton.Get())
        button->OnClick.Add(_ui.Get(), [this] { OpenBedroomCustomisation(); });
    SetBedroomCustomisationButtonActive(false);
}

void CommonUIBedroom::SetBedroomCustomisationButtonActive(bool active) {
    if (auto* node = _layout->CustomizeBedroomSceneNode.Get())
        node->SetActive(active);
}

void CommonUIBedroom::OpenBedroomCustomisation() {
    CommonUI* ui = _ui.Get();
    if (!ui || ui->SomethingInItsWayOR(false))
        return;
    CommonUI::SetVisible(CommonUI::DisplayMode::HIDDEN, true, false, false);
    if (!Areas::AreaManager::CurrentAreaIs(Areas::AreaNames::Bedroom) || !CustomisationScreen)
        return;
    auto screen = CustomisationScreen();
    screen->Deleted.Add([](Tech::Flow::Transient&) {
        CommonUI::SetVisible(CommonUI::DisplayMode::Main, true, false, false);
    });
    ScreenManager::Overlay(*screen);
}

} // namespace Client::Screens::Common
