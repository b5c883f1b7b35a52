#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Text {

/// Decodes UTF-8; a malformed or overlong sequence becomes U+FFFD and decoding goes on.
/// `sourceIndex`, when given, receives the byte offset at which each code point starts.
std::u32string DecodeUtf8(std::string_view text, std::vector<int>* sourceIndex = nullptr);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);

} // namespace Engine::Text
