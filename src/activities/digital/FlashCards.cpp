/*
 * Implements picture cards that pass button taps on to their owner. The base keeps the texture and
 * raises Clicked, while each derived card binds its layout in PostInstantiate, wires its button to
 * ButtonClicked and shows the picture in its own way. A card has to be instantiated before
 * SetImageAndName, because without a layout SetImage shows nothing.
 */
#include "activities/digital/FlashCards.h"

#include "assets/Activities.h"
#include "layouts/DigitalMatchMasterToFindFive.h"
#include "layouts/DigitalShared.h"

#include "app/widgets/ConstrainedAspectRationFitter.h"
#include "app/widgets/TeacherDashboardButton.h"

#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Client::Activities::DigitalActivities::Common::Physicals {

BaseFlashCard::BaseFlashCard(Tech::Vexel::Scope& scope) : Physical(scope) {}
// The copy starts with the same picture, but Clicked is left out of the initialisers and so begins
// empty.
BaseFlashCard::BaseFlashCard(const BaseFlashCard& other) : Physical(other), _texture(other._texture) {}

void BaseFlashCard::SetImageAndName(const std::string& name) {
    SetImage(_texture);
    SetName(name);
}

// A name given before the card has a scene node is dropped, not kept for later.
void BaseFlashCard::SetName(const std::string& name) {
    if (HasSceneNode())
        SetSceneNodeName(name);
}

void BaseFlashCard::ButtonClicked() {
    if (Clicked.Count() > 0)
        Clicked.Raise(*this);
}

SmallFlashCard::SmallFlashCard(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// The layout is not carried over, as it is bound to the other card's node; the copy gets its own
// in PostInstantiate.
SmallFlashCard::SmallFlashCard(const SmallFlashCard& other) : CloneableWrapper(other) {}
SmallFlashCard::~SmallFlashCard() = default;

std::optional<Tech::Vexel::Assets::AssetKey> SmallFlashCard::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::LanguageCheck::UIs::FlashCard);
}

void SmallFlashCard::PostInstantiate() {
    BaseFlashCard::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    _layout->CardButton->OnClick.Add(this, [this] { ButtonClicked(); });
}

void SmallFlashCard::SetImage(const Engine::Ref<Engine::Texture>& picture) {
    if (_layout && _layout->ElementRawImage)
        _layout->ElementRawImage->SetTexture(picture);
}

DynamicFlashCard::DynamicFlashCard(Tech::Vexel::Scope& scope, int32_t outlineSize)
    : CloneableWrapper(scope), _outlineSize(outlineSize) {}
// The outline size must be copied because the copy's PostInstantiate reads it; the layout stays
// empty until then.
DynamicFlashCard::DynamicFlashCard(const DynamicFlashCard& other)
    : CloneableWrapper(other), _outlineSize(other._outlineSize) {}
DynamicFlashCard::~DynamicFlashCard() = default;

std::optional<Tech::Vexel::Assets::AssetKey> DynamicFlashCard::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::Common::Physicals::DynamicFlashCard);
}

void DynamicFlashCard::PostInstantiate() {
    BaseFlashCard::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    _layout->Button->OnClick.Add(this, [this] { ButtonClicked(); });
    // The outline takes the opposite offsets to the root. At the default of 10 the root gets 10
    // and -10, while the outline gets -10 and 10 and so reaches 10 units past its anchors on every
    // side.
    const auto o = static_cast<float>(_outlineSize);
    auto& root = *_layout->ParentRect;
    root.SetOffsetMin({o, o});
    root.SetOffsetMax({-o, -o});
    root.SetSizeDelta({150, 250});
    auto& outline = *_layout->OutlineRect;
    outline.SetOffsetMin({-o, -o});
    outline.SetOffsetMax({o, o});
}

void DynamicFlashCard::SetImage(const Engine::Ref<Engine::Texture>& picture) {
    if (!_layout)
        return;
    if (_layout->RawImage)
        _layout->RawImage->SetTexture(picture);
    // The height test prevents a division by zero. A picture of 300 by 200 gives a ratio of 1.5; a
    // null or zero-height picture leaves the card's last ratio in place, although the image above
    // has already been given it.
    if (picture && picture->Height() > 0 && _layout->ConstrainedAspectRationFitter)
        _layout->ConstrainedAspectRationFitter->SetAspectRatio(static_cast<float>(picture->Width()) /
                                                               static_cast<float>(picture->Height()));
}

} // namespace Client::Activities::DigitalActivities::Common::Physicals
