#include "activities/storybook2/Storybook2UI.h"

#include "activities/storybook2/Storybook2ActivitySettings.h"

#include "assets/AssetKeys.h"

#include "framework/scene/GameCanvas.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <cmath>

namespace Client::Activities::Storybook2 {

namespace {

using Settings = Storybook2ActivitySettings;

void DestroyControl(Engine::Weak<Engine::UI::Button> button) {
    if (auto* control = button.Get(); control && !control->IsDestroyed())
        Engine::SceneObject::Destroy(control->Owner());
}

} // namespace

std::optional<Tech::Vexel::Assets::AssetKey> Storybook2UI::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Storybook2::Physicals::Storybook2UI);
}

void Storybook2UI::PostInstantiate() {
    _layout.emplace(SceneNode());
    if (auto* background = _layout->BackgroundGO.Get())
        background->SetActive(false);
    SetShown(_layout->ExitFullscreenButton, false);
}

void Storybook2UI::SetPageOverviewText(int32_t current, int32_t total) {
    if (auto* text = _layout->PageOverviewText.Get())
        text->SetText(std::to_string(current) + " / " + std::to_string(total));
}

void Storybook2UI::SetTitlePage(const Engine::Ref<Engine::Sprite>& picture, const std::string& title) {
    if (auto* image = _layout->TitlePage.Get()) {
        image->SetSprite(picture);
        image->SetEnabled(picture != nullptr);
    }
    if (auto* text = _layout->TitleText.Get())
        text->SetText(title);
}

void Storybook2UI::SetTitleEnabled(bool enabled) {
    if (auto* node = _layout->TitlePageSceneNode.Get())
        node->SetActive(enabled);
    if (auto* background = _layout->BackgroundGO.Get())
        background->SetActive(!enabled);
}

bool Storybook2UI::TitleEnabled() const {
    auto* node = _layout->TitlePageSceneNode.Get();
    return node && node->ActiveSelf();
}

void Storybook2UI::SetupText(const Orvane::Curriculum::Storybook::BookData& book) {
    for (auto* text : {_layout->LeftPageText.Get(), _layout->RightPageText.Get()})
        if (text)
            text->SetFontSize(static_cast<float>(book.TargetFontSize));
}

void Storybook2UI::SetShown(Engine::Weak<Engine::UI::Button> button, bool shown) {
    if (auto* control = button.Get(); control && !control->IsDestroyed())
        control->Owner().SetActive(shown);
}

void Storybook2UI::SetInteractable(Engine::Weak<Engine::UI::Button> button, bool interactable) {
    if (auto* control = button.Get(); control && !control->IsDestroyed())
        control->SetInteractable(interactable);
}

void Storybook2UI::ShowArrows(bool left, bool right) {
    SetShown(_layout->LeftButton, left);
    SetShown(_layout->RightButton, right);
}

void Storybook2UI::SetPlayPauseIcon(bool playing) {
    if (auto* play = _layout->PlayIcon.Get())
        play->SetActive(!playing);
    if (auto* pause = _layout->PauseIcon.Get())
        pause->SetActive(playing);
}

bool Storybook2UI::IsWideScreen(float aspectRatio) {
    // Rounded as the screen's ratio is shown, to the nearest hundredth with halves to even.
    return std::nearbyint(aspectRatio * 100.0f) >= std::nearbyint(16.0f / 9.0f * 100.0f);
}

void Storybook2UI::ForceFullscreenIfWidescreen() {
    if (!IsWideScreen(Tech::Vexel::GameCanvas::AspectRatio()))
        return;
    SetFullscreen(true, false, false);
    DisableFullscreenFeature();
}

void Storybook2UI::EnableFullscreenButton() {
    if (!Settings::EnableFullscreen || IsWideScreen(Tech::Vexel::GameCanvas::AspectRatio()))
        return;
    if (auto* button = _layout->EnterFullscreenButton.Get(); button && !button->IsDestroyed()) {
        if (auto* image = button->Owner().GetComponent<Engine::UI::Image>())
            image->SetColor(Engine::Color(1, 1, 1, 1));
        button->SetInteractable(true);
    }
}

void Storybook2UI::SetFullscreen(bool isFullscreen, bool doButtons, bool doTweening) {
    SetInteractable(_layout->LeftButton, false);
    SetInteractable(_layout->RightButton, false);
    auto* canvas = _layout->RenderTextureCanvasRectTransform.Get();
    const glm::vec3 windowed(Settings::DefaultScale, Settings::DefaultScale, 1);
    const glm::vec3 target = isFullscreen ? Settings::FullscreenLocalScale : windowed;
    if (canvas) {
        auto& node = canvas->Owner();
        Engine::Tweener::Stop(node);
        if (isFullscreen)
            node.GetTransform().SetLocalScale(windowed);
        if (doTweening) {
            Engine::TweenOptions grow;
            grow.Time = Settings::FullscreenTransitionTime;
            grow.Ease = Engine::EaseType::OutSine;
            Engine::Tweener::ScaleTo(node, target, grow);
        } else {
            node.GetTransform().SetLocalScale(target);
        }
    }
    if (!isFullscreen || doButtons) {
        for (const auto& button : {_layout->QuitButton, _layout->PageOverviewButton,
                                   _layout->EnterFullscreenButton, _layout->AutoPlayButton})
            SetShown(button, !isFullscreen);
        SetShown(_layout->ExitFullscreenButton, isFullscreen);
    }
    _isFullscreen = isFullscreen;
    NewCoroutine(&Storybook2UI::FitPageCurl, this, doTweening);
}

void Storybook2UI::SetFullscreenButtonInteractability(bool interactable) {
    SetInteractable(_layout->EnterFullscreenButton, interactable);
    SetInteractable(_layout->ExitFullscreenButton, interactable);
}

void Storybook2UI::DisableOverviewFeature() { DestroyControl(_layout->PageOverviewButton); }

void Storybook2UI::DisableFullscreenFeature() {
    DestroyControl(_layout->EnterFullscreenButton);
    DestroyControl(_layout->ExitFullscreenButton);
}

Tech::Flow::Routine Storybook2UI::FitPageCurl(bool waitForTransition) {
    if (waitForTransition)
        co_yield Settings::FullscreenTransitionTime;
    SetInteractable(_layout->LeftButton, true);
    SetInteractable(_layout->RightButton, true);
    // The curl stands beside the pages in the book, so it takes the pages' rectangle and is
    // scaled with the book, big or small.
    if (auto* fitter = _layout->FitterRectTransform.Get(); fitter && _pageCurl && _pageCurl->HasSceneNode())
        _pageCurl->SetRectTransform(*fitter);
}

Engine::UI::RectTransform* Storybook2UI::Corner(PageTurnDirection direction) const {
    return direction == PageTurnDirection::Right ? _layout->FakeCurlRightRectTransform.Get()
                                                 : _layout->FakeCurlLeftRectTransform.Get();
}

Tech::Flow::Routine Storybook2UI::ScaleCorner(PageTurnDirection direction, float scale) {
    auto* corner = Corner(direction);
    if (!corner)
        co_return;
    Engine::TweenOptions fold;
    fold.Time = Settings::FakeCurlTime;
    fold.Ease = Engine::EaseType::Linear;
    auto tween = Engine::Tweener::ScaleTo(corner->Owner(), glm::vec3(scale), fold);
    while (tween && !tween->IsDone())
        co_yield nullptr;
}

Tech::Flow::Routine Storybook2UI::FakeCurlUnfold(PageTurnDirection direction) {
    co_yield ScaleCorner(direction, 0);
}

Tech::Flow::Routine Storybook2UI::FakeCurlRefold(PageTurnDirection direction) {
    co_yield ScaleCorner(direction, 1);
}

void Storybook2UI::ResetFakeCurlScale() {
    for (auto* corner : {Corner(PageTurnDirection::Left), Corner(PageTurnDirection::Right)})
        if (corner) {
            Engine::Tweener::Stop(corner->Owner());
            corner->GetTransform().SetLocalScale(glm::vec3(0));
        }
}

float Storybook2UI::FakeCurlScale(PageTurnDirection direction) const {
    auto* corner = Corner(direction);
    return corner ? corner->GetTransform().LocalScale().x : 0;
}

std::optional<Tech::Vexel::Assets::AssetKey> Storybook2SpeechBubble::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::Storybook2::Physicals::Storybook2SpeechBubble);
}

void Storybook2SpeechBubble::PostInstantiate() { _layout.emplace(SceneNode()); }

std::string Storybook2SpeechBubble::Text() const {
    auto* text = _layout->Text.Get();
    return text ? text->GetText() : std::string();
}

void Storybook2SpeechBubble::SetText(const std::string& text) {
    if (auto* widget = _layout->Text.Get())
        widget->SetText(text);
}

void Storybook2SpeechBubble::Place(const Orvane::Curriculum::Storybook::SpeechBubbleData& data) {
    if (auto* body = _layout->Image.Get())
        body->Owner().GetComponent<Engine::UI::RectTransform>()->SetSizeDelta(
            {data.Rect.Width, data.Rect.Height});
    if (auto* rect = _layout->SpeechBubbleRectTransform.Get()) {
        rect->SetAnchorMin({data.AnchorMin[0], data.AnchorMin[1]});
        rect->SetAnchorMax({data.AnchorMax[0], data.AnchorMax[1]});
        rect->SetAnchoredPosition({0, 0});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    SetText(data.Text);
}

std::optional<Tech::Vexel::Assets::AssetKey> Storybook2InvisibleButton::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::Storybook2::Physicals::Storybook2InvisibleButton);
}

void Storybook2InvisibleButton::PostInstantiate() {
    _layout.emplace(SceneNode());
    if (auto* button = _layout->Button.Get())
        button->OnClick.Add(this, [this] {
            if (OnClickAction)
                OnClickAction();
        });
}

void Storybook2InvisibleButton::Place(const Orvane::Curriculum::Storybook::InteractableData& data) {
    auto* rect = _layout->RectTransform.Get();
    if (!rect)
        return;
    rect->Owner().GetTransform().SetLocalScale(glm::vec3(1));
    rect->SetSizeDelta({data.Rect.Width, data.Rect.Height});
    rect->SetAnchorMin({data.AnchorMin[0], data.AnchorMin[1]});
    rect->SetAnchorMax({data.AnchorMax[0], data.AnchorMax[1]});
    rect->SetAnchoredPosition({0, 0});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

void Storybook2InvisibleButton::SetSparkleShown(bool shown) {
    if (auto* sparkle = _layout->Sparkle.Get())
        sparkle->SetActive(shown);
}

bool Storybook2InvisibleButton::SparkleShown() const {
    auto* sparkle = _layout->Sparkle.Get();
    return sparkle && sparkle->ActiveSelf();
}

} // namespace Client::Activities::Storybook2
