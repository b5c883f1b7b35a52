#include "engine/text/FontFace.h"

#include "engine/core/Errors.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <hb.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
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

namespace {

/// A font file read a piece at a time, by FreeType for outlines and by HarfBuzz a table at a
/// time for shaping. A mapping of the whole file kept every page either library touched
/// resident, and the kernel maps a cached file in blocks of up to 2 MB: the CJK faces, whose
/// outlines take 16 MB of a 20 MB file, kept some 35 MB of the process resident for the few
/// glyphs drawn from them. Reads are positioned (`pread`), so the shaper may load a table on one
/// thread while a glyph is rasterised on another.
struct FontFile {
    struct Table {
        uint32_t Tag;
        uint32_t Offset;
        uint32_t Length;
    };

    int Descriptor = -1;
    uint64_t Size = 0;
    FT_StreamRec Stream{};
    /// FreeType's face and HarfBuzz's face each hold the file; the last to let go closes it.
    std::atomic<int> Holders{1};
    /// The table directory of the face opened.
    std::vector<Table> Tables;

    ~FontFile() {
        if (Descriptor >= 0)
            ::close(Descriptor);
    }

    bool Read(uint64_t offset, void* to, size_t count) const {
        auto* bytes = static_cast<unsigned char*>(to);
        while (count > 0) {
            ssize_t got = ::pread(Descriptor, bytes, count, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            bytes += got;
            offset += static_cast<uint64_t>(got);
            count -= static_cast<size_t>(got);
        }
        return true;
    }

    uint32_t Read32(uint64_t offset, bool& good) const {
        unsigned char b[4] = {};
        good = good && Read(offset, b, 4);
        return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
    }

    /// Reads the directory of face `index` (of a collection, or the file's only face).
    bool ReadTables(int index) {
        bool good = true;
        uint64_t start = 0;
        if (Read32(0, good) == 0x74746366u) { // 'ttcf'
            uint32_t faces = Read32(8, good);
            if (index < 0 || uint32_t(index) >= faces)
                return false;
            start = Read32(12 + 4 * uint64_t(index), good);
        }
        uint32_t count = Read32(start + 4, good) >> 16;
        for (uint32_t i = 0; good && i < count; ++i) {
            uint64_t record = start + 12 + 16 * uint64_t(i);
            Table table{Read32(record, good), Read32(record + 8, good), Read32(record + 12, good)};
            if (uint64_t(table.Offset) + table.Length <= Size)
                Tables.push_back(table);
        }
        return good;
    }
};

unsigned long ReadStream(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    const auto* file = static_cast<const FontFile*>(stream->descriptor.pointer);
    // A count of zero is a seek, which fails with a non-zero result.
    if (count == 0)
        return offset > file->Size ? 1 : 0;
    if (offset >= file->Size)
        return 0;
    count = static_cast<unsigned long>(std::min<uint64_t>(count, file->Size - offset));
    return file->Read(offset, buffer, count) ? count : 0;
}

void ReleaseFile(void* data) {
    auto* file = static_cast<FontFile*>(data);
    if (file->Holders.fetch_sub(1) == 1)
        delete file;
}

void CloseStream(FT_Stream stream) { ReleaseFile(stream->descriptor.pointer); }

hb_blob_t* ReferenceTable(hb_face_t*, hb_tag_t tag, void* data) {
    const auto* file = static_cast<const FontFile*>(data);
    for (const auto& table : file->Tables) {
        if (table.Tag != tag)
            continue;
        if (table.Length == 0)
            return nullptr;
        auto* bytes = static_cast<char*>(std::malloc(table.Length));
        if (!bytes || !file->Read(table.Offset, bytes, table.Length)) {
            std::free(bytes);
            return nullptr;
        }
        return hb_blob_create(bytes, table.Length, HB_MEMORY_MODE_WRITABLE, bytes, std::free);
    }
    return nullptr;
}

} // namespace

Ref<FontFace> FontFace::Load(const std::string& path, int index) {
    auto file = std::make_unique<FontFile>();
    file->Descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info{};
    if (file->Descriptor < 0 || ::fstat(file->Descriptor, &info) != 0 || !S_ISREG(info.st_mode))
        throw Error("Could not open font '" + path + "' (face " + std::to_string(index) + ")");
    file->Size = static_cast<uint64_t>(info.st_size);
    file->Stream.size = static_cast<unsigned long>(file->Size);
    file->Stream.descriptor.pointer = file.get();
    file->Stream.read = ReadStream;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &file->Stream;
    FT_Face face = nullptr;
    if (FT_Open_Face(Library(), &args, index, &face) != 0 || !face)
        throw Error("Could not open font '" + path + "' (face " + std::to_string(index) + ")");
    // From here FreeType's face holds the file and lets it go when it is done.
    FontFile* held = file.release();
    held->Stream.close = CloseStream;
    if (!held->ReadTables(index)) {
        FT_Done_Face(face);
        throw Error("Could not read font '" + path + "'");
    }
    held->Holders.fetch_add(1);
    auto result = New<FontFace>();
    result->_hbFont = hb_face_create_for_tables(ReferenceTable, held, ReleaseFile);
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
    hb_blob_t* blob = hb_blob_create(result->_bytes.data(), static_cast<unsigned>(result->_bytes.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    result->_hbFont = hb_face_create(blob, static_cast<unsigned>(index));
    hb_blob_destroy(blob);
    return Finish(result, face, name, index);
}

/// Reads the metrics and makes the shaping font; `_hbFont` holds the shaping face (an
/// hb_face_t, whose reference this takes) on entry.
Ref<FontFace> FontFace::Finish(Ref<FontFace> result, void* ftFace, const std::string& path, int index) {
    auto face = static_cast<FT_Face>(ftFace);
    auto* hbFace = static_cast<hb_face_t*>(result->_hbFont);
    result->_hbFont = nullptr;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        hb_face_destroy(hbFace);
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
