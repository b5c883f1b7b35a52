/*
 * Fills the canvas components from template data and registers their kinds by name. Each Read
 * method asks the JsonFields helpers for a field and usually passes the component's current value
 * as the fallback, so a field the template leaves out changes nothing. Buttons, sliders and the
 * other interactive kinds read the Selectable fields first and then their own. Some values go
 * through setters and others straight into members, and links to other components are handed to
 * the reader's Reference. Several fields also switch a mode on by being present at all, such as a
 * grid's "columns" or a scaler's "reference".
 */
#include "engine/ui/UIComponents.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/JsonFields.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/TemplateReader.h"
#include "engine/text/FontAssets.h"
#include "engine/text/FontStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Fitters.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UILineRenderer.h"
#include "engine/ui/UIText.h"
#include "engine/ui/WorldText.h"

#include <nlohmann/json.hpp>

namespace Engine::UI {

using namespace JsonFields;

namespace {

/// The place of the field's word among `names`, or `fallback` when the field is absent; a word
/// not in the list fails the read.
int Choice(const TemplateReader& reader, std::string_view key, std::initializer_list<std::string_view> names,
           int fallback) {
    // WordIndex gives a negative number for an absent field, which is turned into the fallback
    // here. Callers such as Image::Read cast the result straight to an enum, so their words must
    // stand in the order of its enumerators: moving a word changes what existing templates mean.
    int index = WordIndex(reader, key, std::vector<std::string_view>(names));
    return index < 0 ? fallback : index;
}

// The name is tried as given and then with the extension added, so a template may write either
// form.
bool FontAssetExists(const std::string& name) {
    return AssetStore::Exists(name) || AssetStore::Exists(name + ".asset");
}

// A font asset wins over a font store entry of the same name. The store is asked only when no
// asset is found, and it gets the name without ".asset".
Ref<Text::FontAsset> FontField(const TemplateReader& reader, std::string_view key) {
    std::string name = String(reader, key, "");
    if (FontAssetExists(name))
        return Text::FontAssets::Load(name);
    return Text::FontStore::Load(name);
}

// The four numbers run left, right, top, bottom, both in the template and in the fallback packed
// here. The return builds the RectOffset in that same order.
RectOffset PaddingField(const TemplateReader& reader, RectOffset fallback) {
    glm::vec4 v = Vec4(reader, "padding", {fallback.Left, fallback.Right, fallback.Top, fallback.Bottom});
    return {v.x, v.y, v.z, v.w};
}

} // namespace

void RectTransform::Read(TemplateReader& reader) {
    // The base transform's fields come first, so the rectangle's own placement below has the last
    // word over them.
    Transform::Read(reader);
    // Both fallbacks are read before SetAnchors runs, so a template may give one anchor and keep
    // the other. Anchors, pivot and size are all in place before the position is set, which then
    // applies to the finished rectangle.
    SetAnchors(Vec2(reader, "anchor-min", AnchorMin()), Vec2(reader, "anchor-max", AnchorMax()));
    SetPivot(Vec2(reader, "pivot", Pivot()));
    SetSizeDelta(Vec2(reader, "size", SizeDelta()));
    // A template places a rectangle by its anchored position, none given being none at all. The
    // object starts at its parent's pivot, which is off the anchors when that pivot is off the
    // middle (a bar hung from its top edge): kept, it would carry that offset.
    SetAnchoredPosition(Vec2(reader, "position", glm::vec2(0)));
}

void Image::Read(TemplateReader& reader) {
    // The sprite is loaded only when the field is there; otherwise the one already set stays.
    if (Has(reader, "sprite"))
        SetSprite(RenderAssets::LoadSprite(String(reader, "sprite", "")));
    SetColor(ColorField(reader, "colour", GetColor()));
    // The material is a JSON value of its own, handed over whole together with the template's
    // address.
    if (const auto* material = Has(reader, "material") ? &reader.Json()["material"] : nullptr)
        SetMaterial(RenderAssets::ReadMaterial(*material, reader.Address()));
    // The word's place becomes the enum value: "tiled" is third in the list and gives 2.
    SetType(
        static_cast<Type>(Choice(reader, "type", {"simple", "sliced", "tiled", "filled"}, int(GetType()))));
    SetFillAmount(Float(reader, "fill", FillAmount()));
    SetPreserveAspect(Bool(reader, "preserve-aspect", PreserveAspect()));
    SetRaycastTarget(Bool(reader, "raycast", RaycastTarget()));
}

void RawImage::Read(TemplateReader& reader) {
    if (Has(reader, "texture"))
        SetTexture(RenderAssets::LoadTexture(String(reader, "texture", "")));
    SetColor(ColorField(reader, "colour", GetColor()));
    // The rectangle travels as x, y, width, height, in the fallback as well as in the result.
    glm::vec4 uv = Vec4(reader, "uv", {UvRect().x, UvRect().y, UvRect().width, UvRect().height});
    SetUvRect({uv.x, uv.y, uv.z, uv.w});
    SetRaycastTarget(Bool(reader, "raycast", RaycastTarget()));
}

void UIText::Read(TemplateReader& reader) {
    SetText(String(reader, "text", GetText()));
    LocalisationKey = String(reader, "key", LocalisationKey);
    if (Has(reader, "font"))
        SetFont(FontField(reader, "font"));
    // Read before auto-sizing is switched on below: once it is on, FontSize() answers with the
    // fitted size and may lay the text out to find it.
    SetFontSize(Float(reader, "size", FontSize()));
    // The two numbers are the smallest and the largest size, so [12, 40] lets the text fit itself
    // between 12 and 40. Giving the field is what turns auto-sizing on.
    if (Has(reader, "auto-size")) {
        glm::vec2 limits = Vec2(reader, "auto-size", {FontSizeMin(), FontSizeMax()});
        SetFontSizeMin(limits.x);
        SetFontSizeMax(limits.y);
        SetEnableAutoSizing(true);
    }
    SetColor(ColorField(reader, "colour", GetColor()));
    // The nine words form three rows of three: the middle row, then the top, then the bottom. The
    // fallback of -1 means the field is absent and the alignment is left alone.
    int align = Choice(
        reader, "align",
        {"left", "centre", "right", "top-left", "top", "top-right", "bottom-left", "bottom", "bottom-right"},
        -1);
    if (align >= 0) {
        // The remainder by three picks the column and the quotient the row. "top-right" is word 5:
        // 5 % 3 = 2 gives Right and 5 / 3 = 1 gives Top. V therefore starts with Middle, since the
        // plain words "left", "centre" and "right" come first.
        static constexpr Text::HorizontalAlignment H[] = {Text::HorizontalAlignment::Left,
                                                          Text::HorizontalAlignment::Center,
                                                          Text::HorizontalAlignment::Right};
        static constexpr Text::VerticalAlignment V[] = {
            Text::VerticalAlignment::Middle, Text::VerticalAlignment::Top, Text::VerticalAlignment::Bottom};
        SetAlignment(H[align % 3], V[align / 3]);
    }
    SetWordWrap(Bool(reader, "wrap", WordWrap()));
    // Styles are found by substring, so "bold underline" sets both whatever stands between them. A
    // style is only ever turned on here; a missing word leaves it as it was.
    std::string style = String(reader, "style", "");
    if (style.find("bold") != std::string::npos)
        SetBold(true);
    if (style.find("underline") != std::string::npos)
        SetUnderline(true);
}

void Selectable::Read(TemplateReader& reader) {
    SetInteractable(Bool(reader, "interactable", Interactable()));
}

void Button::Read(TemplateReader& reader) {
    Selectable::Read(reader);
    if (Has(reader, "pressed-sprite"))
        Sprites.Pressed = RenderAssets::LoadSprite(String(reader, "pressed-sprite", ""));
    if (Has(reader, "disabled-sprite"))
        Sprites.Disabled = RenderAssets::LoadSprite(String(reader, "disabled-sprite", ""));
    // The test looks at the sprites and not at the fields, so a sprite the button already had also
    // selects the swap. With neither sprite the transition mode is kept.
    if (Sprites.Pressed || Sprites.Disabled)
        TransitionMode = Transition::SpriteSwap;
    PressScale = Float(reader, "press-scale", PressScale);
    // Written as a negation so that a value which is not a number fails as well as zero and
    // negatives.
    if (!(PressScale > 0))
        reader.Fail("Button: \"press-scale\" must be above 0");
}

void Toggle::Read(TemplateReader& reader) {
    Selectable::Read(reader);
    _isOn = Bool(reader, "on", _isOn);
    // The linked components are given to the reader as members to fill, unlike the plain values,
    // which come back as results.
    reader.Reference("group", _group);
    reader.Reference("graphic", _graphic);
}

void ToggleGroup::Read(TemplateReader& reader) {
    AllowSwitchOff = Bool(reader, "allow-none", AllowSwitchOff);
}

void Slider::Read(TemplateReader& reader) {
    Selectable::Read(reader);
    // The range is read before the value because ClampValue works on the members as they stand. An
    // absent "value" still passes through it, so the old value is fitted to a new range.
    _min = Float(reader, "min", _min);
    _max = Float(reader, "max", _max);
    _wholeNumbers = Bool(reader, "whole-numbers", _wholeNumbers);
    _value = ClampValue(Float(reader, "value", _value));
    reader.Reference("fill", _fill);
    reader.Reference("handle", _handle);
}

void Scrollbar::Read(TemplateReader& reader) {
    Selectable::Read(reader);
    // The words follow the enumerators of SlideDirection: "bottom-to-top" is third and gives 2.
    Direction = static_cast<SlideDirection>(
        Choice(reader, "direction", {"left-to-right", "right-to-left", "bottom-to-top", "top-to-bottom"},
               int(Direction)));
    reader.Reference("handle", _handle);
}

void ScrollRect::Read(TemplateReader& reader) {
    Horizontal = Bool(reader, "horizontal", Horizontal);
    Vertical = Bool(reader, "vertical", Vertical);
    Inertia = Bool(reader, "inertia", Inertia);
    reader.Reference("content", _content);
    reader.Reference("viewport", _viewport);
}

void InputField::Read(TemplateReader& reader) {
    Selectable::Read(reader);
    _text = String(reader, "text", _text);
    CharacterLimit = Int(reader, "limit", CharacterLimit);
    reader.Reference("text-component", _textComponent);
    reader.Reference("placeholder", _placeholder);
}

void Dropdown::Read(TemplateReader& reader) {
    Selectable::Read(reader);
    if (Has(reader, "options")) {
        // A given list replaces the options instead of adding to them, so an empty list leaves
        // none. Each entry must be a string, or get throws; the option's second field starts as
        // null.
        Options.clear();
        for (const auto& option : reader.Json()["options"])
            Options.push_back({option.get<std::string>(), nullptr});
    }
    _value = Int(reader, "value", _value);
}

namespace {
/// A layout group's "align": where its children stand in its rectangle.
TextAnchor ChildAlignmentField(const TemplateReader& reader, TextAnchor fallback) {
    // The words run row by row from the top, so "middle-centre" is number 4, and they must keep
    // the order of TextAnchor. They are not the words of UIText's "align", where the middle row
    // comes first and has no prefix.
    return static_cast<TextAnchor>(
        Choice(reader, "align",
               {"upper-left", "upper-centre", "upper-right", "middle-left", "middle-centre", "middle-right",
                "lower-left", "lower-centre", "lower-right"},
               int(fallback)));
}
} // namespace

void HorizontalOrVerticalLayoutGroup::Read(TemplateReader& reader) {
    Spacing = Float(reader, "spacing", Spacing);
    SetPadding(PaddingField(reader, Padding()));
    // One field drives both directions. The fallback is the width flag, so the two flags are equal
    // after a read whether or not the field is given.
    bool expand = Bool(reader, "expand", ChildForceExpandWidth);
    ChildForceExpandWidth = ChildForceExpandHeight = expand;
    SetChildAlignment(ChildAlignmentField(reader, ChildAlignment()));
}

void GridLayoutGroup::Read(TemplateReader& reader) {
    CellSize = Vec2(reader, "cell", CellSize);
    Spacing = Vec2(reader, "spacing", Spacing);
    // Giving a column count also fixes the grid to it. Without the field, both the constraint mode
    // and its count stay as they are.
    if (Has(reader, "columns")) {
        ConstraintMode = Constraint::FixedColumnCount;
        ConstraintCount = Int(reader, "columns", ConstraintCount);
    }
    SetPadding(PaddingField(reader, Padding()));
    SetChildAlignment(ChildAlignmentField(reader, ChildAlignment()));
}

void LayoutElement::Read(TemplateReader& reader) {
    // Each pair is width, then height. A template that wants to change only one of them has to
    // repeat the other, because the fallback stands in for the whole pair.
    glm::vec2 min = Vec2(reader, "min", {MinWidth(), MinHeight()});
    glm::vec2 preferred = Vec2(reader, "preferred", {PreferredWidth(), PreferredHeight()});
    glm::vec2 flexible = Vec2(reader, "flexible", {FlexibleWidth(), FlexibleHeight()});
    SetMinWidth(min.x);
    SetMinHeight(min.y);
    SetPreferredWidth(preferred.x);
    SetPreferredHeight(preferred.y);
    SetFlexibleWidth(flexible.x);
    SetFlexibleHeight(flexible.y);
    SetIgnoreLayout(Bool(reader, "ignore", IgnoreLayout()));
}

void ContentSizeFitter::Read(TemplateReader& reader) {
    // Index 0 of _fit is the horizontal mode and index 1 the vertical one; both fields share the
    // same three words in the order of FitMode.
    SetHorizontalFit(
        static_cast<FitMode>(Choice(reader, "horizontal", {"none", "min", "preferred"}, int(_fit[0]))));
    SetVerticalFit(
        static_cast<FitMode>(Choice(reader, "vertical", {"none", "min", "preferred"}, int(_fit[1]))));
}

void AspectRatioFitter::Read(TemplateReader& reader) {
    // The ratio is set ahead of the mode, so the new ratio is already in place when the mode
    // changes.
    SetAspectRatio(Float(reader, "ratio", _ratio));
    SetMode(static_cast<AspectMode>(
        Choice(reader, "mode", {"none", "width-controls-height", "height-controls-width", "fit", "envelope"},
               int(_mode))));
}

void Mask::Read(TemplateReader& reader) { _showMaskGraphic = Bool(reader, "show-graphic", _showMaskGraphic); }

void Shadow::Read(TemplateReader& reader) {
    _color = ColorField(reader, "colour", _color);
    SetEffectDistance(Vec2(reader, "distance", _distance));
}

void Canvas::Read(TemplateReader& reader) {
    Renderer::Read(reader);
    _mode = static_cast<RenderMode>(Choice(reader, "mode", {"screen", "camera", "world"}, int(_mode)));
    SortingOrder = Int(reader, "order", SortingOrder);
    PixelPerfect = Bool(reader, "pixel-perfect", PixelPerfect);
}

void CanvasGroup::Read(TemplateReader& reader) {
    _alpha = Float(reader, "alpha", _alpha);
    _interactable = Bool(reader, "interactable", _interactable);
    _blocksRaycasts = Bool(reader, "blocks-raycasts", _blocksRaycasts);
}

void CanvasScaler::Read(TemplateReader& reader) {
    // A reference resolution only has meaning when scaling with the screen, so giving one selects
    // that mode. "match" is read either way and does not change the mode.
    if (Has(reader, "reference")) {
        UiScaleMode = ScaleMode::ScaleWithScreenSize;
        ReferenceResolution = Vec2(reader, "reference", ReferenceResolution);
    }
    MatchWidthOrHeight = Float(reader, "match", MatchWidthOrHeight);
}

void RegisterComponents() {
    Text::FontAssets::Register();
    // These strings are what templates write, so renaming one breaks the templates that use it
    // even though the C++ class is unchanged.
    ComponentTypes::Register<RectTransform>("RectTransform");
    ComponentTypes::Register<Image>("Image");
    ComponentTypes::Register<UILineRenderer>("UILineRenderer");
    ComponentTypes::Register<RawImage>("RawImage");
    // Selectable has a Read method but no name here: its fields are reached through the kinds
    // whose Read calls it, such as this one.
    ComponentTypes::Register<Button>("Button");
    ComponentTypes::Register<Toggle>("Toggle");
    ComponentTypes::Register<ToggleGroup>("ToggleGroup");
    ComponentTypes::Register<Slider>("Slider");
    ComponentTypes::Register<Scrollbar>("Scrollbar");
    // Some names differ from their class: ScrollRect is "ScrollView", UIText is "Text",
    // GridLayoutGroup is "GridLayout" and GraphicRaycaster is "Raycaster".
    ComponentTypes::Register<ScrollRect>("ScrollView");
    ComponentTypes::Register<UIText>("Text");
    ComponentTypes::Register<WorldText>("WorldText");
    ComponentTypes::Register<PlainText>("PlainText");
    ComponentTypes::Register<InputField>("InputField");
    ComponentTypes::Register<PlainInputField>("PlainInputField");
    ComponentTypes::Register<Dropdown>("Dropdown");
    ComponentTypes::Register<GridLayoutGroup>("GridLayout");
    ComponentTypes::Register<HorizontalLayoutGroup>("HorizontalLayout");
    ComponentTypes::Register<VerticalLayoutGroup>("VerticalLayout");
    ComponentTypes::Register<LayoutElement>("LayoutElement");
    ComponentTypes::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentTypes::Register<AspectRatioFitter>("AspectRatioFitter");
    ComponentTypes::Register<Mask>("Mask");
    ComponentTypes::Register<RectMask2D>("RectMask2D");
    ComponentTypes::Register<Shadow>("Shadow");
    ComponentTypes::Register<Outline>("Outline");
    ComponentTypes::Register<Canvas>("Canvas");
    ComponentTypes::Register<CanvasGroup>("CanvasGroup");
    ComponentTypes::Register<CanvasRenderer>("CanvasRenderer");
    ComponentTypes::Register<CanvasScaler>("CanvasScaler");
    ComponentTypes::Register<GraphicRaycaster>("Raycaster");
    ComponentTypes::Register<EventTrigger>("EventTrigger");
    ComponentTypes::Register<EventSystem>("EventSystem");
    ComponentTypes::Register<InputModule>("InputModule");
}

} // namespace Engine::UI
