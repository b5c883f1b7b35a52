/*
 * Finds the face and glyph that draw a character: the asset's own faces first, then its fallbacks
 * depth first, then the store's default chain, and at last glyph 0 of the regular face. The
 * constructor insists on a regular face, so lookups use it without a null test.
 */
#include "engine/text/FontAsset.h"

#include "engine/core/Errors.h"
#include "engine/text/FontStore.h"

namespace Engine::Text {

FontAsset::FontAsset(std::string name, Ref<FontFace> regular, Ref<FontFace> bold)
    : _name(std::move(name)), _regular(std::move(regular)), _bold(std::move(bold)) {
    if (!_regular)
        throw InvalidArgumentError("Font asset '" + _name + "' needs a regular face");
}

FontAsset::Pick FontAsset::ResolveHere(char32_t codePoint, bool bold) const {
    if (bold && _bold) {
        // Glyph 0 means the face lacks the character. A bold request then falls through to the
        // regular face and asks for synthesised bold, unless that face is bold itself.
        if (uint32_t glyph = _bold->GlyphIndex(codePoint))
            return {_bold.Get(), glyph, false};
    }
    if (uint32_t glyph = _regular->GlyphIndex(codePoint))
        return {_regular.Get(), glyph, bold && !_regular->IsBold()};
    return {};
}

bool FontAsset::ResolveChain(char32_t codePoint, bool bold, Pick& pick, int depth) const {
    // Chains may point at each other; a short depth limit ends any cycle.
    if (depth > 8)
        return false;
    pick = ResolveHere(codePoint, bold);
    if (pick.Face)
        return true;
    for (const auto& fallback : Fallbacks) {
        if (fallback && fallback->ResolveChain(codePoint, bold, pick, depth + 1))
            return true;
    }
    return false;
}

FontAsset::Pick FontAsset::Resolve(char32_t codePoint, bool bold) const {
    Pick pick;
    if (ResolveChain(codePoint, bold, pick, 0))
        return pick;
    for (const auto& fallback : FontStore::DefaultFallbacks()) {
        if (fallback.Get() != this && fallback->ResolveChain(codePoint, bold, pick, 1))
            return pick;
    }
    return {_regular.Get(), 0, false};
}

} // namespace Engine::Text
