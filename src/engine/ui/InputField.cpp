/*
 * Edits one line of text from keyboard input and shows it through a text component, a placeholder
 * and a caret image. The text is stored as UTF-8 but decoded for editing, so the caret counts code
 * points, not bytes. Edits end in Apply, which limits, stores, redraws and then notifies. Keys are
 * handled while the field has focus, which begins in ActivateInputField and ends in
 * DeactivateInputField.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Time.h"
#include "engine/text/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UIText.h"

#include <cctype>
#include <cmath>

namespace Engine::UI {

// Copies settings, text and the two references, which still point at the source's objects until
// RemapReferences has run. Focus, caret and listeners are not taken over, so a copy does not start
// in the middle of an edit.
InputField::InputField(const InputField& other)
    : Cloneable(other), CharacterLimit(other.CharacterLimit), Content(other.Content),
      ReadOnly(other.ReadOnly), _text(other._text), _textComponent(other._textComponent),
      _placeholder(other._placeholder) {}

void InputField::RemapReferences(ReferenceRemap& remap) {
    Selectable::RemapReferences(remap);
    remap(_textComponent);
    remap(_placeholder);
}

UIText* InputField::TextComponent() const { return _textComponent.Get(); }
void InputField::SetTextComponent(UIText* text) {
    _textComponent = Weak<UIText>(text);
    // With rich text off, typed markup shows as plain characters and the caret position keeps
    // matching the text.
    if (text)
        text->SetRichText(false);
    UpdateDisplay();
}
Graphic* InputField::Placeholder() const { return _placeholder.Get(); }
void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = Weak<Graphic>(placeholder);
    UpdateDisplay();
}

// Tells whether c may be inserted at position `at` of the text so far. Control characters are
// refused for all content types, which also rules out line breaks and tabs.
bool InputField::Accepts(const std::u32string& text, int at, char32_t c) const {
    if (c < 0x20 || c == 0x7F)
        return false;
    // The range check must come first, as the C character tests are undefined for values beyond a
    // byte.
    auto ascii = [&](auto test) { return c < 0x80 && test(static_cast<int>(c)); };
    switch (Content) {
    case ContentType::Standard:
    case ContentType::Password: return true;
    case ContentType::Pin:
    case ContentType::IntegerNumber:
        if (c == U'-' && Content == ContentType::IntegerNumber)
            return at == 0 && text.find(U'-') == std::u32string::npos;
        return ascii(::isdigit);
    case ContentType::DecimalNumber:
        if (c == U'-')
            return at == 0 && text.find(U'-') == std::u32string::npos;
        if (c == U'.')
            return text.find(U'.') == std::u32string::npos;
        return ascii(::isdigit);
    case ContentType::Alphanumeric: return ascii(::isalnum);
    case ContentType::Name:
        return c != U'\n' &&
               (c >= 0x80 || std::isalpha(static_cast<int>(c)) || c == U' ' || c == U'\'' || c == U'-');
    // The search string's terminator would match a zero character, but the control check above has
    // already refused that.
    case ContentType::EmailAddress:
        return ascii(
            [](int ch) { return std::isalnum(ch) || std::strchr("!#$%&'*+-/=?^_`{|}~.@", ch) != nullptr; });
    }
    return true;
}

void InputField::Apply(std::u32string text, bool notify) {
    if (CharacterLimit > 0 && static_cast<int>(text.size()) > CharacterLimit)
        text.resize(static_cast<size_t>(CharacterLimit));
    std::string encoded = Text::EncodeUtf8(text);
    // Callers move the caret before calling, so it is clamped after the text has been cut to the
    // limit and before the redraw uses it.
    _caret = std::clamp(_caret, 0, static_cast<int>(text.size()));
    if (encoded == _text) {
        UpdateDisplay();
        return;
    }
    _text = std::move(encoded);
    UpdateDisplay();
    // Raised last, so listeners find the new text stored and displayed. Text that ends up
    // unchanged raises nothing.
    if (notify)
        OnValueChanged.Raise(_text);
}

// Filters against the text accepted so far, so rules that depend on position hold: "12a3" in an
// integer field becomes "123".
void InputField::SetText(const std::string& text) {
    std::u32string filtered;
    for (char32_t c : Text::DecodeUtf8(text)) {
        if (Accepts(filtered, static_cast<int>(filtered.size()), c))
            filtered.push_back(c);
    }
    _caret = static_cast<int>(filtered.size());
    Apply(std::move(filtered), true);
}

// Skips the content filter as well as the event; just the character limit still applies.
void InputField::SetTextWithoutNotify(const std::string& text) {
    auto codes = Text::DecodeUtf8(text);
    _caret = static_cast<int>(codes.size());
    Apply(std::move(codes), false);
}

void InputField::SetCaretPosition(int position) {
    _caret = std::clamp(position, 0, static_cast<int>(Text::DecodeUtf8(_text).size()));
    // Restarts the blink, so the caret shows at once after a move.
    _caretStart = Time::UnscaledTime();
    UpdateCaret();
}

void InputField::Insert(const std::string& typed) {
    auto text = Text::DecodeUtf8(_text);
    for (char32_t c : Text::DecodeUtf8(typed)) {
        // The limit is checked before each character, so a long paste keeps its beginning and does
        // not push out text behind the caret.
        if (CharacterLimit > 0 && static_cast<int>(text.size()) >= CharacterLimit)
            break;
        if (!Accepts(text, _caret, c))
            continue;
        if (OnValidateInput) {
            // The callback may replace the character or drop it by returning 0. Its replacement is
            // not put through Accepts again.
            c = OnValidateInput(Text::EncodeUtf8(text), _caret, c);
            if (c == 0)
                continue;
        }
        text.insert(text.begin() + _caret, c);
        ++_caret;
    }
    Apply(std::move(text), true);
}

void InputField::ActivateInputField() {
    // Selecting and then clicking the field calls this twice; the focus check keeps the second
    // call from overwriting the text that Escape restores.
    if (_focused || ReadOnly || !IsInteractable())
        return;
    _focused = true;
    _originalText = _text;
    _caret = static_cast<int>(Text::DecodeUtf8(_text).size());
    _caretStart = Time::UnscaledTime();
    UpdateCaret();
}

void InputField::DeactivateInputField() {
    if (!_focused)
        return;
    // Focus is cleared before the event, so a listener that deselects or disables the field does
    // not raise OnEndEdit again.
    _focused = false;
    UpdateCaret();
    OnEndEdit.Raise(_text);
}

void InputField::OnSelect(BaseEventData& data) {
    Selectable::OnSelect(data);
    OnSelectEvent.Raise(_text);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& data) {
    DeactivateInputField();
    OnDeselectEvent.Raise(_text);
    Selectable::OnDeselect(data);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.Button == PointerButton::Left)
        ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    if (!_focused)
        ActivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData& data) {
    if (!_focused)
        return;
    auto text = Text::DecodeUtf8(_text);
    int length = static_cast<int>(text.size());
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        OnSubmitEvent.Raise(_text);
        // Editing ends before the selection is cleared, so a deselect that follows finds no focus
        // and OnEndEdit is raised once.
        DeactivateInputField();
        if (auto* system = EventSystem::Current(); system && system->CurrentSelectedGameObject() == &Owner())
            system->SetSelectedGameObject(nullptr);
        data.Use();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Escape gives back the text the edit started with.
        SetTextWithoutNotify(_originalText);
        // The restore is silent, so the event is raised here, even if the text had not changed.
        OnValueChanged.Raise(_text);
        DeactivateInputField();
        data.Use();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Backspace) && _caret > 0) {
        // The caret stands between characters, so the one before it has index _caret - 1: in "abc"
        // with the caret at 2, "b" goes and the caret becomes 1.
        text.erase(text.begin() + _caret - 1);
        --_caret;
        Apply(std::move(text), true);
    } else if (Input::GetKeyDown(KeyCode::Delete) && _caret < length) {
        text.erase(text.begin() + _caret);
        Apply(std::move(text), true);
    } else if (Input::GetKeyDown(KeyCode::LeftArrow)) {
        // SetCaretPosition clamps, so the arrow keys need no check at either end.
        SetCaretPosition(_caret - 1);
    } else if (Input::GetKeyDown(KeyCode::RightArrow)) {
        SetCaretPosition(_caret + 1);
    } else if (Input::GetKeyDown(KeyCode::Home)) {
        SetCaretPosition(0);
    } else if (Input::GetKeyDown(KeyCode::End)) {
        SetCaretPosition(length);
    }
    // Insert decodes the stored text afresh and so builds on a deletion made above in the same
    // call.
    if (!Input::InputString().empty())
        Insert(Input::InputString());
    UpdateCaret();
    data.Use();
}

void InputField::UpdateDisplay() {
    if (auto* text = _textComponent.Get()) {
        if (Content == ContentType::Password || Content == ContentType::Pin)
            text->SetText(std::string(Text::DecodeUtf8(_text).size(), '*'));
        else
            text->SetText(_text);
    }
    if (auto* placeholder = _placeholder.Get())
        placeholder->SetEnabled(_text.empty());
    UpdateCaret();
}

void InputField::UpdateCaret() {
    UIText* text = _textComponent.Get();
    if (!text || !OwnerOrNull())
        return;
    Image* caret = _caretImage.Get();
    if (!caret) {
        // The image is created on first focus, so fields that are never edited carry no caret
        // object.
        if (!_focused)
            return;
        auto object = CreateUIObject("Caret", &text->Owner());
        caret = &object->AddComponent<Image>();
        caret->SetRaycastTarget(false);
        _caretImage = Weak<Image>(caret);
    }
    // Blinks twice a second, visible at once after every move.
    bool visible = _focused && std::fmod(Time::UnscaledTime() - _caretStart, 1.0) < 0.5;
    // Hides the caret through its alpha and leaves the object in place between blinks.
    caret->SetColor(visible ? text->GetColor() : text->GetColor().WithAlpha(0));
    const auto& info = text->TextInfo();
    float x = text->Rect().GetRect().XMin();
    float bottom = 0, top = text->FontSize();
    if (!info.Characters.empty()) {
        // The caret sits at the right edge of the character before it, or at the left edge of the
        // first one: position 3 uses the right edge of character 2. The bound covers a layout with
        // fewer characters than the text.
        size_t at = std::min<size_t>(static_cast<size_t>(_caret), info.Characters.size());
        const auto& c = info.Characters[at == 0 ? 0 : at - 1];
        x = at == 0 ? c.Left : c.Right;
        bottom = c.Descender;
        top = c.Ascender;
    } else if (!info.Lines.empty()) {
        x = info.Lines[0].Left;
        bottom = info.Lines[0].Descender;
        top = info.Lines[0].Ascender;
    }
    auto& rect = caret->Rect();
    // The anchors sit at the middle of the text rectangle, so its centre is subtracted below. With
    // a centre of 100, a caret at x 30 is placed at -70.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({std::max(2.0f, text->FontSize() * 0.06f), top - bottom});
    rect.SetAnchoredPosition(
        {x - text->Rect().GetRect().Center().x, bottom - text->Rect().GetRect().Center().y});
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateDisplay();
}

void InputField::OnDisable() {
    // Ends the edit before the base class disables the field, so listeners still receive the final
    // text.
    DeactivateInputField();
    Selectable::OnDisable();
}

} // namespace Engine::UI
