/*
 * Implements the parts of the picker that need no template: the picture entry, the factory that
 * makes entries by type, the storybook loader and a relay for a trigger's interactions. A picker
 * clones its entries from one made by the factory, fills them with pictures the loader hands to a
 * callback, and on start asks the loader for the value behind each chosen entry.
 */
#include "screens/common/DataPicker.h"

#include "assets/AssetKeys.h"

#include "world/actors/Interactable.h"

#include "curriculum/objects/DataSourceObjects.h"
#include "framework/assets/Asset.h"
#include "teacher/curriculum/CollectionManager.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "framework/general/Log.h"

namespace Client::Screens::Common {

using Orvane::Curriculum::Data::Objects::CurriculumStorybook2;

// The choice flips before the event goes out because DataPicker counts the Selected flags in its
// Clicked handler. SetSelected is virtual, so the outline of an ImageListItem changes with the
// flag.
void BaseListItem::OnClick() {
    SetSelected(!Selected);
    Clicked.Raise(*this);
}

ImageListItem::ImageListItem(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}

std::optional<Tech::Vexel::Assets::AssetKey> ImageListItem::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Common::Physicals::ImageListItem);
}

void ImageListItem::PostInstantiate() {
    BaseListItem::PostInstantiate();
    _layout.emplace(SceneNode());
    _layout->Button->OnClick.Add(this, [this] { OnClick(); });
    // Needs the layout bound above, since it also switches the outline off.
    SetSelected(false);
}

void ImageListItem::SetData(const Engine::Ref<Engine::Object>& data) {
    auto sprite = Engine::Cast<Engine::Sprite>(data);
    // Data that is not a sprite, or that comes before PostInstantiate, is dropped and the entry
    // keeps the picture it has.
    if (!sprite || !_layout)
        return;
    // The picture sits inside the card; a card without one shows the sprite on itself.
    auto* picture = SceneNode().GetTransform().Find("Image/Picture");
    auto* image = picture ? picture->Owner().GetComponent<Engine::UI::Image>() : _layout->Image.Get();
    if (image)
        image->SetSprite(sprite);
}

void ImageListItem::SetSelected(bool selected) {
    BaseListItem::SetSelected(selected);
    if (_layout && _layout->OutlineImage)
        _layout->OutlineImage->Owner().SetActive(selected);
}

Engine::Ref<BaseListItem> PickerHelper::CreateListItem(Tech::Vexel::Scope& scope,
                                                       std::type_index listItemType) {
    // The comparison is for the exact type, so a class derived from ImageListItem would throw too.
    if (listItemType == typeid(ImageListItem))
        return Engine::New<ImageListItem>(scope);
    throw Engine::InvalidArgumentError("Unhandled picker list item type " + std::string(listItemType.name()));
}

// Another kind of DataPicker needs its own definition of this: the template only declares it, and
// MouldKey refers to it even when PickerKey is set.
template <>
Tech::Vexel::Assets::AssetKey StorybookPicker::DefaultPickerKey() {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Common::Physicals::DefaultDataPicker);
}

Storybook2DataLoader::Book Storybook2DataLoader::Find(const std::string& id) {
    if (!Teacher::CollectionManager::IsInitialized())
        return {};
    return Engine::Cast<CurriculumStorybook2>(
        Teacher::CollectionManager::CurriculumObjects().Find(Orvane::Curriculum::Data::DocumentID(id)));
}

Tech::Flow::Routine
Storybook2DataLoader::LoadVisuals(Engine::Ref<Tech::Vexel::Scope> scope, std::string id,
                                  std::function<void(Engine::Ref<Engine::Object>)> onLoad) {
    // Every book shows its cover picture; the curriculum's thumbnails carry no picture of their own.
    Engine::Ref<Engine::Object> picture;
    // A failed load leaves the picture null, and onLoad still gets that null. DataPicker matches
    // pictures to data by index, so a skipped call would put each later picture on the wrong book.
    try {
        picture = Engine::RenderAssets::LoadSprite(Tech::Vexel::Assets::Asset::GetMapping<Engine::ImageAsset>(
            Client::Assets::Activities::Common::Pictures::StorybookCover, true));
    } catch (const std::exception& error) {
        Tech::General::Log::Error(std::string("The storybook cover did not load: ") + error.what());
    }
    co_yield nullptr;
    onLoad(picture);
}

Engine::Ref<Tech::Flow::Future<Storybook2DataLoader::Book>>
Storybook2DataLoader::LoadValue(const std::string& id) {
    // The future is filled before it is returned, so the picker can take the value without
    // waiting. An unknown id also fills it, with an empty reference.
    auto future = Engine::New<Tech::Flow::Future<Book>>(std::string());
    future->SetValue(Find(id));
    return future;
}

PickerTrigger::PickerTrigger(Physicals::Interactable& trigger,
                             std::function<void(Physicals::Actor&)> onInteract)
    : _trigger(&trigger), _onInteract(std::move(onInteract)) {
    trigger.OnInteract.Add([this](Physicals::Actor& actor) { OnInteractInternal(actor); });
    // An empty function must not be added, as calling an empty std::function throws.
    if (_onInteract)
        trigger.OnInteract.Add(_onInteract);
}

void PickerTrigger::OnInteractInternal(Physicals::Actor& actor) { Interacted.Raise(actor); }

} // namespace Client::Screens::Common
