#pragma once

#include "app/text/TeacherPlatformStyles.h"

#include "framework/flow/Flow.h"

#include "engine/ui/UIText.h"

#include <optional>

namespace Client::UiExtensions {

/// The styled, localised text: its look comes from a named style of the style table (font,
/// colour, sizes, spacing), it can fill itself from its localisation key, shows the interface
/// language's typeface and takes its style again when the language changes.
class TeacherDashboardText : public Engine::Cloneable<TeacherDashboardText, Engine::UI::UIText> {
public:
    using TeacherPlatformStyle = TeacherPlatform::TeacherPlatformStyle;

    TeacherDashboardText() = default;
    TeacherDashboardText(const TeacherDashboardText& other);

    std::optional<int> OverrideStyleTargetFontSize;

    void SetStyle(const std::string& styleIdentifier, bool loadStyle);
    void SetStyle(TeacherPlatformStyle& style, const std::string& styleIdentifier, bool loadStyle);
    /// A style object of the caller's, which wins over the named one.
    void SetCustomTeacherPlatformStyle(std::shared_ptr<TeacherPlatformStyle> style);
    void LoadStyle();
    /// Fills the text from the key, once unless `overrideCaching`.
    void SetLocalisationText(bool overrideCaching);
    void SetTextAndRelocaliseFont(const std::string& localisedText);
    void HighlightLinks(const std::string& colour);
    /// Fills the never-filled styled texts of an object and its active descendants.
    static void ReApplyLocalisation(Engine::SceneObject& root);

    const std::string& StyleIdentifier() const { return _tpStyleIdentifier; }
    TeacherPlatformStyle* Style() const { return _customStyle ? _customStyle.get() : _tpStyle; }
    bool UseAllCaps = false;
    bool StyleColourEnabled = true;
    int StyleType = 0;
    /// How many font loads have been asked for; only the latest one is applied.
    int FontRequests() const { return _fontRequest; }

    static std::string ReplaceCustomTags(const std::string& text);

protected:
    void Read(Engine::TemplateReader& reader) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void CheckStyleLoaded();
    void SetColour();
    void ApplyFontSizes();
    void UpdateFontAsset();
    Tech::Flow::Routine InternalUpdateFontAsset(int request, TeacherPlatform::Utility::FontType font);

    std::string _tpStyleIdentifier;
    TeacherPlatformStyle* _tpStyle = nullptr;
    std::shared_ptr<TeacherPlatformStyle> _customStyle;
    Engine::Color _customColour{1, 1, 1, 1};
    bool _haveSetLocalisation = false;
    bool _subscribed = false;
    int _fontRequest = 0;
};

} // namespace Client::UiExtensions
