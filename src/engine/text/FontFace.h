#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Text {

/// A coverage bitmap of one glyph at one pixel size; one byte per pixel, rows top down.
struct GlyphBitmap {
    int Width = 0;
    int Height = 0;
    /// From the pen position on the baseline to the bitmap's left edge and top edge (y up).
    int Left = 0;
    int Top = 0;
    std::vector<uint8_t> Pixels;
};

/// One face of one font file: the outlines for rasterising and the tables for shaping.
/// Metrics are in ems (multiply by the font size), y up.
class FontFace : public Object {
public:
    /// Opens face `index` of the file; a missing or damaged file throws Error naming the path.
    static Ref<FontFace> Load(const std::string& path, int index = 0);
    /// The same from the bytes of a font file (an asset); `name` stands in for the path.
    static Ref<FontFace> LoadMemory(std::string bytes, const std::string& name, int index = 0);
    ~FontFace() override;

    const std::string& Path() const noexcept { return _path; }
    int Index() const noexcept { return _index; }
    const std::string& Family() const noexcept { return _family; }
    const std::string& Style() const noexcept { return _style; }
    bool IsBold() const noexcept { return _bold; }
    /// A number that tells faces apart in caches for the life of the process.
    uint32_t Id() const noexcept { return _id; }

    float Ascender() const noexcept { return _ascender; }
    float Descender() const noexcept { return _descender; }
    float LineGap() const noexcept { return _lineGap; }
    float UnderlinePosition() const noexcept { return _underlinePosition; }
    float UnderlineThickness() const noexcept { return _underlineThickness; }
    int UnitsPerEm() const noexcept { return _unitsPerEm; }

    /// The glyph for a code point, or 0 when the face has none.
    uint32_t GlyphIndex(char32_t codePoint) const;
    bool HasGlyph(char32_t codePoint) const { return GlyphIndex(codePoint) != 0; }

    /// Renders a glyph at a pixel size (fractions allowed); `embolden` thickens the outline
    /// for a bold style the face does not have.
    GlyphBitmap Rasterize(uint32_t glyph, float pixelSize, bool embolden) const;

    /// The shaping handle (an hb_font_t, scaled to font units); for the shaper only.
    void* ShapingFont() const noexcept { return _hbFont; }

    std::string ToString() const override { return _family + " " + _style; }

private:
    FontFace() = default;
    static Ref<FontFace> Finish(Ref<FontFace> face, void* ftFace, const std::string& name, int index);
    template <class T, class... A>
    friend Ref<T> Engine::New(A&&...);

    std::string _path;
    int _index = 0;
    std::string _family;
    std::string _style;
    bool _bold = false;
    uint32_t _id = 0;
    int _unitsPerEm = 1000;
    float _ascender = 0.8f;
    float _descender = -0.2f;
    float _lineGap = 0;
    float _underlinePosition = -0.1f;
    float _underlineThickness = 0.05f;
    /// The file's bytes when loaded from memory: both libraries read them for the face's life.
    std::string _bytes;
    void* _ftFace = nullptr;
    void* _hbFont = nullptr;
};

/// The names of a font file's faces without loading them for drawing: for the font store.
struct FaceName {
    int Index;
    std::string Family;
    std::string Style;
};
std::vector<FaceName> ReadFaceNames(const std::string& path);

} // namespace Engine::Text
