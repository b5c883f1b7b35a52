/*
 * Drives a picture bubble that sits over one word of laid-out text. Instantiation binds the
 * layout, turns both picture components off and forwards button taps to Clicked. Initialise then
 * hides the bubble and loads its picture into one of the two components, while showing and placing
 * it are separate calls. Until the layout is bound, those calls do nothing and the bubble counts
 * as not showing.
 */
#include "app/widgets/TargetWordImage.h"

#include "app/widgets/FormattedText.h"
#include "app/widgets/FormattedTextGeometry.h"

#include "assets/World.h"
#include "framework/assets/Asset.h"
#include "framework/general/Log.h"

#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Client::UIs::FormattedText {

using Tech::Vexel::Assets::Asset;

std::optional<Tech::Vexel::Assets::AssetKey> TargetWordImage::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::World::UI::TargetWordImage);
}

void TargetWordImage::PostInstantiate() {
    Physical::PostInstantiate();
    _layout.emplace(SceneNode());
    // Both components start disabled, so the one that Initialise fills is the one that gets drawn.
    if (auto* raw = _layout->RawImage.Get())
        raw->SetEnabled(false);
    if (auto* image = _layout->Image.Get())
        image->SetEnabled(false);
    if (auto* button = _layout->TargetWordImageButton.Get())
        button->OnClick.Add(this, [weak = Engine::Weak<TargetWordImage>(this)] {
            if (auto* self = weak.Get(); self && !self->Clicked.Empty())
                self->Clicked.Raise();
        });
}

void TargetWordImage::Initialise(const Engine::EnumKey& picture) {
    Show(false);
    // A key without a type counts as an ordinary picture and takes the texture branch.
    bool portrait = picture.Type() && picture.Type()->FullName() == TargetWordNames::PortraitsEnum;
    try {
        std::string path = Asset::GetMapping<Engine::ImageAsset>(picture, true);
        if (portrait) {
            // Loading comes before the layout lookup, and the component is enabled last, so a load
            // that throws enables nothing.
            auto sprite = Engine::RenderAssets::LoadSprite(path);
            if (auto* image = _layout ? _layout->Image.Get() : nullptr) {
                image->SetSprite(sprite);
                image->SetEnabled(true);
            }
        } else {
            auto texture = Engine::RenderAssets::LoadTexture(path);
            if (auto* raw = _layout ? _layout->RawImage.Get() : nullptr) {
                raw->SetTexture(texture);
                raw->SetEnabled(true);
            }
        }
    } catch (const std::exception&) {
        Tech::General::Log::Error(
            std::string(portrait ? "Could not load sprite for obj: " : "Could not load texture for obj: ") +
            picture.ToString());
    }
}

void TargetWordImage::Show(bool show) {
    if (auto* rect = _layout ? _layout->TargetWordImageRectTransform.Get() : nullptr)
        rect->Owner().SetActive(show);
}

bool TargetWordImage::IsShowing() const {
    auto* rect = _layout ? _layout->TargetWordImageRectTransform.Get() : nullptr;
    return rect != nullptr && rect->Owner().ActiveSelf();
}

void TargetWordImage::PositionImage(Engine::Transform& textTransform, const Engine::Text::TextInfo& info,
                                    int word) {
    auto* rect = _layout ? _layout->TargetWordImageRectTransform.Get() : nullptr;
    // With five words, indexes 0 to 4 are accepted; any other leaves the bubble where it was.
    if (rect == nullptr || word < 0 || word >= static_cast<int>(info.Words.size()))
        return;
    glm::vec2 centre = FormattedTextGeometry::WordCentre(info, word);
    // The word's centre is in the text's local space, so it is carried through the text's
    // transform before it is used as a position.
    rect->SetPosition(textTransform.TransformPoint({centre.x, centre.y, 0}));
}

} // namespace Client::UIs::FormattedText
