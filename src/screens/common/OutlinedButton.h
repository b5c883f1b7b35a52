#pragma once

#include "layouts/StickerBookSetupAndPopups.h"

#include "framework/scene/Physical.h"

#include "engine/core/Event.h"

#include <optional>
#include <string>

namespace Engine {
class Sprite;
}

namespace Client::Screens::SetupFlow {

/// The text or picture key of a grid's buttons; one template serves every value type.
std::optional<Tech::Vexel::Assets::AssetKey> OutlinedButtonMouldKey();

/// Ungrouped helpers of the button, so the template below stays small.
struct OutlinedButtonLook {
    using Layout =
        Client::Layouts::Screens::Popups::CultureSelector::GridSelectorButton::GridSelectorButtonLayout;
    static void ShowText(Layout& layout, const std::string& text);
    static void ShowSprite(Layout& layout, const Engine::Ref<Engine::Sprite>& sprite);
    /// The picture's object is active only for a picture button, the text's only for a text one.
    static void ShowKind(Layout& layout, bool picture);
    /// White when chosen, black otherwise; an outline already of that colour is left alone.
    static void SetOutline(Layout& layout, bool selected);
    static bool Interactable(const Layout& layout);
    static void SetInteractable(Layout& layout, bool interactable);
    static void OnClick(Layout& layout, const Engine::Object* subscriber, std::function<void()> handler);
};

/// A button of a grid selector: a text or a picture that stands for one value and shows by its
/// outline whether it is the chosen one.
template <class TValue>
class OutlinedButton : public Tech::Vexel::CloneableWrapper<OutlinedButton<TValue>, Tech::Vexel::Physical> {
    using Base = Tech::Vexel::CloneableWrapper<OutlinedButton<TValue>, Tech::Vexel::Physical>;

public:
    enum class ButtonType { Image = 0, Text = 1 };

    explicit OutlinedButton(Tech::Vexel::Scope& scope) : Base(scope) { SubscribeCleanup(); }
    OutlinedButton(const OutlinedButton& other) : Base(other), RepresentedValue(other.RepresentedValue) {
        SubscribeCleanup();
    }

    Engine::Event<OutlinedButton&> Clicked;
    TValue RepresentedValue{};

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override {
        return OutlinedButtonMouldKey();
    }
    bool CanvasObject() const override { return true; }

    void SetText(const std::string& text, TValue value) {
        OutlinedButtonLook::ShowText(*_layout, text);
        SetButtonActiveState(ButtonType::Text);
        RepresentedValue = std::move(value);
    }
    void SetSprite(const Engine::Ref<Engine::Sprite>& sprite, TValue value) {
        OutlinedButtonLook::ShowSprite(*_layout, sprite);
        SetButtonActiveState(ButtonType::Image);
        RepresentedValue = std::move(value);
    }
    bool Selected() const noexcept { return _selected; }
    void SetSelected(bool selected) {
        _selected = selected;
        SetOutlineState(selected);
    }
    void SetButtonActiveState(ButtonType type) {
        OutlinedButtonLook::ShowKind(*_layout, type == ButtonType::Image);
    }
    void SetOutlineState(bool isSelected) { OutlinedButtonLook::SetOutline(*_layout, isSelected); }
    bool Interactable() const { return OutlinedButtonLook::Interactable(*_layout); }
    void SetInteractable(bool interactable) { OutlinedButtonLook::SetInteractable(*_layout, interactable); }
    void OnClicked() {
        if (Clicked.Count() > 0)
            Clicked.Raise(*this);
    }
    const auto& Layout() const { return _layout; }

protected:
    void PostInstantiate() override {
        Base::PostInstantiate();
        _layout.emplace(this->SceneNode());
        OutlinedButtonLook::OnClick(*_layout, this, [this] { OnClicked(); });
        SetOutlineState(false);
    }

private:
    void SubscribeCleanup() {
        // A grid that cleared its buttons must hear no late clicks from them.
        this->Deleted.Add(this, [this](Tech::Flow::Transient&) { Clicked.Clear(); });
    }

    bool _selected = false;
    std::optional<OutlinedButtonLook::Layout> _layout;
};

} // namespace Client::Screens::SetupFlow
