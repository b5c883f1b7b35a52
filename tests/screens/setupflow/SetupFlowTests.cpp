/*
 * Checks the setup flow in three groups. The plain tests feed literal text to the region table and
 * settings parsers, or mount the baked tables and compare them across languages. The StoredPrefs
 * tests write debug switches into a temporary preference store and look at what the sign-in prompt
 * decides from them. The GridFixture tests show a small host screen and drive its language grid
 * through code and through button clicks, comparing outline colours, selection and raised events.
 * Baked assets have to be mounted before a table is loaded, and BakedRegionRows leaves that to its
 * caller.
 */
#include "screens/setupflow/AuthPromptPanel.h"
#include "screens/setupflow/RegionSelectPanel.h"
#include "screens/setupflow/SetupFlowDebug.h"
#include "screens/setupflow/SetupFlowSettings.h"
#include "support/content/TestContent.h"

#include "screens/common/GridSelector.h"

#include "app/services/AssetMappings.h"
#include "app/services/PlayerPrefKeys.h"
#include "app/widgets/TeacherDashboardText.h"
#include "app/widgets/WidgetComponents.h"
#include "services/accounts/PlayerPrefs.h"
#include "services/accounts/UserRegion.h"

#include "assets/AssetKeys.h"
#include "assets/Screens.h"

#include "framework/flow/Flow.h"
#include "framework/scene/Screen.h"

#include "engine/assets/AssetStore.h"
#include "engine/platform/Storage.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIText.h"

#include "support/screens/BakedScreenFixture.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <stdexcept>

namespace Client::Screens::SetupFlow {
namespace {

namespace fs = std::filesystem;
using Tech::Fernwick::PlayerPrefs;
using Tech::Localisation::Language;
using Tech::Localisation::TeachingCulture;

using Client::Testing::ScreenFrame;

// Gives each test an empty preference store under a temporary folder. The folder name holds the
// process id, so test processes running side by side do not wipe one another's values. Tests
// within one process reuse the same path, which is why it is emptied at both ends.
class StoredPrefs : public testing::Test {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("setupflow-" + std::to_string(::getpid()));
        fs::create_directories(_root);
        // The root is switched before the wipe; in the other order DeleteAll would run against
        // whichever root was in use before.
        Engine::Storage::UseRoot(_root);
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        fs::remove_all(_root);
    }
    fs::path _root;
};

TEST(RegionTable, RowsKeepTheirOrderQuotedCommasAndSkipCommentsAndBlankLines) {
    // Six lines give three rows: the id,value header, the # line and the empty line yield none.
    // Lines may end in CRLF or LF, quotes protect the comma in "Korea, South", and a third column
    // is dropped.
    auto rows = RegionSelectPanel::ParseRows("id,value\r\n# a note\n\nGB,United Kingdom\n"
                                             "KR,\"Korea, South\"\nTH,Thailand,extra\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->ToString(), "GB - United Kingdom");
    EXPECT_EQ(rows[1]->value, "Korea, South");
    EXPECT_EQ(rows[2]->id, "TH");
    EXPECT_EQ(rows[2]->value, "Thailand");
}

TEST(RegionTable, TheUsersCountryMovesToTheFrontAndAnUnknownOneChangesNothing) {
    auto rows = RegionSelectPanel::ParseRows("id,value\nGB,UK\nCN,China\nTH,Thailand\nth,lower\n");
    // The match is taken out and the rows before it shift down by one: GB, CN, TH, th becomes TH,
    // GB, CN, th, where a swap would give TH, CN, GB, th. The lower-case th is a different id and
    // keeps its place.
    RegionSelectPanel::MoveToFront(rows, "TH");
    EXPECT_EQ(rows[0]->id, "TH");
    EXPECT_EQ(rows[1]->id, "GB");
    EXPECT_EQ(rows[2]->id, "CN");
    EXPECT_EQ(rows[3]->id, "th");
    RegionSelectPanel::MoveToFront(rows, "FR");
    EXPECT_EQ(rows[0]->id, "TH");

    // The out parameter must survive a refusal: a missing location and a country code of blanks
    // both return false and leave this text alone, so a caller may preset a fallback.
    std::string code = "unchanged";
    Tech::Fernwick::LocationData blank;
    blank.CountryCode = "  ";
    EXPECT_FALSE(RegionSelectPanel::TryGetCountryCode(std::nullopt, code));
    EXPECT_FALSE(RegionSelectPanel::TryGetCountryCode(blank, code));
    EXPECT_EQ(code, "unchanged");
    blank.CountryCode = "CN";
    EXPECT_TRUE(RegionSelectPanel::TryGetCountryCode(blank, code));
    EXPECT_EQ(code, "CN");
}

TEST(RegionTable, EveryLanguageHasItsOwnTable) {
    using RegionCSVs = Client::Assets::Screens::SetupFlow_::RegionCSVs;
    const std::pair<Language, RegionCSVs> cases[] = {
        {Language::Chinese, RegionCSVs::ChineseRegions},
        {Language::English, RegionCSVs::EnglishRegions},
        {Language::Japanese, RegionCSVs::JapaneseRegions},
        {Language::Vietnamese, RegionCSVs::VietnameseRegions},
        {Language::Russian, RegionCSVs::RussianRegions},
        {Language::Spanish, RegionCSVs::SpanishRegions},
        {Language::Ukrainian, RegionCSVs::UkrainianRegions},
        {Language::Korean, RegionCSVs::KoreanRegions},
        {Language::EnglishUs, RegionCSVs::EnglishUsRegions},
        {Language::Thai, RegionCSVs::ThaiRegions},
    };
    // The ten pairs above are written by hand, so a language added to the enum is not covered
    // until it gets a pair of its own.
    for (auto [language, table] : cases)
        EXPECT_EQ(RegionSelectPanel::GetRegionCsvAssetKey(language), Tech::Vexel::Assets::AssetKey(table))
            << Engine::EnumName(language);
}

// These spellings are the stems of the table file names, so EnglishUs leads to
// englishusregions.csv. English stands first, which makes its table the reference in the order
// test below.
constexpr std::array RegionTableLanguages{"English", "EnglishUs", "Chinese", "Japanese",  "Korean",
                                          "Russian", "Spanish",   "Thai",    "Ukrainian", "Vietnamese"};

/// The rows of the baked region table of a language; the store must have the assets mounted.
std::vector<RegionSelectPanel::Row> BakedRegionRows(std::string language) {
    auto path = "assets/internalassets/screens/setupflow/regioncsvs/" + language + "regions.csv";
    // The asset path is wanted in lower case. The cast to unsigned char is needed because
    // std::tolower is undefined for most negative values, which a plain char can hold.
    for (auto& c : path)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A missing table throws instead of returning no rows, so a wrong name ends the test rather
    // than passing for an empty table.
    auto text = Engine::AssetStore::Load<Engine::TextAsset>(path);
    if (!text)
        throw std::runtime_error("no region table " + path);
    return RegionSelectPanel::ParseRows(text->Text());
}

TEST(RegionTable, TheBakedTablesNameTheSameCountriesInTheSameOrder) {
    Client::Testing::MountTestAssets();
    std::vector<std::string> english;
    for (auto name : RegionTableLanguages) {
        std::vector<std::string> ids;
        for (auto& row : BakedRegionRows(name)) {
            EXPECT_FALSE(row->value.empty()) << name << " " << row->id;
            ids.push_back(row->id);
        }
        // The first pass fills the reference. Later tables must match it in ids and in order,
        // since whole vectors are compared.
        if (english.empty())
            english = ids;
        EXPECT_EQ(ids, english) << name;
    }
    // Tables that were all empty would agree with one another, so a minimum size is required as
    // well.
    EXPECT_GE(english.size(), 10u);
}

TEST(SetupSettings, BothTablesAreReadAndMistakesAreRefusedWithAReason) {
    auto settings = SetupFlowSettings::Parse(R"({"AuthPromptLocalisationMapping":
        [{"CountryCode": "JP", "LocalisationKey": "SetupFlow/Auth/JapanRegionHeader"}],
        "AutoSelectTeachingCultureMapping": [{"CountryCode": "US", "TeachingCulture": "EnglishUs"}]})");
    ASSERT_EQ(settings.AuthPromptLocalisationMapping.size(), 1u);
    EXPECT_EQ(settings.AuthPromptLocalisationMapping[0].LocalisationKey, "SetupFlow/Auth/JapanRegionHeader");
    ASSERT_EQ(settings.AutoSelectTeachingCultureMapping.size(), 1u);
    EXPECT_EQ(settings.AutoSelectTeachingCultureMapping[0].TeachingCulture, TeachingCulture::EnglishUs);
    // An absent table gives an empty list and is not a mistake.
    EXPECT_TRUE(SetupFlowSettings::Parse("{}").AutoSelectTeachingCultureMapping.empty());
    // Three kinds of mistake: text that is no JSON, a culture name the enum does not know, and an
    // entry without its LocalisationKey. Each must throw instead of giving partly filled settings.
    for (auto bad : {"not json", R"({"AutoSelectTeachingCultureMapping": [{"CountryCode": "US",
                                    "TeachingCulture": "Klingon"}]})",
                     R"({"AuthPromptLocalisationMapping": [{"CountryCode": "US"}]})"})
        EXPECT_THROW(SetupFlowSettings::Parse(bad), Engine::InvalidArgumentError) << bad;
}

TEST_F(StoredPrefs, ClearingTheSwitchesKeepsTheSimulatedConnectionLoss) {
    SetupFlowDebug::SetAlwaysShowAll(true);
    SetupFlowDebug::SetForceHiddenAuthPromptLogin(true);
    SetupFlowDebug::SetForceInternetConnectivityFail(true);
    // This flag is set through PlayerPrefKeys and not SetupFlowDebug, yet Clear resets it too. Of
    // the four values set here only the connection loss outlives the call.
    Client::PlayerPrefKeys::SetIsPotentialB2B(true);
    EXPECT_EQ(PlayerPrefs::GetInt("SetupFlow_AlwaysShowAll"), 1);
    SetupFlowDebug::Clear();
    EXPECT_FALSE(SetupFlowDebug::AlwaysShowAll());
    EXPECT_FALSE(SetupFlowDebug::ForceHiddenAuthPromptLogin());
    EXPECT_FALSE(PlayerPrefs::HasKey("ForcePCBehaviour"));
    EXPECT_TRUE(SetupFlowDebug::ForceInternetConnectivityFail());
    EXPECT_FALSE(Client::PlayerPrefKeys::IsPotentialB2B());
}

TEST_F(StoredPrefs, TheSignInQuestionIsAskedAtOnceUnlessTheDeviceNeverAsks) {
    // Nothing stored: no silent sign-in could work, so the question comes without a connection.
    EXPECT_FALSE(AuthPromptPanel::AlwaysHidePrompt());
    EXPECT_FALSE(AuthPromptPanel::ShouldAutoLogin());
    EXPECT_FALSE(AuthPromptPanel::UserIsNotAllowedToBeHere()) << "no classroom account at all";
    // A device that never asks signs in by itself and shows its errors as popups.
    SetupFlowDebug::SetForceHiddenAuthPromptLogin(true);
    // With the switch stored, both answers flip from the empty-store case above: hiding the prompt
    // goes together with signing in automatically.
    EXPECT_TRUE(AuthPromptPanel::AlwaysHidePrompt());
    EXPECT_TRUE(AuthPromptPanel::ShouldAutoLogin());
    SetupFlowDebug::Clear();
}

/// A screen holding one grid of languages, loaded from the baked templates.
class GridHost : public Tech::Vexel::ScreenKind<GridHost, Tech::Vexel::Screen> {
public:
    using Grid = Common::GridSelector::GridSelector<Language>;
    Engine::Ref<Grid> GridSelector;

protected:
    // The grid object is made here, but only PostLoad instantiates it and hangs it under the
    // canvas, so the tests add values after ShowLoaded and not before.
    void CreatePhysicals() override { GridSelector = Engine::New<Grid>(*this); }
    void PostLoad() override {
        Screen::PostLoad();
        GridSelector->Instantiate();
        GridSelector->SetParentAndReset(*_canvas);
    }

public:
    // Created together with the host, so it already exists when PostLoad needs it as the grid's
    // parent.
    Engine::Ref<Engine::SceneObject> _canvas = Engine::SceneObject::Create("Canvas");
};

class GridFixture : public Client::Testing::BakedScreenFixture {
protected:
    // The base set-up runs before the host is made. A failed ASSERT here also keeps the test body
    // from running against a screen that did not load.
    void SetUp() override {
        BakedScreens::SetUp();
        host = Engine::New<GridHost>();
        ASSERT_TRUE(ShowLoaded(*host));
    }
    // The outline colour is that of the Image on the button's own node. The tests expect opaque
    // black for a button that is not chosen and opaque white for the chosen one.
    static Engine::Color Outline(GridHost::Grid::Button& button) {
        return button.SceneNode().GetComponent<Engine::UI::Image>()->GetColor();
    }
    Engine::Ref<GridHost> host;
};

TEST_F(GridFixture, ButtonsShowTheirValueAndOnlyTheChosenOneIsOutlinedWhite) {
    auto& grid = *host->GridSelector;
    EXPECT_TRUE(grid.Interactable()); // an empty grid
    grid.AddValue("English", Language::English);
    grid.AddValue("Thai", Language::Thai);
    ASSERT_EQ(grid.Buttons().size(), 2u);
    EXPECT_EQ(Outline(*grid.Buttons()[0]), Engine::Color(0, 0, 0, 1));
    EXPECT_EQ(grid.Buttons()[1]->Layout()->Text->GetText(), "Thai");
    EXPECT_EQ(grid.Buttons()[1]->SceneNode().Name(), "Thai");

    std::vector<Language> heard;
    grid.ValueChanged.Add([&](const Language& value) { heard.push_back(value); });
    grid.SetSelectedValue(Language::Thai);
    EXPECT_TRUE(heard.empty()); // set in code, raised by nobody
    EXPECT_EQ(Outline(*grid.Buttons()[1]), Engine::Color(1, 1, 1, 1));
    EXPECT_EQ(Outline(*grid.Buttons()[0]), Engine::Color(0, 0, 0, 1));

    // Two clicks on the same button raise the event twice: the grid does not filter out a choice
    // that is already selected.
    grid.Buttons()[0]->Layout()->Button->OnClick.Raise();
    grid.Buttons()[0]->Layout()->Button->OnClick.Raise();
    EXPECT_EQ(heard, (std::vector<Language>{Language::English, Language::English}));
    EXPECT_TRUE(grid.Buttons()[0]->Selected());
    EXPECT_FALSE(grid.Buttons()[1]->Selected());

    grid.SetSelectedValue(Language::Korean); // no button stands for it
    // The value is kept even without a matching button, so SelectedValue can name something that
    // no button shows as selected.
    EXPECT_EQ(grid.SelectedValue(), Language::Korean);
    EXPECT_FALSE(grid.Buttons()[0]->Selected());
    EXPECT_FALSE(grid.Buttons()[1]->Selected());

    grid.SetInteractable(false);
    EXPECT_FALSE(grid.Interactable());
}

TEST_F(GridFixture, EveryRegionAndLanguageNameFitsItsButtonOnOneLine) {
    std::vector<std::string> names;
    for (auto language : RegionTableLanguages)
        for (auto& row : BakedRegionRows(language))
            names.push_back(row->value);
    // Walks the described enumerators at compile time, so a language added to the enum's
    // description is checked here without an edit.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Language>>([&](auto member) {
        names.push_back(Tech::Localisation::LanguageExtensionsShared::GetCultureName(member.value));
    });
    auto& grid = *host->GridSelector;
    // The buttons all carry the same value, because only their labels matter here; AddValue
    // accepts repeated values.
    for (auto& name : names)
        grid.AddValue(name, Language::English);
    for (auto& button : grid.Buttons()) {
        auto& label = *button->Layout()->Text;
        const auto& info = label.TextInfo();
        // These are two separate failures: a long name may wrap into a second line and still fit,
        // or stay on one line and run past its button.
        EXPECT_EQ(info.Lines.size(), 1u) << label.GetText();
        EXPECT_FALSE(label.IsTextOverflowing()) << label.GetText();
    }
}

TEST_F(GridFixture, ClearedButtonsAreGoneAndTellTheGridNothingMore) {
    auto& grid = *host->GridSelector;
    grid.AddValue("English", Language::English);
    // Holding a reference of its own keeps the button usable after Clear, so its deleted state can
    // be checked and a late click tried.
    auto old = grid.Buttons()[0];
    int heard = 0;
    grid.ValueChanged.Add([&](const Language&) { ++heard; });
    grid.Clear();
    EXPECT_TRUE(grid.Buttons().empty());
    EXPECT_TRUE(old->IsDeleted());
    // The handler is called directly, as a late click would do. The deleted button must no longer
    // reach ValueChanged.
    old->OnClicked();
    EXPECT_EQ(heard, 0);
    grid.AddValue("Thai", Language::Thai);
    EXPECT_FALSE(grid.Buttons()[0]->Selected()); // the old choice is not put on new buttons
}

} // namespace
} // namespace Client::Screens::SetupFlow
