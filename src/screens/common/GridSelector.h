/*
 * Lets the user pick one value from a set of buttons cloned from a single master. AddValue clones
 * a button, gives it a text or sprite together with its value, and parents it to the selector. A
 * click stores that button's value, marks the buttons afresh and then raises ValueChanged.
 * LoadInternal loads the master, so it has to run before buttons are added.
 */
#pragma once

#include "screens/common/OutlinedButton.h"

#include "framework/flow/Routine.h"

#include <vector>

namespace Client::Screens::Common::GridSelector {

std::optional<Tech::Vexel::Assets::AssetKey> GridSelectorMouldKey();

/// A single choice among buttons laid out by the template's grid. Values are compared with ==:
/// enumerations by value, records by whatever equality they define (identity for pointers).
template <class TValue>
class GridSelector : public Tech::Vexel::CloneableWrapper<GridSelector<TValue>, Tech::Vexel::Physical> {
    using Base = Tech::Vexel::CloneableWrapper<GridSelector<TValue>, Tech::Vexel::Physical>;

public:
    using Button = SetupFlow::OutlinedButton<TValue>;
    using Layout = Client::Layouts::Screens::Popups::CultureSelector::GridSelector::GridSelectorLayout;

    explicit GridSelector(Tech::Vexel::Scope& scope)
        : Base(scope), _buttonMaster(Engine::New<Button>(scope)) {}

    /// Raised after a click chose a button, even the one already chosen.
    Engine::Event<const TValue&> ValueChanged;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return GridSelectorMouldKey(); }
    bool CanvasObject() const override { return true; }

    void AddValue(const std::string& text, TValue value) { CreateButton(&text, nullptr, std::move(value)); }
    void AddValue(const Engine::Ref<Engine::Sprite>& image, TValue value) {
        CreateButton(nullptr, &image, std::move(value));
    }

    const TValue& SelectedValue() const noexcept { return _selectedValue; }
    /// Marks the buttons; raises nothing, and a value no button stands for marks none.
    void SetSelectedValue(TValue value) {
        _selectedValue = std::move(value);
        // Each button with an equal value is marked: with values 1, 2, 2 and a selection of 2, the
        // second and third both are.
        for (auto& button : _buttons)
            button->SetSelected(button->RepresentedValue == _selectedValue);
    }
    // One disabled button makes the whole grid report false, while an empty grid reports true.
    bool Interactable() const {
        for (auto& button : _buttons)
            if (!button->Interactable())
                return false;
        return true;
    }
    void SetInteractable(bool interactable) {
        for (auto& button : _buttons)
            button->SetInteractable(interactable);
    }
    // The selected value survives, so SelectedValue may name a value that no button stands for any
    // longer.
    void Clear() {
        for (auto& button : _buttons)
            button->Delete();
        _buttons.clear();
    }
    const std::vector<Engine::Ref<Button>>& Buttons() const noexcept { return _buttons; }

protected:
    Tech::Flow::Routine LoadInternal() override {
        co_yield Base::LoadInternal();
        co_yield _buttonMaster->Load();
    }
    void PostInstantiate() override {
        Base::PostInstantiate();
        _layout.emplace(this->SceneNode());
        // Drops the references without deleting the buttons, unlike Clear, so buttons must be
        // added after this has run.
        _buttons.clear();
    }

private:
    // One of text and sprite must be set: sprite is dereferenced whenever text is null.
    void CreateButton(const std::string* text, const Engine::Ref<Engine::Sprite>* sprite, TValue value) {
        auto button = _buttonMaster->template CloneInstantiate<Button>();
        if (text) {
            button->SetText(*text, std::move(value));
            button->SetSceneNodeName(*text);
        } else
            button->SetSprite(*sprite, std::move(value));
        button->SetParentAndReset(this->SceneNode());
        // A new button starts unmarked even if its value equals _selectedValue; calling
        // SetSelectedValue after filling the grid marks it.
        button->SetSelected(false);
        _buttons.push_back(button);
        button->Clicked.Add(this, [this](Button& clicked) { OnButtonClicked(clicked); });
    }
    void OnButtonClicked(Button& button) {
        SetSelectedValue(button.RepresentedValue);
        // Listeners get a reference to the member itself, already updated along with the marks.
        ValueChanged.Raise(_selectedValue);
    }

    Engine::Ref<Button> _buttonMaster;
    std::vector<Engine::Ref<Button>> _buttons;
    std::optional<Layout> _layout;
    // Before a choice is made this is the type's default, such as zero for an enumeration or null
    // for a pointer.
    TValue _selectedValue{};
};

} // namespace Client::Screens::Common::GridSelector
