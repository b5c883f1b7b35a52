#pragma once

#include "engine/text/FontFace.h"

#include <string>
#include <vector>

namespace Engine::Text {

/// A typeface as texts use it: a regular face, an optional bold face, and the fonts to try,
/// in order, for characters it lacks. After its own chain the store's default chain is tried,
/// so a Latin font still draws Thai, Chinese, Japanese and Korean.
class FontAsset : public Object {
public:
    struct Pick {
        FontFace* Face = nullptr;
        uint32_t Glyph = 0;
        /// The face has no bold form: thicken its outline when drawing.
        bool SynthesiseBold = false;
    };

    FontAsset(std::string name, Ref<FontFace> regular, Ref<FontFace> bold = nullptr);

    const std::string& Name() const noexcept { return _name; }
    FontFace& Regular() const { return *_regular; }
    /// The bold face, or null when bold is synthesised.
    const Ref<FontFace>& Bold() const noexcept { return _bold; }

    std::vector<Ref<FontAsset>> Fallbacks;

    /// The first font of the chain that has the character. When none has it, the regular
    /// face with glyph 0 (its missing-glyph box).
    Pick Resolve(char32_t codePoint, bool bold) const;
    /// The face and glyph for `codePoint` in this asset alone, without fallbacks.
    Pick ResolveHere(char32_t codePoint, bool bold) const;

    std::string ToString() const override { return _name; }

private:
    bool ResolveChain(char32_t codePoint, bool bold, Pick& pick, int depth) const;

    std::string _name;
    Ref<FontFace> _regular;
    Ref<FontFace> _bold;
};

} // namespace Engine::Text
