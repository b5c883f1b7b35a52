#pragma once

#include "framework/flow/Flow.h"
#include "framework/scene/Physical.h"

#include "engine/core/Enum.h"
#include "engine/core/Event.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
class Sprite;
class Transform;
} // namespace Engine
namespace Engine::UI {
class Button;
}

namespace Client::Layouts::Activities::Songs::Common::Physicals::SelectionUI::SongSelectionUI {
class SongSelectionUILayout;
}

namespace Client::Activities::Songs::Legacy {

/// The picture picker a song shows at its interaction point: up to six pictures in six item
/// slots; the child taps pictures into four chosen slots (a chosen slot tapped empties again)
/// and presses Play, and the chosen slots still empty are then filled at random.
class SelectionUI : public Tech::Vexel::CloneableWrapper<SelectionUI, Tech::Vexel::Physical> {
public:
    using Layout =
        Layouts::Activities::Songs::Common::Physicals::SelectionUI::SongSelectionUI::SongSelectionUILayout;
    static constexpr int NumItemSlots = 6;
    static constexpr int NumChosenSlots = 4;
    static constexpr std::string_view QuestionMark = "?";
    static constexpr std::string_view EmptyMark = "";

    explicit SelectionUI(Tech::Vexel::Scope& scope);
    SelectionUI(const SelectionUI& other);
    ~SelectionUI() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// Item index to the key of its picture; the owner fills 0, 1, 2... before the picker loads.
    std::map<int, Engine::EnumKey> Items;
    /// The item of each chosen slot, -1 where it is empty.
    std::vector<int> ChosenItems = std::vector<int>(NumChosenSlots, -1);

    void SelectItemAt(int slotIndex);
    void DeselectItemAt(int chosenSlotIndex);
    /// Ends once Play has been pressed: the empty chosen slots are filled and the picker leaves.
    /// With `doDelayAfterSelection` it waits a second more.
    Tech::Flow::Routine WaitForSelection(bool doDelayAfterSelection);
    void RandomizeTheRestOfChosenItems();
    void SetSelectButtonEnabled(bool enable);
    /// Play is pressed; nothing before the layout is bound.
    void PressPlay() { _didPressPlay = true; }
    bool DidPressPlay() const noexcept { return _didPressPlay; }
    /// Whether the board listens to its buttons: from the start of `WaitForSelection` until Play.
    /// Before, its buttons show greyed and take no tap, so a child sees it is not ready yet.
    bool TakesTaps() const noexcept { return _takesTaps; }

    /// The picture in an item slot or a chosen slot; null where it is empty.
    Engine::SceneObject* ItemInSlot(int slotIndex) const;
    Engine::SceneObject* ItemInChosenSlot(int chosenSlotIndex) const;
    /// The buttons the child taps, for whoever must find them on the screen.
    Engine::SceneObject* ItemSlotButton(int slotIndex) const;
    Engine::SceneObject* ChosenSlotButton(int chosenSlotIndex) const;
    Engine::SceneObject* PlayButtonObject() const;

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    Engine::SceneObject* CreateItem(int index, const Engine::EnumKey& asset, Engine::SceneObject& parent);
    /// A picture is named after the item it shows.
    static constexpr std::string_view ItemPrefix = "Item";
    static std::optional<int> IndexOf(const Engine::SceneObject& picture);
    void Shake(Engine::SceneObject& picture);
    void RemoveClickHandlers();
    /// The six item slots, the four chosen slots and Play, in that order; absent ones are null.
    std::array<Engine::UI::Button*, NumItemSlots + NumChosenSlots + 1> Buttons() const;
    void SetButtonsInteractable(bool interactable);

    std::shared_ptr<Layout> _layout;
    /// The loaded pictures by item, shared with the clones the owner makes.
    std::shared_ptr<std::map<int, Engine::Ref<Engine::Sprite>>> _pictures;
    std::map<int, Engine::Weak<Engine::SceneObject>> _itemInSlots;
    std::map<int, Engine::Weak<Engine::SceneObject>> _itemInChosenSlots;
    std::array<Engine::Weak<Engine::SceneObject>, NumItemSlots> _slotButtons;
    std::array<Engine::Weak<Engine::SceneObject>, NumChosenSlots> _chosenSlotButtons;
    bool _didPressPlay = false;
    bool _takesTaps = false;
};

/// The picker of a document show, which tells its owner once the choice is over.
class SelectionUIExtended : public Tech::Vexel::CloneableWrapper<SelectionUIExtended, SelectionUI> {
public:
    using CloneableWrapper::CloneableWrapper;

    Engine::Event<> OnSelected;

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine RunSelection();
};

} // namespace Client::Activities::Songs::Legacy
