#pragma once

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace Engine {
class TemplateReader;
}

namespace Engine::UI {

class UIText;
class Image;
class RectTransform;
class Toggle;

/// A button that shows the chosen option and, tapped, opens a list of all options over
/// everything else; tapping an option chooses it, tapping outside closes the list.
///
/// The list is made from a template object (inactive) holding one item with a Toggle; the
/// item's text and image show each option.
class Dropdown : public Cloneable<Dropdown, Selectable>,
                 public IPointerClickHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
public:
    struct OptionData {
        std::string Text;
        Ref<Sprite> Image;
    };

    Dropdown() = default;
    Dropdown(const Dropdown& other);

    Event<int> OnValueChanged;
    std::vector<OptionData> Options;
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    int Value() const noexcept { return _value; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    /// Shows the chosen option's text and image on the caption.
    void RefreshShownValue();

    void SetTemplate(RectTransform* listTemplate);
    void SetCaptionText(UIText* text);
    void SetCaptionImage(Image* image);
    void SetItemText(UIText* text);
    void SetItemImage(Image* image);

    void Show();
    void Hide();
    bool IsExpanded() const { return _list.IsAlive(); }
    /// The open list's items, in option order; empty while closed.
    std::vector<Toggle*> Items() const;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;
    void OnCancel(BaseEventData& data) override;

protected:
    void Read(TemplateReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(ReferenceRemap& remap) override;

private:
    void Set(int value, bool notify);
    void Choose(int index);

    int _value = 0;
    Weak<RectTransform> _template;
    Weak<UIText> _captionText, _itemText;
    Weak<Image> _captionImage, _itemImage;
    Weak<SceneObject> _list, _blocker;
    std::vector<Weak<Toggle>> _items;
};

} // namespace Engine::UI
