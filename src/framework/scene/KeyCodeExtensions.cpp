/*
 * Classifies key codes by comparing their integer values with the ends of the letter, main-row
 * digit and keypad digit ranges, and turns a match into its offset from the start of the range.
 * The letter functions rest on the one-argument IsAlphabetical and the digit functions on
 * NumberToChar; nothing is kept between calls.
 */
#include "framework/scene/KeyCodeExtensions.h"

namespace Tech::Vexel {

namespace {
int Code(Engine::KeyCode key) { return static_cast<int>(key); }
} // namespace

bool KeyCodeExtensions::IsAlphabetical(Engine::KeyCode key) {
    return Code(key) >= Code(Engine::KeyCode::A) && Code(key) <= Code(Engine::KeyCode::Z);
}

bool KeyCodeExtensions::IsAlphabetical(Engine::KeyCode key, std::optional<char>& letter, bool upperCase) {
    // Written in every case, so a key outside A to Z empties letter instead of leaving its former
    // value.
    letter = LetterToChar(key, upperCase);
    return IsAlphabetical(key);
}

std::optional<char> KeyCodeExtensions::LetterToChar(Engine::KeyCode key, bool upperCase) {
    if (!IsAlphabetical(key))
        return std::nullopt;
    // Relies on the codes A to Z being consecutive: D with upperCase gives offset 3 and 'A' + 3 =
    // 'D'.
    int offset = Code(key) - Code(Engine::KeyCode::A);
    return static_cast<char>((upperCase ? 'A' : 'a') + offset);
}

bool KeyCodeExtensions::IsNumeric(Engine::KeyCode key) { return NumberToChar(key).has_value(); }

bool KeyCodeExtensions::IsNumeric(Engine::KeyCode key, std::optional<int>& number) {
    number = NumberToChar(key);
    return number.has_value();
}

std::optional<int> KeyCodeExtensions::NumberToChar(Engine::KeyCode key) {
    if (Code(key) >= Code(Engine::KeyCode::Alpha0) && Code(key) <= Code(Engine::KeyCode::Alpha9))
        return Code(key) - Code(Engine::KeyCode::Alpha0);
    if (Code(key) >= Code(Engine::KeyCode::Keypad0) && Code(key) <= Code(Engine::KeyCode::Keypad9))
        return Code(key) - Code(Engine::KeyCode::Keypad0);
    return std::nullopt;
}

bool KeyCodeExtensions::IsLetterOrDigit(Engine::KeyCode key) { return IsAlphabetical(key) || IsNumeric(key); }

} // namespace Tech::Vexel
