/*
 * Works two pieces of the home overlay: the crest's book, opened and shut through its animator,
 * and the button that leads to bedroom customisation. Both classes hold the overlay weakly but the
 * layout by plain pointer, so neither may be used after the layout is gone. Layout nodes are
 * checked at each use, and a missing one makes the call do nothing or return an empty result.
 */
#include "screens/overlay/CommonUIParts.h"

#include "screens/overlay/CommonUIGameWorld.h"

#include "animations/Screens/Common/Internals/Animations/CommonUICrest.h"
#include "layouts/CommonScreens.h"

#include "app/animation/AnimationUtility.h"

#include "world/areas/AreaManager.h"
#include "world/bedroom/BedroomCustomisationScreen.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Client::Screens::Common {

using Tech::Vexel::ScreenManager;
using CrestStates =
    Client::Animations::Screens::Common::Internals::Animations::CommonUICrest::CommonUICrestAnimations;

Engine::SceneObject* CommonUIStickers::StickerParent() const { return _layout->MainDisplaySceneNode.Get(); }
Engine::SceneObject* CommonUIStickers::BookSceneNode() const { return _layout->CrestSceneNode.Get(); }

glm::vec2 CommonUIStickers::StickerBookPosition() const {
    auto* book = _layout->BookRectTransform.Get();
    // A missing book gives the origin, which a caller can't tell from a book that really sits
    // there.
    return book ? book->AnchoredPosition() : glm::vec2(0.0f);
}

void CommonUIStickers::OpenBook() {
    if (auto* animator = _layout->CrestAnimator.Get())
        Client::AnimationUtility::Play(*animator, CrestStates::OpenBook, 0);
}

Engine::Ref<Tech::Flow::Transient> CommonUIStickers::CloseBook() {
    auto* animator = _layout->CrestAnimator.Get();
    CommonUI* ui = _ui.Get();
    // Null tells the caller there is nothing to wait for; TakeStickersIn tests for it before
    // yielding.
    if (!animator || !ui)
        return nullptr;
    // The book settles from its open pose, whose clip has ended: the wait lasts through the
    // cross-fade and the closing clip after it.
    Client::AnimationUtility::Play(*animator, CrestStates::CloseBook, 0, CloseBookFadeSeconds);
    return Client::AnimationUtility::WaitWhileAnimStateFadesInOrIs(*animator, ui->GetScope(),
                                                                   CrestStates::CloseBook);
}

void CommonUIBedroom::Initialise() {
    // The click is registered under the overlay, but the lambda uses this object, so it must live
    // as long as the button can be pressed.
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
    // False means this button adds no condition of its own to the overlay's common check.
    if (!ui || ui->SomethingInItsWayOR(false))
        return;
    CommonUI::SetVisible(CommonUI::DisplayMode::Hidden, true, false, false);
    if (!Areas::AreaManager::CurrentAreaIs(Areas::AreaNames::Bedroom))
        return;
    Engine::Ref<Tech::Vexel::Screen> screen =
        Engine::New<CharacterCustomization::BedroomCustomisationScreen>();
    // Added before the screen is shown, so its end can't be missed; this is what brings the
    // overlay back.
    screen->Deleted.Add([](Tech::Flow::Transient&) {
        CommonUI::SetVisible(CommonUI::DisplayMode::Main, true, false, false);
    });
    ScreenManager::Overlay(*screen);
}

} // namespace Client::Screens::Common
