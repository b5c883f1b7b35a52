#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <boost/describe/enum.hpp>

#include <functional>
#include <string>

namespace Engine {
class TemplateReader;
}

namespace Engine::UI {

class UIText;
class Image;

/// A one-line text entry: selecting it starts typing, with a blinking caret; return submits,
/// escape puts back the text it had, and leaving it ends the edit.
class InputField : public Cloneable<InputField, Selectable>,
                   public IUpdateSelectedHandler,
                   public IPointerClickHandler,
                   public ISubmitHandler {
public:
    enum class ContentType {
        Standard,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin
    };
    BOOST_DESCRIBE_NESTED_ENUM(ContentType, Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name,
                               EmailAddress, Password, Pin)

    InputField() = default;
    InputField(const InputField& other);

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;
    Event<const std::string&> OnSubmitEvent;
    Event<const std::string&> OnSelectEvent;
    Event<const std::string&> OnDeselectEvent;

    const std::string& Text() const noexcept { return _text; }
    /// Sets the text as typing would: limited and filtered by the content type.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    /// Characters at most; 0 for no limit.
    int CharacterLimit = 0;
    ContentType Content = ContentType::Standard;
    /// Asked for each typed or pasted character after the content type's own rule, with the
    /// text and the caret before it: the character to put in, or 0 to drop it.
    std::function<char32_t(const std::string& text, int position, char32_t character)> OnValidateInput;
    bool ReadOnly = false;

    UIText* TextComponent() const;
    void SetTextComponent(UIText* text);
    Graphic* Placeholder() const;
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const noexcept { return _focused; }
    /// The caret, as a code point index into the text.
    int CaretPosition() const noexcept { return _caret; }
    void SetCaretPosition(int position);
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;
    void OnUpdateSelected(BaseEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;

protected:
    void Read(TemplateReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(ReferenceRemap& remap) override;

private:
    bool Accepts(const std::u32string& text, int at, char32_t c) const;
    void Insert(const std::string& typed);
    void Apply(std::u32string text, bool notify);
    void UpdateDisplay();
    void UpdateCaret();

    std::string _text;
    std::string _originalText;
    Weak<UIText> _textComponent;
    Weak<Graphic> _placeholder;
    Weak<Image> _caretImage;
    bool _focused = false;
    int _caret = 0;
    double _caretStart = 0;
};

/// The engine's basic text entry: the same field, showing its text without markup.
class PlainInputField : public Cloneable<PlainInputField, InputField> {};

} // namespace Engine::UI
