/*
 * Runs a board on which the player moves items from item slots into a row of chosen slots and
 * confirms with a play button. Loading fetches the pictures, instantiation builds the layout and
 * fills the item slots, and the wait routine then connects the taps and runs until play is
 * pressed. Two maps record which picture sits in which slot, while ChosenItems holds the resulting
 * item indexes, with -1 for an open place. Both must change together whenever a picture moves. A
 * derived board starts the wait by itself and raises an event when it is over.
 */
#include "activities/songs/legacy/SelectionUI.h"

#include "activities/songs/legacy/SongsSettings.h"
#include "animations/Activities/Songs/Common/Physicals/SelectionUI/SongSelectionUI.h"
#include "assets/Activities.h"
#include "layouts/SortItSongsAndShadows.h"

#include "activities/activities2d/SpriteLoading.h"
#include "app/animation/AnimationUtility.h"

#include "framework/assets/Asset.h"
#include "framework/general/Rand.h"
#include "framework/scene/Scope.h"

#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Client::Activities::Songs::Legacy {

namespace Keys = Client::Assets::Activities::Songs_::Common::Physicals;

SelectionUI::SelectionUI(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope), _pictures(std::make_shared<std::map<int, Engine::Ref<Engine::Sprite>>>()) {}
// A clone shares the loaded pictures with its source through the shared pointer, but starts with a
// choice of its own: every place is -1, whatever the source had chosen.
SelectionUI::SelectionUI(const SelectionUI& other)
    : CloneableWrapper(other), Items(other.Items), ChosenItems(NumChosenSlots, -1),
      _pictures(other._pictures) {}
SelectionUI::~SelectionUI() = default;

std::optional<Tech::Vexel::Assets::AssetKey> SelectionUI::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::SelectionUI::SongSelectionUI);
}

Tech::Flow::Routine SelectionUI::LoadInternal() {
    for (const auto& [index, key] : Items) {
        auto picture = Activities2D::LoadSpriteAsync(Tech::Vexel::Assets::AssetKey(key), GetScope());
        // Waits for each picture in turn before asking for the next. One that is not available is
        // left out of the map, and its item later keeps the sprite of the master.
        co_yield picture;
        if (picture->Available())
            (*_pictures)[index] = picture->Value();
    }
    co_yield Physical::LoadInternal();
}

void SelectionUI::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    // The master serves only as the pattern that CreateItem copies, so it is hidden itself.
    if (auto* master = _layout->ItemMaster.Get())
        master->SetActive(false);
    // The order of this array is a contract: item slots, then chosen slots, then play. The chosen
    // slots are therefore found at NumItemSlots + i, and play at the back.
    const auto buttons = Buttons();
    for (int i = 0; i < NumItemSlots; ++i)
        if (auto* button = buttons[size_t(i)])
            _slotButtons[size_t(i)] = Engine::Weak<Engine::SceneObject>(&button->Owner());
    for (int i = 0; i < NumChosenSlots; ++i)
        if (auto* button = buttons[size_t(NumItemSlots) + size_t(i)])
            _chosenSlotButtons[size_t(i)] = Engine::Weak<Engine::SceneObject>(&button->Owner());
    // The board comes up before its owner waits for the choice: until then it takes no tap,
    // and shows it.
    SetButtonsInteractable(_takesTaps);
    int slot = 0;
    // Slots are filled in the order of Items. Items beyond the last slot get no picture, yet they
    // stay in Items and can still be drawn when the open places are filled at random.
    for (const auto& [index, key] : Items) {
        if (slot >= NumItemSlots)
            break;
        if (auto button = _slotButtons[size_t(slot)].Lock())
            if (auto* picture = CreateItem(index, key, *button))
                _itemInSlots[slot] = Engine::Weak<Engine::SceneObject>(picture);
        // Counted up even when no picture could be made, so a failure leaves a gap instead of
        // shifting the later items.
        ++slot;
    }
}

std::array<Engine::UI::Button*, SelectionUI::NumItemSlots + SelectionUI::NumChosenSlots + 1>
SelectionUI::Buttons() const {
    if (!_layout)
        return {};
    return {
        _layout->ItemSlot1Button.Get(),   _layout->ItemSlot2Button.Get(),   _layout->ItemSlot3Button.Get(),
        _layout->ItemSlot4Button.Get(),   _layout->ItemSlot5Button.Get(),   _layout->ItemSlot6Button.Get(),
        _layout->ChosenSlot1Button.Get(), _layout->ChosenSlot2Button.Get(), _layout->ChosenSlot3Button.Get(),
        _layout->ChosenSlot4Button.Get(), _layout->PlayButton.Get()};
}

void SelectionUI::SetButtonsInteractable(bool interactable) {
    for (auto* button : Buttons())
        if (button)
            button->SetInteractable(interactable);
}

// Copies the master into a slot and makes it fill that slot through its anchors and offsets, at
// 0.8 of its scale. Gives null when the board has no layout or master.
Engine::SceneObject* SelectionUI::CreateItem(int index, const Engine::EnumKey&, Engine::SceneObject& parent) {
    auto* master = _layout ? _layout->ItemMaster.Get() : nullptr;
    if (!master)
        return nullptr;
    auto copy = Engine::SceneObject::Instantiate(*master, &parent);
    // The copy is switched on explicitly because the master it comes from was switched off.
    copy->SetActive(true);
    auto& transform = copy->GetTransform();
    transform.SetLocalPosition(glm::vec3(0));
    transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform.SetLocalScale(glm::vec3(0.8f));
    if (auto* rect = copy->GetComponent<Engine::UI::RectTransform>()) {
        rect->SetAnchors(glm::vec2(0), glm::vec2(1));
        rect->SetOffsetMin(glm::vec2(0));
        rect->SetOffsetMax(glm::vec2(0));
    }
    if (auto* image = copy->GetComponent<Engine::UI::Image>()) {
        auto picture = _pictures->find(index);
        if (picture != _pictures->end())
            image->SetSprite(picture->second);
    }
    // The name is the picture's only record of its item: IndexOf reads the index back from it
    // after the picture has moved, so renaming a picture would lose the link.
    copy->SetName(std::string(ItemPrefix) + std::to_string(index));
    return copy.Get();
}

// Reads the digits after the prefix, so a suffix of "12" goes 1, then 1 * 10 + 2 = 12. Any other
// character, a minus sign included, gives none.
std::optional<int> SelectionUI::IndexOf(const Engine::SceneObject& picture) {
    std::string_view name = picture.Name();
    if (!name.starts_with(ItemPrefix))
        return std::nullopt;
    int index = 0;
    for (char c : name.substr(ItemPrefix.size())) {
        if (c < '0' || c > '9')
            return std::nullopt;
        index = index * 10 + (c - '0');
    }
    return index;
}

void SelectionUI::Shake(Engine::SceneObject& picture) {
    Engine::Tweener::ShakeRotation(picture, glm::vec3(0, 0, 20), {.Time = 0.5f});
}

// The map holds weak references, so an entry may outlive its picture. An object that is gone or
// marked as destroyed counts as an empty slot.
Engine::SceneObject* SelectionUI::ItemInSlot(int slotIndex) const {
    auto found = _itemInSlots.find(slotIndex);
    auto object = found == _itemInSlots.end() ? nullptr : found->second.Lock();
    return object && !object->IsDestroyed() ? object.Get() : nullptr;
}

Engine::SceneObject* SelectionUI::ItemInChosenSlot(int chosenSlotIndex) const {
    auto found = _itemInChosenSlots.find(chosenSlotIndex);
    auto object = found == _itemInChosenSlots.end() ? nullptr : found->second.Lock();
    return object && !object->IsDestroyed() ? object.Get() : nullptr;
}

Engine::SceneObject* SelectionUI::ItemSlotButton(int slotIndex) const {
    return slotIndex >= 0 && slotIndex < NumItemSlots ? _slotButtons[size_t(slotIndex)].Lock().Get()
                                                      : nullptr;
}

Engine::SceneObject* SelectionUI::ChosenSlotButton(int chosenSlotIndex) const {
    return chosenSlotIndex >= 0 && chosenSlotIndex < NumChosenSlots
               ? _chosenSlotButtons[size_t(chosenSlotIndex)].Lock().Get()
               : nullptr;
}

Engine::SceneObject* SelectionUI::PlayButtonObject() const {
    auto* button = _layout ? _layout->PlayButton.Get() : nullptr;
    return button ? &button->Owner() : nullptr;
}

// Puts the item of a slot into the first open chosen slot. With 0 and 2 taken, the next one goes
// to 1. Nothing happens when the item slot is empty or the row is full.
void SelectionUI::SelectItemAt(int slotIndex) {
    auto* picture = ItemInSlot(slotIndex);
    if (!picture)
        return;
    int free = -1;
    for (int k = 0; k < NumChosenSlots && free < 0; ++k)
        if (!ItemInChosenSlot(k))
            free = k;
    auto target = free < 0 ? Engine::Ref<Engine::SceneObject>() : _chosenSlotButtons[size_t(free)].Lock();
    if (!target)
        return;
    const int index = IndexOf(*picture).value_or(slotIndex);
    Engine::SceneObject* chosen = nullptr;
    // With multiple selection the original stays where it is and a copy is chosen, so the same
    // item can be taken again. Otherwise the picture itself moves, and its slot entry is erased so
    // that another tap there finds nothing.
    if (Songs::SongsActivitySettings::MultipleItemSelection) {
        auto key = Items.count(index) ? Items.at(index) : Engine::EnumKey();
        chosen = CreateItem(index, key, *target);
    } else {
        chosen = picture;
        _itemInSlots.erase(slotIndex);
        chosen->GetTransform().SetParent(&target->GetTransform(), false);
        if (auto* rect = chosen->GetComponent<Engine::UI::RectTransform>()) {
            rect->SetAnchors(glm::vec2(0), glm::vec2(1));
            rect->SetOffsetMin(glm::vec2(0));
            rect->SetOffsetMax(glm::vec2(0));
        }
        chosen->GetTransform().SetLocalPosition(glm::vec3(0));
        chosen->GetTransform().SetLocalScale(glm::vec3(1));
        chosen->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
    if (!chosen)
        return;
    _itemInChosenSlots[free] = Engine::Weak<Engine::SceneObject>(chosen);
    Shake(*chosen);
    // Stored at the same position as the picture, because DeselectItemAt clears both by that one
    // slot number.
    ChosenItems[size_t(free)] = index;
    if (auto* text = target->GetComponentInChildren<Engine::UI::UIText>(true))
        text->SetText(std::string(EmptyMark));
}

// Undoes SelectItemAt. The check for a picture also guards the array accesses below, since the map
// only gets entries for valid chosen slots.
void SelectionUI::DeselectItemAt(int chosenSlotIndex) {
    auto* picture = ItemInChosenSlot(chosenSlotIndex);
    if (!picture)
        return;
    if (Songs::SongsActivitySettings::MultipleItemSelection) {
        // Only the copy goes; the original never left its item slot.
        Engine::SceneObject::Destroy(*picture);
        _itemInChosenSlots.erase(chosenSlotIndex);
    } else {
        const int index = IndexOf(*picture).value_or(0);
        _itemInChosenSlots.erase(chosenSlotIndex);
        // The item index serves as slot number here, which relies on Items being numbered from 0
        // in the order of the slots.
        _itemInSlots[index] = Engine::Weak<Engine::SceneObject>(picture);
        if (auto slot = _slotButtons[size_t(std::clamp(index, 0, NumItemSlots - 1))].Lock())
            picture->GetTransform().SetParent(&slot->GetTransform(), false);
        picture->GetTransform().SetLocalPosition(glm::vec3(0));
        picture->GetTransform().SetLocalScale(glm::vec3(1));
        picture->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        Shake(*picture);
    }
    // Opens the place again, both for the next selection and for the random filling.
    ChosenItems[size_t(chosenSlotIndex)] = -1;
    if (auto slot = _chosenSlotButtons[size_t(chosenSlotIndex)].Lock())
        if (auto* text = slot->GetComponentInChildren<Engine::UI::UIText>(true))
            text->SetText(std::string(QuestionMark));
}

// Replaces each remaining -1 with an item index and leaves the player's own choices alone.
// ChosenItems is handed over anew for every draw, so a draw sees the ones before it. No pictures
// are added to the board.
void SelectionUI::RandomizeTheRestOfChosenItems() {
    std::vector<int> keys;
    for (const auto& [index, key] : Items)
        keys.push_back(index);
    for (int k = 0; k < NumChosenSlots; ++k)
        if (ChosenItems[size_t(k)] < 0)
            ChosenItems[size_t(k)] = Tech::General::Rand::RandomItem(keys, ChosenItems);
}

// Affects the play button alone. WaitForSelection switches all buttons on when it starts, so
// disabling play before that does not last.
void SelectionUI::SetSelectButtonEnabled(bool enable) {
    if (auto* button = _layout ? _layout->PlayButton.Get() : nullptr)
        button->SetInteractable(enable);
}

// Clears the click events entirely, including handlers that were added from elsewhere.
void SelectionUI::RemoveClickHandlers() {
    for (auto* button : Buttons())
        if (button)
            button->OnClick.Clear();
}

// Connects the buttons, waits for play and completes the choice. When the routine ends,
// ChosenItems has been through the random filling and can be read. If play was already pressed,
// connecting and waiting are skipped.
Tech::Flow::Routine SelectionUI::WaitForSelection(bool doDelayAfterSelection) {
    if (_layout && !_didPressPlay) {
        const auto buttons = Buttons();
        // The slot number is captured by value, as the handlers run long after the loop has ended.
        for (int i = 0; i < NumItemSlots; ++i)
            if (auto* button = buttons[size_t(i)])
                button->OnClick.Add(this, [this, i] { SelectItemAt(i); });
        for (int i = 0; i < NumChosenSlots; ++i)
            if (auto* button = buttons[size_t(NumItemSlots) + size_t(i)])
                button->OnClick.Add(this, [this, i] { DeselectItemAt(i); });
        if (auto* play = buttons.back())
            play->OnClick.Add(this, [this] { _didPressPlay = true; });
        _takesTaps = true;
        SetButtonsInteractable(true);
    }
    // Gives control back on every pass; the flag is set by the handler of the play button, not by
    // this routine.
    while (!_didPressPlay)
        co_yield nullptr;
    _takesTaps = false;
    // The handlers go before the places are filled, so a late tap can no longer change the choice.
    RemoveClickHandlers();
    RandomizeTheRestOfChosenItems();
    if (auto* animator = HasSceneNode() ? SceneNode().GetComponent<Engine::Animator>() : nullptr)
        AnimationUtility::Play(*animator,
                               Animations::Activities::Songs::Common::Physicals::SelectionUI::
                                   SongSelectionUI::SongSelectionUIAnimations::Exit,
                               0, 0.0f);
    // The exit animation has only been started at this point; with the flag set, the caller is
    // held for a further wait while it plays.
    if (doDelayAfterSelection)
        co_yield 1000;
}

void SelectionUIExtended::PostInstantiate() {
    // The base must come first: it builds the layout, without which WaitForSelection would connect
    // no buttons.
    SelectionUI::PostInstantiate();
    NewCoroutine(&SelectionUIExtended::RunSelection, this);
}

Tech::Flow::Routine SelectionUIExtended::RunSelection() {
    // The event is raised only after the whole wait, delay included, so listeners find the choice
    // completed.
    co_yield WaitForSelection(true);
    OnSelected.Raise();
}

} // namespace Client::Activities::Songs::Legacy
