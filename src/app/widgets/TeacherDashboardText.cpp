/*
 * A text whose font, sizes, colour and wording follow a named style and the current language.
 * Enabling it picks a style and subscribes to the language; the subscription then runs LoadStyle,
 * which applies wording, tags, colour and sizes in turn and starts a coroutine for the font. Font
 * requests are numbered, so a newer request outdates those still waiting.
 */
#include "app/widgets/TeacherDashboardText.h"

#include "app/localisation/LocalisationManager.h"
#include "app/text/FontGenerationPathHelper.h"

#include "framework/assets/Asset.h"
#include "framework/general/Log.h"

#include "engine/render/JsonFields.h"
#include "engine/scene/TemplateReader.h"
#include "engine/text/FontAssets.h"

#include <nlohmann/json.hpp>

namespace Client::UiExtensions {

using Client::Localisation::LocalisationManager;
using TeacherPlatform::TeacherPlatformColours;
using TeacherPlatform::TeacherPlatformStyles;
using Tech::Localisation::Language;
using namespace Engine::JsonFields;

namespace {

// The search resumes behind the inserted text. HighlightLinks depends on this: its replacement
// contains the very text it looks for, and a search from the start would never end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Changes the letters a to z only; the bytes of accented or other non-ASCII characters pass
// through untouched.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace

// The subscription flag is left out, so a copy adds its own language listener when it is enabled.
TeacherDashboardText::TeacherDashboardText(const TeacherDashboardText& other)
    : Cloneable(other), OverrideStyleTargetFontSize(other.OverrideStyleTargetFontSize),
      UseAllCaps(other.UseAllCaps), StyleColourEnabled(other.StyleColourEnabled), StyleType(other.StyleType),
      _tpStyleIdentifier(other._tpStyleIdentifier) {}

void TeacherDashboardText::Read(Engine::TemplateReader& reader) {
    UIText::Read(reader);
    _tpStyleIdentifier = String(reader, "text-style", _tpStyleIdentifier);
    StyleType = Int(reader, "style-value", StyleType);
    StyleColourEnabled = Bool(reader, "style-colour", StyleColourEnabled);
    UseAllCaps = Bool(reader, "all-caps", UseAllCaps);
}

void TeacherDashboardText::OnEnable() {
    UIText::OnEnable();
    // The style must be chosen before subscribing, because the listener may run LoadStyle at once,
    // and without a style that would localise the wording and stop.
    CheckStyleLoaded();
    // Enabling can happen many times, but the listener must be added once.
    if (!_subscribed) {
        _subscribed = true;
        // Once a language is set this calls at once; before that, when it is set.
        LocalisationManager::AddLanguageSet(
            this, [weak = Engine::Weak<TeacherDashboardText>(this)](Tech::Localisation::Language) {
                if (auto* self = weak.Get(); self && !self->IsDestroyed())
                    self->LoadStyle();
            });
    }
}

void TeacherDashboardText::OnDestroy() {
    UIText::OnDestroy();
    LocalisationManager::RemoveLanguageSet(this);
    _subscribed = false;
}

// Fills in a style only where there is none. A style identifier wins over the numeric StyleType.
// Both paths pass false, leaving the loading to the language listener.
void TeacherDashboardText::CheckStyleLoaded() {
    bool hasStyle = Style() != nullptr;
    if (_tpStyleIdentifier.empty() && !hasStyle) {
        auto value = static_cast<TeacherPlatform::Style>(StyleType);
        SetStyle(TeacherPlatformStyles::GetStyle(value), TeacherPlatformStyles::NameOf(value), false);
    } else if (!_tpStyleIdentifier.empty() && !hasStyle) {
        SetStyle(_tpStyleIdentifier, false);
    }
}

void TeacherDashboardText::SetStyle(const std::string& styleIdentifier, bool loadStyle) {
    SetStyle(TeacherPlatformStyles::GetStyle(styleIdentifier), styleIdentifier, loadStyle);
}

void TeacherDashboardText::SetStyle(TeacherPlatformStyle& style, const std::string& styleIdentifier,
                                    bool loadStyle) {
    // Compared by address: setting the current style again does nothing, even when loading is
    // asked for.
    if (_tpStyle == &style)
        return;
    _tpStyle = &style;
    _tpStyleIdentifier = styleIdentifier;
    if (loadStyle)
        LoadStyle();
}

void TeacherDashboardText::SetCustomTeacherPlatformStyle(std::shared_ptr<TeacherPlatformStyle> style) {
    _customStyle = std::move(style);
    LoadStyle();
}

// Safe to run repeatedly in this order: the style's font is localised before UpdateFontAsset reads
// it, and the wording is set before its custom tags are replaced, since fresh wording still
// contains them.
void TeacherDashboardText::LoadStyle() {
    TeacherPlatformStyle* style = Style();
    if (style == nullptr) {
        // An unstyled text still follows the language when it names its text by key.
        SetLocalisationText(true);
        return;
    }
    style->LocaliseFontType(LocalisationManager::CurrentLanguage());
    if (!_customStyle)
        CheckStyleLoaded();
    SetLocalisationText(false);
    SetText(ReplaceCustomTags(GetText()));
    SetColour();
    ApplyFontSizes();
    UpdateFontAsset();
}

// The wording is fetched by key once; later calls keep whatever the text holds now, unless
// overrideCaching is true. A text without a key is left alone.
void TeacherDashboardText::SetLocalisationText(bool overrideCaching) {
    if (LocalisationKey.empty() || (_haveSetLocalisation && !overrideCaching))
        return;
    std::string text = LocalisationManager::GetLocalisation(LocalisationKey);
    _haveSetLocalisation = true;
    SetText(UseAllCaps ? Upper(text) : text);
}

void TeacherDashboardText::SetTextAndRelocaliseFont(const std::string& localisedText) {
    SetText(localisedText);
    LoadStyle();
}

// The replacements contain none of the custom tags, so running this again over converted text
// changes nothing.
std::string TeacherDashboardText::ReplaceCustomTags(const std::string& text) {
    std::string out = text;
    ReplaceAll(out, "<bu>", "<sprite index=1><voffset=-0.3em><indent=4em>");
    ReplaceAll(out, "</bu>", "</indent></voffset>\n");
    return out;
}

void TeacherDashboardText::SetColour() {
    // With style colours off, the text keeps its own colour, which is recorded as the custom one.
    if (!StyleColourEnabled) {
        _customColour = GetColor();
        return;
    }
    // The palette colour, drawn as authored.
    _customColour = TeacherPlatformColours::GetColor(Style()->Colour);
    SetColor(_customColour);
}

void TeacherDashboardText::ApplyFontSizes() {
    TeacherPlatformStyle* style = Style();
    if (!EnableAutoSizing()) {
        // An override of 30 over a style size of 24 gives 30 as both size and maximum, while the
        // minimum still comes from the style. With auto sizing on, only the minimum is set, to 8.
        int size = OverrideStyleTargetFontSize.value_or(style->TargetFontSize);
        SetFontSizeMax(static_cast<float>(size));
        SetFontSize(static_cast<float>(size));
        SetFontSizeMin(static_cast<float>(style->MinFontSize));
    } else {
        SetFontSizeMin(8);
    }
    SetLineSpacing(style->LineSpacing);
    EnableKerning = false;
    if (LocalisationManager::CurrentLanguage() != Tech::Localisation::Language::English)
        SetBold(false); // only English text may be bold
    ExtraPadding = true;
}

// Each call takes the next number and the font wanted at that moment. The coroutine holds a strong
// reference, so the text object outlives the wait even if it is destroyed in the scene.
void TeacherDashboardText::UpdateFontAsset() {
    int request = ++_fontRequest;
    Engine::New<Tech::Flow::Coroutine>(
        [self = Engine::Ref<TeacherDashboardText>(this), request, font = Style()->Font] {
            return self->InternalUpdateFontAsset(request, font);
        },
        std::string(), true);
}

Tech::Flow::Routine TeacherDashboardText::InternalUpdateFontAsset(int request,
                                                                  TeacherPlatform::Utility::FontType font) {
    Engine::EnumKey key = Fonts::FontGenerationPathHelper::GetFontAssetKey(font);
    std::string address;
    // A font without a mapping is logged, and the text keeps the font it has.
    try {
        address = Tech::Vexel::Assets::Asset::GetMappingFor(
            key, true, Tech::Vexel::Assets::Asset::RuleFor<Engine::Object>());
    } catch (const std::exception& e) {
        Tech::General::Log::Error(std::string("The font of the text style is not mapped: ") + e.what());
        co_return;
    }
    // Yields before loading, so later requests can overtake this one: of requests 1, 2 and 3 made
    // before it resumes, only 3 loads a font.
    co_yield nullptr;
    // A font asked for later wins over this one, whichever finishes loading first.
    if (request != _fontRequest || IsDestroyed())
        co_return;
    UIText::SetFont(Engine::Text::FontAssets::Load(address));
    SetLanguage(Tech::Localisation::LanguageExtensionsShared::GetLanguageCode(
        LocalisationManager::CurrentLanguage()));
    std::string text = GetText();
    // Emptied first, so that setting the same wording again counts as a change and is processed
    // with the new font.
    SetText("");
    SetText(text);
}

void TeacherDashboardText::HighlightLinks(const std::string& colour) {
    std::string text = GetText();
    // Brings the spelling with a space to the plain one first, so the next step finds both. Each
    // call adds another colour pair, so call it once per wording.
    ReplaceAll(text, "<link =", "<link=");
    ReplaceAll(text, "<link=", "<color=" + colour + "><link=");
    ReplaceAll(text, "</link>", "</link></color>");
    SetText(text);
}

// Walks the tree depth first and stops at an inactive object, skipping everything below it. Texts
// that already fetched their wording keep it, because the cached state is respected.
void TeacherDashboardText::ReApplyLocalisation(Engine::SceneObject& root) {
    if (!root.ActiveInHierarchy())
        return;
    if (auto* text = root.GetComponent<TeacherDashboardText>())
        text->SetLocalisationText(false);
    for (const auto& child : root.Children())
        ReApplyLocalisation(*child);
}

} // namespace Client::UiExtensions
