#pragma once

#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"

#include <glm/vec2.hpp>

#include <string>

namespace Engine::UI {

/// Text standing in the world: laid out in a rectangle of `Size` world units around the
/// pivot, in the object's xy plane facing -z. For each camera the glyphs are rasterised at
/// the size they cover on its screen, so close-ups stay sharp.
class WorldText : public Cloneable<WorldText, Renderer> {
public:
    WorldText();

    const std::string& GetText() const noexcept { return _text; }
    void SetText(std::string text);
    const Ref<Text::FontAsset>& Font() const noexcept { return _settings.Font; }
    void SetFont(Ref<Text::FontAsset> font);
    /// In world units; the fitted size while auto-sizing is on.
    float FontSize();
    void SetFontSize(float size);
    void SetAutoSizing(bool enable, float minSize, float maxSize);
    /// Switches auto-sizing, keeping its size range.
    void SetEnableAutoSizing(bool enable) {
        SetAutoSizing(enable, _settings.MinFontSize, _settings.MaxFontSize);
    }
    bool EnableAutoSizing() const noexcept { return _settings.AutoSize; }
    /// The range auto-sizing fits within, kept while it is off.
    float MinFontSize() const noexcept { return _settings.MinFontSize; }
    float MaxFontSize() const noexcept { return _settings.MaxFontSize; }
    Engine::Color GetColor() const noexcept { return _settings.Color; }
    void SetColor(Engine::Color color);
    void SetAlignment(Text::HorizontalAlignment horizontal, Text::VerticalAlignment vertical);
    void SetWordWrap(bool wrap);
    void SetRichText(bool rich);
    void SetMaxVisibleCharacters(int count);
    void SetLanguage(std::string language);
    glm::vec2 Size() const noexcept { return _size; }
    void SetSize(glm::vec2 size);
    glm::vec2 Pivot() const noexcept { return _pivot; }
    void SetPivot(glm::vec2 pivot);
    /// A border of this many world units around every glyph, in `OutlineColor`; 0 for none.
    float OutlineWidth = 0;
    Engine::Color OutlineColor{0.23f, 0.16f, 0.36f, 1};

    const Text::TextInfo& TextInfo();
    void ForceMeshUpdate() { _dirty = true; }

    BoundingBox Bounds() const override;
    void Submit(DrawList& list, const CameraView& view) override;

protected:
    void Read(TemplateReader& reader) override;

private:
    const Text::TextInfo& LayoutAt(float pixelScale);

    std::string _text;
    Text::TextSettings _settings;
    glm::vec2 _size{4, 1};
    glm::vec2 _pivot{0.5f, 0.5f};
    Text::TextInfo _info;
    bool _dirty = true;
    float _laidOutScale = 0;
};

} // namespace Engine::UI
