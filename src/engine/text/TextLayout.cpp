/*
 * Lays out marked-up text in a rectangle and returns character boxes, lines, words, links and
 * textured quads, with y growing upwards. LayoutText picks the font size and runs a fresh Layouter
 * for each size it tries. Run parses the markup into one style per character, then picks faces,
 * shapes runs into glyphs, breaks lines, positions them and emits quads. These steps share arrays
 * indexed by character and read what earlier steps left there, so their order is fixed.
 */
#include "engine/text/TextLayout.h"

#include "engine/core/Errors.h"
#include "engine/text/FontStore.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/RichText.h"
#include "engine/text/Shaping.h"
#include "engine/text/Utf8.h"

#include <cmath>
#include <optional>

namespace Engine::Text {

namespace {

// Pen and offsets are in layout units. PenX counts from the left edge of the owning character, and
// OffsetY already includes the raise from the style.
struct Glyph {
    const FontFace* Face;
    uint32_t Id;
    bool Embolden;
    float PenX, OffsetX, OffsetY, Size;
};

/// One character on its way through the layout.
struct Item {
    const FontFace* Face = nullptr;
    bool Embolden = false;
    bool Missing = false;
    float Advance = 0;
    float Ascender = 0, Descender = 0;
    // Relative to the line's start until Place adds the rectangle's corner and the alignment
    // shift.
    float X = 0;
    int Line = 0;
    // The character's slice of _glyphs. The later characters of a ligature have a count of 0 and
    // no advance.
    int FirstGlyph = 0, GlyphCount = 0;
};

// Colour, underline, link and raise may differ inside a run, so a change of colour does not split
// a ligature or stop kerning.
bool SameRun(const Item& a, const CharStyle& sa, const Item& b, const CharStyle& sb) {
    return a.Face == b.Face && a.Embolden == b.Embolden && sa.Size == sb.Size;
}

// Good for one Run: advances, glyph counts and _tooWide build on their initial values and are not
// reset. It holds a reference to the settings, which must outlive it.
class Layouter {
public:
    Layouter(const TextSettings& settings, float size) : _s(settings), _size(size) {}

    TextInfo Run(std::string_view text);

private:
    void Resolve();
    void FollowNeighbouringScript();
    void Shape();
    void Break();
    void Place(TextInfo& info);
    void Emit(TextInfo& info);

    const TextSettings& _s;
    float _size;
    ParsedText _text;
    std::vector<Item> _items;
    std::vector<Glyph> _glyphs;
    std::vector<LineInfo> _lines;
    bool _tooWide = false;
};

void Layouter::Resolve() {
    const FontAsset& font = *_s.Font;
    _items.resize(_text.Codes.size());
    for (size_t i = 0; i < _text.Codes.size(); ++i) {
        char32_t code = _text.Codes[i];
        const CharStyle& style = _text.Styles[i];
        Item& item = _items[i];
        if (style.Sprite >= 0 || code == U'\n') {
            item.Face = &font.Regular();
            continue;
        }
        auto pick = font.Resolve(code == U'\t' ? U' ' : code, style.Bold);
        item.Face = pick.Face;
        item.Embolden = pick.SynthesiseBold;
        // Glyph 0 is a font's own placeholder for an absent character. White space and control
        // characters are not reported as missing.
        item.Missing = pick.Glyph == 0 && !IsWhiteSpace(code) && code >= 0x20;
        // Characters that shape with a neighbour (marks, joiners) follow the face before them.
        if (pick.Glyph == 0 && i > 0 && _items[i - 1].Face && _text.Styles[i - 1].Sprite < 0 &&
            _text.Codes[i - 1] != U'\n' && _items[i - 1].Face->HasGlyph(code)) {
            item.Face = _items[i - 1].Face;
            item.Missing = false;
        }
    }
    FollowNeighbouringScript();
}

void Layouter::FollowNeighbouringScript() {
    // Punctuation, spaces and digits belong to no script: in a word drawn by a fallback face
    // (Cyrillic under a Latin heading font) they take that face when it has them, so that "ё!"
    // is one face and not two. The letter before decides, or at a text's start the one after.
    const std::u32string& codes = _text.Codes;
    const size_t n = codes.size();
    auto isLetterOfAFace = [&](size_t i) {
        return _items[i].Face && !_items[i].Missing && _text.Styles[i].Sprite < 0 && codes[i] != U'\n' &&
               ScriptOf(codes[i]) >= 0;
    };
    // The bold flags must match, or a regular comma after a bold word would turn bold with it.
    auto adopt = [&](size_t i, size_t from) {
        const Item& letter = _items[from];
        if (letter.Face == _items[i].Face || _text.Styles[from].Bold != _text.Styles[i].Bold ||
            !letter.Face->HasGlyph(codes[i] == U'\t' ? U' ' : codes[i]))
            return;
        _items[i].Face = letter.Face;
        _items[i].Embolden = letter.Embolden;
        _items[i].Missing = false;
    };
    std::optional<size_t> before;
    for (size_t i = 0; i < n; ++i) {
        if (_text.Styles[i].Sprite >= 0 || codes[i] == U'\n') {
            before.reset();
            continue;
        }
        if (ScriptOf(codes[i]) >= 0) {
            if (isLetterOfAFace(i))
                before = i;
            continue;
        }
        if (before) {
            adopt(i, *before);
            continue;
        }
        // In "1. ё" the digit, the full stop and the space each look ahead to the same letter. The
        // search ends at the first character with a script, even if no face has it.
        for (size_t j = i + 1; j < n && _text.Styles[j].Sprite < 0 && codes[j] != U'\n'; ++j)
            if (ScriptOf(codes[j]) >= 0) {
                if (isLetterOfAFace(j))
                    adopt(i, j);
                break;
            }
    }
}

void Layouter::Shape() {
    const std::u32string& codes = _text.Codes;
    size_t n = codes.size();
    size_t start = 0;
    while (start < n) {
        const CharStyle& style = _text.Styles[start];
        Item& first = _items[start];
        float size = style.Size;
        if (style.Sprite >= 0 || codes[start] == U'\n') {
            if (style.Sprite >= 0) {
                float aspect = 1;
                if (_s.Sprites) {
                    int index = style.SpriteName.empty() ? style.Sprite : _s.Sprites->Find(style.SpriteName);
                    if (index >= 0 && index < static_cast<int>(_s.Sprites->Sprites.size()))
                        aspect = _s.Sprites->Sprites[index].Aspect;
                }
                // The extra tenth of the size is a margin of 0.05 on either side, matching the
                // shift in Emit. With ascender 0.9, size 40 and aspect 1 the advance is 36 + 4 =
                // 40.
                first.Advance = first.Face->Ascender() * size * aspect + 0.1f * size;
            }
            first.Ascender = first.Face->Ascender() * size + style.VOffset;
            first.Descender = first.Face->Descender() * size + style.VOffset;
            ++start;
            continue;
        }
        size_t end = start + 1;
        int script = ScriptOf(codes[start]);
        while (end < n && codes[end] != U'\n' && _text.Styles[end].Sprite < 0 &&
               SameRun(first, style, _items[end], _text.Styles[end])) {
            int next = ScriptOf(codes[end]);
            if (next >= 0 && script >= 0 && next != script)
                break;
            // A run that opens with neutral characters takes the first script it meets: in "(Aя",
            // all in one face, the bracket joins "A" and the run ends before "я".
            if (script < 0)
                script = next;
            ++end;
        }
        auto shaped =
            ShapeRun(*first.Face, codes, static_cast<int>(start), static_cast<int>(end), _s.Language);
        for (size_t i = start; i < end; ++i) {
            _items[i].Ascender = first.Face->Ascender() * size + _text.Styles[i].VOffset;
            _items[i].Descender = first.Face->Descender() * size + _text.Styles[i].VOffset;
        }
        float spacing = _s.CharacterSpacing * size / 100.0f;
        for (const auto& g : shaped) {
            Item& owner = _items[g.Cluster];
            if (owner.GlyphCount == 0)
                owner.FirstGlyph = static_cast<int>(_glyphs.size());
            // The owner's advance so far is the pen position inside the cluster, so it is read
            // before this glyph adds its own.
            _glyphs.push_back({first.Face, g.Glyph, first.Embolden, owner.Advance, g.OffsetX * size,
                               g.OffsetY * size + _text.Styles[g.Cluster].VOffset, size});
            ++owner.GlyphCount;
            owner.Advance += g.Advance * size;
        }
        for (size_t i = start; i < end; ++i) {
            // Spacing is in hundredths of the size (5 at size 40 adds 2 units) and goes once to a
            // character that has glyphs, so a ligature gets it a single time.
            if (_items[i].GlyphCount > 0)
                _items[i].Advance += spacing;
        }
        start = end;
    }
}

// Fills lines greedily. A segment is measured first and then placed, or retried on a new line if
// its ink does not fit.
void Layouter::Break() {
    const std::u32string& codes = _text.Codes;
    size_t n = codes.size();
    auto breaks = LineBreakOpportunities(codes, _s.Language);
    float width = _s.RectSize.x;
    bool wrap = _s.WordWrap && width > 0;
    auto indentAt = [&](size_t i) {
        const CharStyle& st = _text.Styles[i];
        return st.HasIndent ? st.Indent.Resolve(st.Size, width) : 0.0f;
    };
    int line = 0;
    float x = 0;
    bool lineHasInk = false;
    size_t i = 0;
    while (i < n) {
        // The segment up to the next break opportunity or line feed.
        size_t end = i + 1;
        // A line feed ends up as a segment by itself, since the loop stops both before and after
        // one.
        while (end < n && !breaks[end] && codes[end] != U'\n' && codes[end - 1] != U'\n')
            ++end;
        float segX = x;
        float inkRight = segX;
        for (size_t k = i; k < end; ++k) {
            segX = std::max(segX, indentAt(k));
            // White space at the end may hang over the edge. With width 100 and the pen at 80, a
            // word of 18 and a space of 5 fit, as the ink ends at 98.
            if (!IsWhiteSpace(codes[k]))
                inkRight = segX + _items[k].Advance;
            segX += _items[k].Advance;
        }
        // Clearing lineHasInk sends the second attempt at the same segment on to placement, so the
        // loop ends even for a segment wider than the line. The 0.01 absorbs rounding.
        if (wrap && lineHasInk && inkRight > width + 0.01f) {
            ++line;
            x = 0;
            lineHasInk = false;
            continue;
        }
        for (size_t k = i; k < end; ++k) {
            // The line feed belongs to the line it closes, so consecutive ones yield lines with
            // one item each, and a final one opens no further line.
            if (codes[k] == U'\n') {
                _items[k].X = x;
                _items[k].Line = line;
                ++line;
                x = 0;
                lineHasInk = false;
                continue;
            }
            x = std::max(x, indentAt(k));
            bool white = IsWhiteSpace(codes[k]);
            // A segment wider than the whole line breaks between characters.
            if (wrap && !white && lineHasInk && x + _items[k].Advance > width + 0.01f &&
                _items[k].Advance > 0) {
                // Characters without advance, such as the tail of a ligature, do not get here and
                // so stay on the line of the glyph that covers them.
                ++line;
                x = indentAt(k);
            }
            // Ink past the right edge overflows: a character wider than a wrapped line, or an
            // unwrapped line longer than its rectangle.
            if (!white && width > 0 && x + _items[k].Advance > width + 0.01f)
                _tooWide = true;
            _items[k].X = x;
            _items[k].Line = line;
            x += _items[k].Advance;
            lineHasInk = lineHasInk || !white;
        }
        i = end;
    }
}

void Layouter::Place(TextInfo& info) {
    const FontFace& primary = _s.Font->Regular();
    // Items are in line order, so the last one gives the count. An empty text still has one line,
    // as tall as the base size makes it.
    int lineCount = _items.empty() ? 1 : _items.back().Line + 1;
    _lines.assign(lineCount, LineInfo{});
    for (auto& l : _lines) {
        l.FirstCharacterIndex = -1;
        l.Ascender = -1e9f;
        l.Descender = 1e9f;
    }
    for (size_t i = 0; i < _items.size(); ++i) {
        LineInfo& l = _lines[_items[i].Line];
        if (l.FirstCharacterIndex < 0)
            l.FirstCharacterIndex = static_cast<int>(i);
        l.LastCharacterIndex = static_cast<int>(i);
        ++l.CharacterCount;
        l.Ascender = std::max(l.Ascender, _items[i].Ascender);
        l.Descender = std::min(l.Descender, _items[i].Descender);
        if (!IsWhiteSpace(_text.Codes[i])) {
            // Left and Width span the ink alone, so trailing spaces do not push a centred or
            // right-aligned line aside.
            if (l.Width == 0 && l.Left == 0)
                l.Left = _items[i].X;
            l.Width = _items[i].X + _items[i].Advance - l.Left;
        }
    }
    float gap = primary.LineGap() * _size + _s.LineSpacing * _size / 100.0f;
    const float paragraphGap = _s.ParagraphSpacing * _size / 100.0f;
    // y falls from 0 at the top of the block. With ascender 36, descender -9 and gap 4, two lines
    // have baselines at -36 and -85 and a height of 94.
    float y = 0;
    float widest = 0;
    for (int k = 0; k < lineCount; ++k) {
        LineInfo& l = _lines[k];
        if (l.FirstCharacterIndex < 0) {
            l.FirstCharacterIndex = l.LastCharacterIndex = static_cast<int>(_items.size());
        }
        if (l.Ascender < -1e8f) {
            l.Ascender = primary.Ascender() * _size;
            l.Descender = primary.Descender() * _size;
        }
        // A paragraph's last line ends in its line feed; the next line stands further off.
        const int previousEnd = k == 0 ? -1 : _lines[k - 1].LastCharacterIndex;
        const bool afterParagraph = previousEnd >= 0 && previousEnd < static_cast<int>(_items.size()) &&
                                    _text.Codes[previousEnd] == U'\n';
        y -= (k == 0 ? 0 : gap + (afterParagraph ? paragraphGap : 0)) + l.Ascender;
        l.Baseline = y;
        y += l.Descender;
        widest = std::max(widest, l.Left + l.Width);
    }
    float height = -y;
    info.PreferredSize = {widest, height};
    float top = _s.RectMin.y + _s.RectSize.y;
    // Negative when the text is too tall: bottom alignment then spills over the top, and middle
    // alignment over both ends. A height of 94 in 200 leaves 106, so middle moves the text down by
    // 53.
    float free = _s.RectSize.y - height;
    float shiftY = _s.Vertical == VerticalAlignment::Top      ? 0
                   : _s.Vertical == VerticalAlignment::Middle ? -free * 0.5f
                                                              : -free;
    for (auto& l : _lines) {
        // Needs Left as it was before the shift below. With a rectangle 300 wide, Left 20 and
        // Width 180, the room is 100 and a centred line moves by 50.
        float room = _s.RectSize.x - (l.Left + l.Width);
        float shiftX = _s.Horizontal == HorizontalAlignment::Left     ? 0
                       : _s.Horizontal == HorizontalAlignment::Center ? room * 0.5f
                                                                      : room;
        l.Left += _s.RectMin.x + shiftX;
        float baseline = top + shiftY + l.Baseline;
        // Line ascenders and descenders were kept relative to their baseline until now.
        l.Ascender += baseline;
        l.Descender += baseline;
        l.Baseline = baseline;
        for (int i = l.FirstCharacterIndex; i <= l.LastCharacterIndex && i < static_cast<int>(_items.size());
             ++i)
            _items[i].X += _s.RectMin.x + shiftX;
    }
    info.Overflows = _tooWide || height > _s.RectSize.y + 0.5f;
}

void Layouter::Emit(TextInfo& info) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    float scale = std::max(_s.PixelScale, 0.01f);
    // Rounds to whole output pixels: at scale 2, 10.3 becomes 21 / 2 = 10.5.
    auto snap = [scale](float v) { return std::round(v * scale) / scale; };
    info.Characters.resize(_items.size());
    for (size_t i = 0; i < _items.size(); ++i) {
        const Item& item = _items[i];
        const CharStyle& style = _text.Styles[i];
        const LineInfo& line = _lines[item.Line];
        CharacterInfo& c = info.Characters[i];
        c.Code = _text.Codes[i];
        c.Source = _text.Source[i];
        c.Line = item.Line;
        c.Link = style.Link;
        c.Sprite = style.Sprite;
        c.Left = item.X;
        c.Right = item.X + item.Advance;
        c.Baseline = line.Baseline;
        c.Ascender = line.Baseline + item.Ascender;
        c.Descender = line.Baseline + item.Descender;
        c.Size = style.Size;
        c.Color = style.Color;
        // The limit counts white space as well. It affects quads and visibility, not positions, so
        // raising it step by step reveals a text without moving it.
        c.IsVisible = !IsWhiteSpace(c.Code) && static_cast<int>(i) < _s.MaxVisibleCharacters;
        info.MissingGlyphs += item.Missing ? 1 : 0;
        if (!c.IsVisible)
            continue;
        if (style.Sprite >= 0) {
            int index =
                style.SpriteName.empty() || !_s.Sprites ? style.Sprite : _s.Sprites->Find(style.SpriteName);
            if (!_s.Sprites || index < 0 || index >= static_cast<int>(_s.Sprites->Sprites.size()))
                continue;
            // Page -1 marks a sprite quad; glyph quads carry their atlas page and have -1 for the
            // sprite. The style gives just its alpha, so pictures keep their own colours. The v
            // values are swapped to put UvMin.y at the top.
            const TextSprite& sprite = _s.Sprites->Sprites[index];
            float h = item.Face->Ascender() * style.Size;
            float x0 = snap(item.X + 0.05f * style.Size);
            float y0 = snap(line.Baseline + style.VOffset);
            info.Quads.push_back({{x0, y0},
                                  {x0 + h * sprite.Aspect, y0 + h},
                                  {sprite.UvMin.x, sprite.UvMax.y},
                                  {sprite.UvMax.x, sprite.UvMin.y},
                                  {1, 1, 1, style.Color.a},
                                  -1,
                                  index,
                                  static_cast<int>(i)});
            continue;
        }
        for (int g = item.FirstGlyph; g < item.FirstGlyph + item.GlyphCount; ++g) {
            const Glyph& glyph = _glyphs[g];
            // The atlas is asked for a size in pixels, and its measures are divided by the scale
            // to return to layout units.
            const auto& entry = atlas.Get(*glyph.Face, glyph.Id, glyph.Size * scale, glyph.Embolden);
            if (entry.Width == 0)
                continue;
            float x0 = snap(item.X + glyph.PenX + glyph.OffsetX) + entry.Left / scale;
            float yTop = snap(line.Baseline + glyph.OffsetY) + entry.Top / scale;
            float inv = 1.0f / GlyphAtlas::PageSize;
            info.Quads.push_back({{x0, yTop - entry.Height / scale},
                                  {x0 + entry.Width / scale, yTop},
                                  {entry.X * inv, (entry.Y + entry.Height) * inv},
                                  {(entry.X + entry.Width) * inv, entry.Y * inv},
                                  style.Color,
                                  entry.Page,
                                  -1,
                                  static_cast<int>(i)});
        }
    }
    // Underlines run under neighbouring underlined characters of a line, spaces between
    // them included.
    float u = 0, v = 0;
    // Underlines are textured with one white pixel of the atlas, so they can be quads like the
    // glyphs.
    atlas.WhitePixel(u, v);
    const FontFace& primary = _s.Font->Regular();
    for (const auto& line : _lines) {
        int runStart = -1;
        int lastInk = -1;
        // Draws from the first ink to the last, which leaves out spaces at either end. Colour and
        // size come from the first character, even if they change within the run.
        auto flush = [&](int endInk) {
            if (runStart < 0 || endInk < runStart)
                return;
            const auto& first = info.Characters[runStart];
            float size = first.Size;
            float thickness = std::max(primary.UnderlineThickness() * size, 1.0f / scale);
            float y = snap(line.Baseline + primary.UnderlinePosition() * size);
            info.Quads.push_back({{first.Left, y - thickness},
                                  {info.Characters[endInk].Right, y},
                                  {u, v},
                                  {u, v},
                                  first.Color,
                                  0,
                                  -1,
                                  runStart});
        };
        for (int i = line.FirstCharacterIndex;
             i <= line.LastCharacterIndex && i < static_cast<int>(_items.size()); ++i) {
            bool under = _text.Styles[i].Underline && i < _s.MaxVisibleCharacters && _text.Codes[i] != U'\n';
            if (!under) {
                flush(lastInk);
                runStart = lastInk = -1;
                continue;
            }
            if (runStart < 0 && !IsWhiteSpace(_text.Codes[i]))
                runStart = i;
            if (!IsWhiteSpace(_text.Codes[i]))
                lastInk = i;
        }
        flush(lastInk);
    }
}

TextInfo Layouter::Run(std::string_view text) {
    CharStyle base;
    base.Color = _s.Color;
    base.Size = _size;
    base.Bold = _s.Bold;
    base.Underline = _s.Underline;
    _text = ParseRichText(text, base, _s.RichText);
    TextInfo info;
    info.FontSize = _size;
    Resolve();
    Shape();
    Break();
    Place(info);
    Emit(info);
    // Words, lines and links in terms of characters.
    int n = static_cast<int>(_text.Codes.size());
    // Words are split at white space alone, whatever the line breaks: "Hi you" gives {0, 1, 2} and
    // {3, 5, 3}, as first, last and count.
    for (int i = 0; i < n;) {
        if (IsWhiteSpace(_text.Codes[i])) {
            ++i;
            continue;
        }
        int start = i;
        while (i < n && !IsWhiteSpace(_text.Codes[i]))
            ++i;
        info.Words.push_back({start, i - 1, i - start});
    }
    info.Lines = _lines;
    for (size_t l = 0; l < _text.Links.size(); ++l) {
        LinkInfo link{_text.Links[l].Id, -1, 0, {}};
        std::u32string chars;
        for (int i = 0; i < n; ++i) {
            if (_text.Styles[i].Link != static_cast<int>(l))
                continue;
            if (link.FirstCharacterIndex < 0)
                link.FirstCharacterIndex = i;
            ++link.CharacterCount;
            chars.push_back(_text.Codes[i]);
        }
        link.Text = EncodeUtf8(chars);
        // A link around no characters is kept, with a count of 0, so that link indexes stored in
        // characters still match Links.
        if (link.FirstCharacterIndex < 0)
            link.FirstCharacterIndex = 0;
        info.Links.push_back(std::move(link));
    }
    return info;
}

} // namespace

TextInfo LayoutText(std::string_view text, const TextSettings& settings) {
    if (!settings.Font)
        throw InvalidArgumentError("A text needs a font to be laid out");
    if (!settings.AutoSize)
        return Layouter(settings, settings.FontSize).Run(text);
    // Puts the bounds in order, with a floor of 0.5. If the minimum exceeds the maximum, the
    // maximum serves as both: 40 and 20 give 20 and 20.
    float low = std::max(0.5f, std::min(settings.MinFontSize, settings.MaxFontSize));
    float high = std::max(low, settings.MaxFontSize);
    TextInfo best = Layouter(settings, high).Run(text);
    if (!best.Overflows)
        return best;
    TextInfo smallest = Layouter(settings, low).Run(text);
    if (smallest.Overflows)
        return smallest;
    // From here on low fits, high overflows and best is the layout at low. The search relies on
    // smaller sizes fitting whenever a larger one does.
    best = std::move(smallest);
    // Sizes are searched to a tenth of a unit: finer steps are not visible.
    while (high - low > 0.1f) {
        // The midpoint rounded down to a tenth: 10 and 20.5 give floor(152.5) / 10 = 15.2. If it
        // does not rise above low, as with 10.01 and 10.15, the search stops instead of repeating.
        float middle = std::floor((low + high) * 5.0f) / 10.0f;
        if (middle <= low)
            break;
        TextInfo trial = Layouter(settings, middle).Run(text);
        if (trial.Overflows) {
            high = middle;
        } else {
            low = middle;
            best = std::move(trial);
        }
    }
    return best;
}

} // namespace Engine::Text
