#include "activities/storybook2/Storybook2UI.h"

#include "assets/AssetKeys.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Client::Activities::Storybook2 {

std::optional<Tech::Vexel::Assets::AssetKey> Storybook2UI::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Storybook2::Physicals::Storybook2UI);
}

void Storybook2UI::PostInstantiate() { _layout.emplace(SceneNode()); }

void Storybook2UI::SetPageCounter(int32_t current, int32_t total) {
    if (auto* text = _layout->PageCounterText.Get())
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

void Storybook2UI::ShowArrows(bool left, bool right) {
    SetShown(_layout->LeftButton, left);
    SetShown(_layout->RightButton, right);
}

void Storybook2UI::SetAutoplayIcon(bool playing) {
    if (auto* play = _layout->PlayIcon.Get())
        play->SetActive(!playing);
    if (auto* pause = _layout->PauseIcon.Get())
        pause->SetActive(playing);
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

} // namespace Client::Activities::Storybook2
