/*
 * Holds the interface language, the teaching culture and the loaded text table, and tells
 * subscribers when they change. A language is first chosen by DetermineLanguage or SetLanguage;
 * VexelLoad then fetches that language's CSV and Load turns it into a table. GetLocalisation reads
 * from that table, so a load has to come before any look-up. SetLanguageAndLoad runs the whole
 * change in order. The table and events live in one static state, which Reset empties.
 */
#include "app/localisation/LocalisationManager.h"

#include "app/localisation/LanguageExtensions.h"

#include "app/config/PlatformServices.h"

#include "services/accounts/Fernwick.h"
#include "services/accounts/PlayerPrefs.h"

#include "curriculum/CurriculumLocale.h"

#include "framework/assets/Asset.h"
#include "framework/assets/AssetNames.h"
#include "framework/flow/Flow.h"
#include "framework/general/Assert.h"
#include "framework/general/Log.h"
#include "framework/text/CsvRow.h"
#include "framework/text/ThaiStringFormatter.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/PluralRule.h"
#include "engine/core/StaticReset.h"
#include "engine/text/PluralRules.h"

#include <cstdlib>
#include <unordered_map>

namespace Client::Localisation {

namespace {

/// The configuration's texts, read from the loaded tables.
struct LocalisedConfigTexts : Client::Config::ConfigTexts {
    std::string Lookup(std::string_view key) override { return LocalisationManager::GetLocalisation(key); }
};

using Tech::Fernwick::PlayerPrefs;
using Tech::Localisation::LanguageExtensionsShared;

// Entries holds the texts by key; LifeCycle owns the brand-bound ones among them, so deleting it
// ends them together when the table is replaced.
struct Table {
    Engine::OrderedMap<std::string, Engine::Ref<Engine::Object>> Entries;
    Engine::Ref<Tech::Flow::Transient> LifeCycle;
};

struct State {
    // Empty until the first successful Load and again after Reset.
    std::optional<Table> Current;
    Engine::Event<Language> LanguageSet;
    Engine::Event<> LanguageChangedAndLoaded;
    Engine::Event<TeachingCulture> TeachingCultureSet;
};

// Built on first use, so code that runs during static initialisation can reach it.
State& TheState() {
    static State state;
    return state;
}

const bool ResetRegistered =
    (Engine::StaticReset::Register("LocalisationManager", [] { LocalisationManager::Reset(); }), true);

std::string ReplaceAll(std::string text, std::string_view what) {
    // The search resumes at the same position because erasing moves the rest of the text there.
    // The pattern must not be empty, or the loop would never end.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
    return text;
}

void SetFlag(Tech::Fernwick::InGameFlags flag, int32_t value) {
    auto* service = Tech::Fernwick::Fernwick::BaseService();
    // Without a service or a flag store the value is dropped silently.
    if (service && service->FlagStore)
        service->FlagStore->Set(flag, value);
}

bool IsKnownLanguage(int32_t value) { return value >= 0 && value <= 9; }

// Counted texts choose their plural forms by the rules of the interface's language.
void UsePluralRulesOf(Language language) {
    // The code is captured by value because the rule is kept and called after this function has
    // returned.
    Engine::SetPluralRule([code = LanguageExtensions::GetISOCode(language)](double number) {
        return Engine::Text::PluralCategory(code, number);
    });
}

} // namespace

void LocalisationManager::Reset() {
    auto& state = TheState();
    // The owner is deleted before the table is dropped, so brand-bound entries end with it; the
    // IsDeleted test avoids a second deletion after a Load that failed.
    if (state.Current && state.Current->LifeCycle && !state.Current->LifeCycle->IsDeleted())
        state.Current->LifeCycle->Delete();
    state.Current.reset();
    state.LanguageSet.Clear();
    state.LanguageChangedAndLoaded.Clear();
    state.TeachingCultureSet.Clear();
    _language = Language::English;
    UsePluralRulesOf(_language);
    _teachingCulture = static_cast<TeachingCulture>(0);
    // From here AddLanguageSet stores handlers again instead of calling them at once.
    _hasSetLanguage = false;
}

bool LocalisationManager::HasLocalisation(std::string_view key) {
    auto& state = TheState();
    // An empty key and a table not yet loaded both count as not found.
    return !key.empty() && state.Current && state.Current->Entries.Contains(std::string(key));
}

std::string LocalisationManager::GetLocalisation(std::string_view key) {
    Tech::General::Assert::True(HasLocalisation(key), "Localisation for {0} wasn't found!", std::string(key));
    const auto& entry = *TheState().Current->Entries.At(std::string(key));
    std::string text = LocalisationFactory::AsLocalisation(entry).Text();
    // Only Language::English keeps its bold tags; EnglishUs loses them like the rest, so
    // "<b>Go</b>" becomes "Go".
    if (_language != Language::English)
        text = ReplaceAll(ReplaceAll(std::move(text), "<b>"), "</b>");
    // Formatting comes after the tags are removed, so the Thai formatter never sees them. If it
    // gives no result, the text is empty.
    if (_language == Language::Thai)
        return Tech::Localisation::ThaiStringFormatter::Format(text).value_or(std::string());
    return text;
}

// Returns the texts as stored, with bold tags and without Thai formatting, unlike GetLocalisation;
// the result is empty before the first load.
std::vector<std::string> LocalisationManager::AllValues() {
    std::vector<std::string> values;
    if (auto& current = TheState().Current)
        for (const auto& [key, entry] : current->Entries)
            values.push_back(LocalisationFactory::AsLocalisation(*entry).Text());
    return values;
}

Language LocalisationManager::GetSystemLanguage() {
    std::string locale;
    // The variables are tried in POSIX order of precedence, and one that is set but empty is
    // passed over.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) {
            locale = value;
            break;
        }
    // A language matches when the locale starts with its short code. If two languages match, the
    // lower-numbered one wins; with no match or no locale the result is English.
    for (Language language : LanguageExtensions::GetLanguageEnumerator())
        if (locale.rfind(LanguageExtensionsShared::GetMiniLanguageCode(language), 0) == 0)
            return language;
    return Language::English;
}

// Returns -1 when no choice has been stored, which DetermineLanguage takes as a reason to ask the
// system.
int32_t LocalisationManager::GetLastUserLanguage() {
    return PlayerPrefs::GetInt(LocalisationManagerConstants::LastLanguagePlayerPrefsKey, -1);
}

void LocalisationManager::SetLastUserLanguage(Language language) {
    PlayerPrefs::SetInt(LocalisationManagerConstants::LastLanguagePlayerPrefsKey,
                        static_cast<int32_t>(language));
}

int32_t LocalisationManager::PlayerPrefsTeachingCulture() {
    return PlayerPrefs::GetInt(LocalisationManagerConstants::UserTeachingCulturePlayerPrefsKey, -1);
}

void LocalisationManager::SetPlayerPrefsTeachingCulture(int32_t value) {
    PlayerPrefs::SetInt(LocalisationManagerConstants::UserTeachingCulturePlayerPrefsKey, value);
}

// A desired number from 0 to 9 wins, then the stored choice, then the system's language. With
// desired -1 and stored 3, language 3 is used; with desired 5, the stored 3 is ignored. The result
// is neither saved nor loaded here.
void LocalisationManager::DetermineLanguage(int32_t desired) {
    int32_t stored = GetLastUserLanguage();
    Language language = stored != -1 ? static_cast<Language>(stored) : GetSystemLanguage();
    if (IsKnownLanguage(desired))
        language = static_cast<Language>(desired);
    _language = language;
    // Set before the event is raised, so a handler that subscribes another one gets it called at
    // once.
    _hasSetLanguage = true;
    UsePluralRulesOf(language);
    Orvane::Curriculum::Data::CurriculumLocale::SetLanguage(language);
    TheState().LanguageSet.Raise(language);
}

TeachingCulture LocalisationManager::DetermineTeachingCulture() {
    int32_t stored = PlayerPrefsTeachingCulture();
    // With nothing stored the culture is UK English.
    return stored == -1 ? TeachingCulture::EnglishUk : static_cast<TeachingCulture>(stored);
}

void LocalisationManager::SetLanguage(Language language, bool setByUser) {
    // The comparison needs the old language, so it must come before the assignment below. The
    // account flag is written only for a real change made by the user.
    if (setByUser && language != _language)
        SetFlag(Tech::Fernwick::InGameFlags::UiLanguage, static_cast<int32_t>(language));
    _language = language;
    _hasSetLanguage = true;
    UsePluralRulesOf(language);
    Orvane::Curriculum::Data::CurriculumLocale::SetLanguage(language);
    TheState().LanguageSet.Raise(language);
    // The choice is saved even when the user did not make it, and DetermineLanguage will prefer it
    // to the system's language at the next start.
    SetLastUserLanguage(language);
}

void LocalisationManager::SetTeachingCulture(TeachingCulture culture, bool refresh, bool setByUser,
                                             bool setPlayerPrefs) {
    _teachingCulture = culture;
    // Each culture other than EnglishUk selects the "en-US" assets.
    AssetCulture::Get().SetCulture(culture == TeachingCulture::EnglishUk ? "en-UK" : "en-US");
    // The culture has to be set first, so that the reload happens under the new one.
    if (refresh)
        AssetCulture::Get().ReloadMappings();
    if (setPlayerPrefs)
        SetPlayerPrefsTeachingCulture(static_cast<int32_t>(culture));
    if (setByUser) {
        SetFlag(Tech::Fernwick::InGameFlags::CurriculumLanguage, static_cast<int32_t>(culture));
        PlayerPrefs::SetBool("user_set_teaching_culture", true);
    }
    // A culture cast from a stored number may be neither of these two; the curriculum then keeps
    // its previous one, while the event below is still raised.
    if (culture == TeachingCulture::EnglishUk || culture == TeachingCulture::EnglishUs)
        Orvane::Curriculum::Data::CurriculumLocale::SetTeachingCulture(culture);
    TheState().TeachingCultureSet.Raise(culture);
}

Tech::Flow::Routine LocalisationManager::SetLanguageAndLoad(Language language, bool setByUser) {
    // Choosing the current language ends here: nothing is saved, loaded or raised.
    if (language == _language)
        co_return;
    SetLanguage(language, setByUser);
    // VexelLoad without an argument reads the current language, so SetLanguage has to run before
    // it.
    co_yield VexelLoad();
    AssetCulture::Get().ReloadMappings();
    TheState().LanguageChangedAndLoaded.Raise();
}

// Loads the table of the given language, or of the current one if none is given. Passing a
// language does not change the current one.
Tech::Flow::Routine LocalisationManager::VexelLoad(std::optional<Language> language) {
    std::string address = GetAssetAddress(language.value_or(_language));
    auto future = Tech::Vexel::Assets::Asset::LoadAsync<Engine::TextAsset>(address, nullptr);
    co_yield future;
    if (!future->Available())
        co_return; // the asset layer has logged why
    // The text is copied out before the release, so parsing does not depend on the asset staying
    // loaded.
    std::string text = future->Value()->Text();
    Engine::AssetStore::Release(address);
    Load(text);
}

// Builds the new table on the side and puts it in place only after every row has been read. If a
// row is rejected, the previous texts stay readable, though their brand-bound entries have already
// been detached.
void LocalisationManager::Load(const std::string& text) {
    auto& state = TheState();
    // The old table's brand-bound entries leave the branding service before the new rows are
    // read, as they would if the new table were damaged.
    if (state.Current && state.Current->LifeCycle && !state.Current->LifeCycle->IsDeleted())
        state.Current->LifeCycle->Delete();
    std::vector<Tech::Localisation::CsvRow> rows = Tech::Localisation::CsvRow::Parse(text);

    Table table;
    table.LifeCycle = Engine::New<Tech::Flow::Transient>("transient");
    for (const auto& row : rows) {
        // Rows without a key, such as blank separators, are skipped and so never count as
        // duplicates.
        if (row.Key.empty())
            continue;
        std::string entry = row.Localisation;
        // The file writes a line break as a backslash followed by n; these two characters become
        // one newline, and the search goes on after it.
        for (size_t at = entry.find("\\n"); at != std::string::npos; at = entry.find("\\n", at + 1))
            entry.replace(at, 2, "\n");
        if (table.Entries.Contains(row.Key)) {
            // A second row of one key is a broken table: keep the one in use.
            table.LifeCycle->Delete();
            throw Engine::InvalidArgumentError("An item with the same key has already been added. Key: " +
                                               row.Key);
        }
        // The table's own life cycle becomes the parent, so a brand-bound entry lives no longer
        // than its table.
        table.Entries.Insert(row.Key, LocalisationFactory::Create(entry, table.LifeCycle.Get()));
    }
    state.Current = std::move(table);
    // The source calls GetLocalisation at each look-up, so it follows later language changes
    // without being set again.
    Orvane::Curriculum::Data::CurriculumLocale::SetTextSource(
        [](std::string_view key) { return GetLocalisation(key); });
    // Runs after the table is in place, so the first configuration look-up already finds texts; an
    // implementation installed earlier is kept.
    if (!Client::Config::ConfigTexts::IsInstalled())
        Client::Config::ConfigTexts::Install(std::make_shared<LocalisedConfigTexts>());
}

// The sanitised language code names the asset, so it can differ from the raw code used in
// GetEditorCsvPath.
std::string LocalisationManager::GetAssetKey(Language language) {
    return Tech::General::AssetHelper::SanitizeMemberName(
        LanguageExtensionsShared::GetLanguageCode(language));
}

std::string LocalisationManager::GetAssetAddress(Language language) {
    return "Localisation/" + GetAssetKey(language) + ".csv";
}

std::string LocalisationManager::GetEditorCsvPath(Language language) {
    return "Assets/InternalAssets/Localisation/" + LanguageExtensionsShared::GetLanguageCode(language) +
           ".csv";
}

// Deletes only the stored choices; the language and culture in use stay as they are until they are
// next determined.
void LocalisationManager::ClearUserPrefs() {
    PlayerPrefs::DeleteKey(LocalisationManagerConstants::LastLanguagePlayerPrefsKey);
    PlayerPrefs::DeleteKey(LocalisationManagerConstants::UserTeachingCulturePlayerPrefsKey);
}

void LocalisationManager::AddLanguageSet(const Engine::Object* subscriber,
                                         std::function<void(Language)> handler) {
    // If a language is already set, the handler runs once, immediately, and is not stored, so it
    // hears of no later change. Otherwise it waits for the event.
    if (_hasSetLanguage) {
        handler(_language);
        return;
    }
    TheState().LanguageSet.Add(subscriber, std::move(handler));
}

void LocalisationManager::RemoveLanguageSet(const Engine::Object* subscriber) {
    // Removes all handlers added under this subscriber, not just one.
    TheState().LanguageSet.RemoveAll(subscriber);
}

Engine::Event<>& LocalisationManager::LanguageChangedAndLoaded() {
    return TheState().LanguageChangedAndLoaded;
}
Engine::Event<TeachingCulture>& LocalisationManager::TeachingCultureSet() {
    return TheState().TeachingCultureSet;
}

} // namespace Client::Localisation
