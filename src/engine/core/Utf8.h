#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// Conversions between the application's UTF-8 text and code points or 16-bit units.
/// A malformed byte decodes as U+FFFD, so no input can make them fail.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);
std::u16string Utf8ToUtf16(std::string_view text);
/// An unpaired surrogate encodes as U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);
/// Appends one code point.
void AppendUtf8(std::string& out, char32_t codePoint);

} // namespace Engine
