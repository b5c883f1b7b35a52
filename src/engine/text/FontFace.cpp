#include "engine/text/FontFace.h"

#include "engine/core/Errors.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <hb.h>

#include <atomic>
#include <cmath>
#include <cstring>

namespace Engine::Text {

namespace {
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0)
            throw Error("The font rasteriser could not start");
        return made;
    }();
    return library;
}

std::atomic<uint32_t> NextFaceId{1};

FT_Face Face(void* face) { return static_cast<FT_Face>(face); }
} // namespace

Ref<FontFace> FontFace::Load(const std::string& path, int index) {
    FT_Face face = nullptr;
    if (FT_New_Face(Library(), path.c_str(), index, &face) != 0 || !face)
        throw Error("Could not open font '" + path + "' (face " + std::to_string(index) + ")");
    auto result = New<FontFace>();
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) {
        FT_Done_Face(face);
        throw Error("Could not read font '" + path + "'");
    }
    result->_hbFont = blob;
    return Finish(result, face, path, index);
}

Ref<FontFace> FontFace::LoadMemory(std::string bytes, const std::string& name, int index) {
    auto result = New<FontFace>();
    result->_bytes = std::move(bytes);
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(Library(), reinterpret_cast<const FT_Byte*>(result->_bytes.data()),
                           static_cast<FT_Long>(result->_bytes.size()), index, &face) != 0 ||
        !face)
        throw Error("Could not open font '" + name + "' (face " + std::to_string(index) + "): not a font");
    result->_hbFont = hb_blob_create(result->_bytes.data(), static_cast<unsigned>(result->_bytes.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    return Finish(result, face, name, index);
}

/// Reads the metrics and makes the shaping font; `_hbFont` holds the file's blob on entry.
Ref<FontFace> FontFace::Finish(Ref<FontFace> result, void* ftFace, const std::string& path, int index) {
    auto face = static_cast<FT_Face>(ftFace);
    auto* blob = static_cast<hb_blob_t*>(result->_hbFont);
    result->_hbFont = nullptr;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        hb_blob_destroy(blob);
        throw Error("Font '" + path + "' has no scalable outlines");
    }
    result->_path = path;
    result->_index = index;
    result->_ftFace = face;
    result->_id = NextFaceId.fetch_add(1);
    result->_family = face->family_name ? face->family_name : "";
    result->_style = face->style_name ? face->style_name : "";
    result->_bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    result->_unitsPerEm = face->units_per_EM;
    float em = static_cast<float>(face->units_per_EM);
    // The typographic metrics of the OS/2 table give the line heights designers intended;
    // the horizontal header is the fallback.
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && (os2->fsSelection & (1 << 7))) {
        result->_ascender = os2->sTypoAscender / em;
        result->_descender = os2->sTypoDescender / em;
        result->_lineGap = os2->sTypoLineGap / em;
    } else {
        result->_ascender = face->ascender / em;
        result->_descender = face->descender / em;
        result->_lineGap = std::max(0.0f, (face->height - face->ascender + face->descender) / em);
    }
    if (face->underline_thickness > 0) {
        result->_underlinePosition = face->underline_position / em;
        result->_underlineThickness = face->underline_thickness / em;
    }
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(index));
    hb_blob_destroy(blob);
    hb_font_t* font = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    // Shaping in font units keeps advances linear: the layout does not change with the
    // pixel size the glyphs are drawn at.
    hb_font_set_scale(font, face->units_per_EM, face->units_per_EM);
    result->_hbFont = font;
    return result;
}

FontFace::~FontFace() {
    if (_hbFont)
        hb_font_destroy(static_cast<hb_font_t*>(_hbFont));
    if (_ftFace)
        FT_Done_Face(Face(_ftFace));
}

uint32_t FontFace::GlyphIndex(char32_t codePoint) const {
    return FT_Get_Char_Index(Face(_ftFace), static_cast<FT_ULong>(codePoint));
}

GlyphBitmap FontFace::Rasterize(uint32_t glyph, float pixelSize, bool embolden) const {
    FT_Face face = Face(_ftFace);
    GlyphBitmap bitmap;
    auto size26 = static_cast<FT_F26Dot6>(std::lround(std::max(pixelSize, 1.0f) * 64.0f));
    if (FT_Set_Char_Size(face, 0, size26, 72, 72) != 0)
        return bitmap;
    // Light hinting snaps only vertically, which keeps stems sharp without moving advances.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0)
        return bitmap;
    if (embolden && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Embolden(&face->glyph->outline, size26 / 24);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return bitmap;
    const FT_Bitmap& source = face->glyph->bitmap;
    bitmap.Width = static_cast<int>(source.width);
    bitmap.Height = static_cast<int>(source.rows);
    bitmap.Left = face->glyph->bitmap_left;
    bitmap.Top = face->glyph->bitmap_top;
    bitmap.Pixels.resize(static_cast<size_t>(bitmap.Width) * bitmap.Height);
    for (int row = 0; row < bitmap.Height; ++row) {
        const uint8_t* from = source.buffer + static_cast<ptrdiff_t>(row) * source.pitch;
        std::memcpy(bitmap.Pixels.data() + static_cast<size_t>(row) * bitmap.Width, from, bitmap.Width);
    }
    return bitmap;
}

std::vector<FaceName> ReadFaceNames(const std::string& path) {
    std::vector<FaceName> names;
    FT_Face face = nullptr;
    if (FT_New_Face(Library(), path.c_str(), -1, &face) != 0 || !face)
        return names;
    long count = face->num_faces;
    FT_Done_Face(face);
    for (long i = 0; i < count; ++i) {
        if (FT_New_Face(Library(), path.c_str(), i, &face) != 0 || !face)
            continue;
        if (FT_IS_SCALABLE(face))
            names.push_back({static_cast<int>(i), face->family_name ? face->family_name : "",
                             face->style_name ? face->style_name : ""});
        FT_Done_Face(face);
    }
    return names;
}

} // namespace Engine::Text
