/*
 * These tests drive the static LocalisationManager with small tables given as text and check the
 * looked-up strings, the branding of placeholders, the stored language choice and the language
 * listeners. Text goes in through Load, where a table that cannot be read leaves the previous one
 * in place, and comes out through GetLocalisation or through helpers that look keys up in the same
 * table. Language, table and stored preferences are shared state, so the order of calls inside a
 * test matters. Load must come before a lookup, and DetermineLanguage reads what an earlier
 * SetLanguage stored.
 */
#include "app/localisation/LanguageExtensions.h"
#include "app/localisation/LocalisationManager.h"

#include "app/branding/BrandingService.h"

#include "localisation/Strings.h"

#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

namespace {

using Client::Localisation::Language;
using Client::Localisation::LocalisationManager;
using Client::Localisation::TeachingCulture;

// Builds a package that carries just a brand name; the config's second member stays empty. The
// name is taken by value and moved into the package, so the caller keeps nothing that has to
// outlive the call.
std::shared_ptr<Client::Branding::Packaging::BrandingPackage> PackageNamed(std::string name) {
    auto package = std::make_shared<Client::Branding::Packaging::BrandingPackage>();
    package->Config = Client::Branding::Packaging::BrandingConfig{std::move(name), {}};
    return package;
}

class Localisation : public testing::Test {
protected:
    // A language stored by an earlier test would otherwise be picked up by DetermineLanguage, and
    // the expected default of English would fail.
    void SetUp() override { Engine::Preferences::DeleteAll(); }
};

TEST_F(Localisation, TableRowsAreReadAsTheTableReaderReadsThem) {
    // Each row probes one reading rule: the quotes are stripped, a backslash followed by n becomes
    // a real line break, commas inside quotes stay in the text, and a further column is ignored.
    LocalisationManager::Load("Common/Okay,\"OK\"\n"
                              "Two/Lines,\"first\\nsecond\"\n"
                              "With/Commas,\"one, two, three\",extra\n"
                              "Dropped/Key,\"has # in it\"\n"
                              "Bold/Text,\"<b>big</b> word\"\n");
    EXPECT_EQ(LocalisationManager::GetLocalisation("Common/Okay"), "OK");
    EXPECT_EQ(LocalisationManager::GetLocalisation("Two/Lines"), "first\nsecond");
    EXPECT_EQ(LocalisationManager::GetLocalisation("With/Commas"), "one, two, three");
    // A hash sign drops the whole row, even when it stands inside the quoted text. The line break
    // that ends the table does not produce an entry with an empty key either.
    EXPECT_FALSE(LocalisationManager::HasLocalisation("Dropped/Key"));
    EXPECT_FALSE(LocalisationManager::HasLocalisation(""));
    EXPECT_THROW(LocalisationManager::GetLocalisation("Missing/Key"), std::exception);

    // Bold survives only in British English.
    EXPECT_EQ(LocalisationManager::GetLocalisation("Bold/Text"), "<b>big</b> word");
    // The table is not loaded again after the switch, so the bold tags are removed according to
    // the language current at lookup and not once at load time.
    LocalisationManager::SetLanguage(Language::EnglishUs, false);
    EXPECT_EQ(LocalisationManager::GetLocalisation("Bold/Text"), "big word");
}

TEST_F(Localisation, ABrokenTableKeepsTheOneInUse) {
    LocalisationManager::Load("Common/Okay,\"OK\"\n");
    // A repeated key makes the whole table invalid. Neither value of A/Key is expected to win, and
    // the table loaded before stays in use.
    EXPECT_THROW(LocalisationManager::Load("A/Key,\"one\"\nA/Key,\"two\"\n"), std::exception);
    EXPECT_EQ(LocalisationManager::GetLocalisation("Common/Okay"), "OK");
    // A row without a text column is the second way to fail; after two failed loads in a row the
    // first table still answers.
    EXPECT_THROW(LocalisationManager::Load("only-a-key\n"), std::exception);
    EXPECT_EQ(LocalisationManager::GetLocalisation("Common/Okay"), "OK");
}

TEST_F(Localisation, BrandTextsFollowTheBrandAndOldTablesLeaveTheService) {
    LocalisationManager::Load("Welcome,\"Welcome to [BRAND]! [BRAND] is fun.\"\nPlain,\"no brand\"\n");
    // Until a package is applied the placeholder is returned as it was written.
    EXPECT_EQ(LocalisationManager::GetLocalisation("Welcome"), "Welcome to [BRAND]! [BRAND] is fun.");
    // One consumer is counted although the table has two rows and the text holds the placeholder
    // twice: the row without a placeholder does not register.
    EXPECT_EQ(Client::Branding::BrandingService::ConsumerCount(), 1u);
    Client::Branding::BrandingService::ApplyBranding(PackageNamed("Sunny Stars"), "SunnyStars");
    EXPECT_EQ(LocalisationManager::GetLocalisation("Welcome"), "Welcome to Sunny Stars! Sunny Stars is fun.");

    // A table loaded after the package is branded at once; the first one's entry is gone.
    LocalisationManager::Load("Welcome,\"Hello [BRAND]\"\n");
    EXPECT_EQ(LocalisationManager::GetLocalisation("Welcome"), "Hello Sunny Stars");
    // Still 1 and not 2, which shows that loading the second table took the first table's consumer
    // out of the service. Without that, the count would grow with each load.
    EXPECT_EQ(Client::Branding::BrandingService::ConsumerCount(), 1u);
}

TEST_F(Localisation, TheLanguageChoiceIsStoredAndSurvivesARelaunch) {
    // The value -1 stands for no language given on the command line, so the stored choice decides,
    // and English when nothing is stored.
    LocalisationManager::DetermineLanguage(-1);
    EXPECT_EQ(LocalisationManager::CurrentLanguage(), Language::English);
    LocalisationManager::SetLanguage(Language::Japanese, true);

    LocalisationManager::Reset(); // a new run of the program, with the same stored preferences
    LocalisationManager::DetermineLanguage(-1);
    EXPECT_EQ(LocalisationManager::CurrentLanguage(), Language::Japanese);
    // The command line's language wins for this run and is not stored.
    LocalisationManager::DetermineLanguage(static_cast<int32_t>(Language::Korean));
    EXPECT_EQ(LocalisationManager::CurrentLanguage(), Language::Korean);
    // The stored value is still Japanese after the run was switched to Korean.
    EXPECT_EQ(LocalisationManager::GetLastUserLanguage(), static_cast<int32_t>(Language::Japanese));

    // With nothing stored the teaching culture falls back to British English; it is kept apart
    // from the language, which is Korean at this point.
    EXPECT_EQ(LocalisationManager::DetermineTeachingCulture(), TeachingCulture::EnglishUk);
    LocalisationManager::SetTeachingCulture(TeachingCulture::EnglishUs, false, true, true);
    EXPECT_EQ(LocalisationManager::DetermineTeachingCulture(), TeachingCulture::EnglishUs);
}

TEST_F(Localisation, LanguageSetReachesEarlyListenersOnEveryChangeAndLateOnesOnce) {
    std::vector<Language> early, late;
    auto owner = Engine::New<Tech::Flow::Transient>("listener");
    // This listener is added before a language is known, so it hears nothing yet. It then gets
    // English from DetermineLanguage and Thai from SetLanguage.
    LocalisationManager::AddLanguageSet(owner.Get(), [&](Language l) { early.push_back(l); });
    LocalisationManager::DetermineLanguage(-1);
    // The language is already determined here, so the callback runs at once with English and is
    // not kept for the later change to Thai.
    LocalisationManager::AddLanguageSet(nullptr, [&](Language l) { late.push_back(l); });
    LocalisationManager::SetLanguage(Language::Thai, false);
    EXPECT_EQ(early, (std::vector<Language>{Language::English, Language::Thai}));
    EXPECT_EQ(late, (std::vector<Language>{Language::English}));
    // The early listener holds a reference to a local vector, so its owner is ended before that
    // vector goes out of scope.
    owner->Delete();
}

TEST_F(Localisation, TableNamesAndLanguageNames) {
    EXPECT_EQ(LocalisationManager::GetAssetKey(Language::English), "EnGB");
    EXPECT_EQ(LocalisationManager::GetAssetKey(Language::Chinese), "ZhCN");
    // Korean has no region part in its table name, unlike the other two, so code that expects four
    // letters would go wrong here.
    EXPECT_EQ(LocalisationManager::GetAssetKey(Language::Korean), "Ko");
    // The address is the asset key placed between the folder and the extension: ThTH becomes
    // Localisation/ThTH.csv.
    EXPECT_EQ(LocalisationManager::GetAssetAddress(Language::Thai), "Localisation/ThTH.csv");
    EXPECT_EQ(Client::Localisation::LanguageExtensions::GetISOCode(Language::Thai), "");
    EXPECT_EQ(Client::Localisation::LanguageExtensions::GetFontStyle(Language::EnglishUs), 0);
    LocalisationManager::Load("Options/ChangeLanguage/ChineseSimplified,\"简体中文\"\n"
                              "LoadingScreen/Restarting,\"Starting again...\"\n");
    // The readable name is itself looked up in the table, under a key that says ChineseSimplified
    // while the enumerator is just Chinese.
    EXPECT_EQ(Client::Localisation::LanguageExtensions::GetUserFriendlyString(Language::Chinese), "简体中文");
    EXPECT_EQ(Client::Strings::LoadingScreen::Restarting(), "Starting again...");
}

} // namespace
