#pragma once

#include "app/localisation/Localisation.h"

#include "framework/flow/Routine.h"
#include "framework/flow/Transient.h"
#include "framework/general/Seam.h"
#include "framework/text/Language.h"

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Client::Localisation {

using Tech::Localisation::Language;
using Tech::Localisation::TeachingCulture;

/// The asset layer's teaching culture and its mappings' reload, which start-up installs with the
/// asset mappings. The null form, with no asset layer, does neither.
class AssetCulture : public Tech::General::Seam<AssetCulture> {
public:
    /// "en-UK" or "en-US".
    virtual void SetCulture(const std::string& culture) {}
    virtual void ReloadMappings() {}
};

/// The interface language, the taught variety of English and the loaded table of interface
/// texts. Every text on screen is looked up here by key; a key the table lacks is an error,
/// never a fallback. The choices are remembered in stored preferences and, once the user makes
/// them, in the account's flags.
class LocalisationManager {
public:
    static Language CurrentLanguage() { return _language; }
    static TeachingCulture CurrentTeachingCulture() { return _teachingCulture; }

    /// The key's text in the current language: without bold markup outside UK English, and
    /// with Thai marks placed for stacking in Thai. A missing key fails with
    /// "Localisation for KEY wasn't found!".
    static std::string GetLocalisation(std::string_view key);
    static bool HasLocalisation(std::string_view key);
    static std::vector<std::string> AllValues();

    /// The device's language as this application reads it: the first language, in number order,
    /// whose two-letter code begins the system's locale ("en_US" is UK English); English when
    /// none does.
    static Language GetSystemLanguage();
    static Language SystemLanguage() { return GetSystemLanguage(); }
    static int32_t GetLastUserLanguage();
    static void SetLastUserLanguage(Language language);
    static int32_t PlayerPrefsTeachingCulture();
    static void SetPlayerPrefsTeachingCulture(int32_t value);

    /// The start language: the stored choice, else the system's. The command line's language
    /// (`desired`, -1 for none) wins over both on desktop builds, so a developer can start in
    /// any language without touching the stored choice.
    static void DetermineLanguage(int32_t desired);
    static TeachingCulture DetermineTeachingCulture();
    static void SetLanguage(Language language, bool setByUser);
    static void SetTeachingCulture(TeachingCulture culture, bool refresh, bool setByUser,
                                   bool setPlayerPrefs);
    /// Sets a different language, loads its table, refreshes the asset mappings and raises
    /// LanguageChangedAndLoaded; the current language changes nothing.
    static Tech::Flow::Routine SetLanguageAndLoad(Language language, bool setByUser);
    /// Loads the table of `language` (the current one by default) and makes it current.
    static Tech::Flow::Routine VexelLoad(std::optional<Language> language = std::nullopt);
    /// Replaces the current table by the given table text; a damaged table keeps the old one.
    static void Load(const std::string& text);

    /// "EnGB", "ZhCN"...: the table's asset name; "Localisation/EnGB.csv" is its address.
    static std::string GetAssetKey(Language language);
    static std::string GetAssetAddress(Language language);
    static std::string GetEditorCsvPath(Language language);
    static void ClearUserPrefs();

    /// A handler added before the first language is chosen hears every change; one added later
    /// is called once, at once, with the current language.
    static void AddLanguageSet(const Engine::Object* subscriber, std::function<void(Language)> handler);
    static void RemoveLanguageSet(const Engine::Object* subscriber);
    static Engine::Event<>& LanguageChangedAndLoaded();
    static Engine::Event<TeachingCulture>& TeachingCultureSet();

    /// Back to the state of a fresh process; for tests and a full reset.
    static void Reset();

private:
    static inline Language _language = Language::English;
    static inline TeachingCulture _teachingCulture = static_cast<TeachingCulture>(0);
    static inline bool _hasSetLanguage = false;
};

} // namespace Client::Localisation
