/*
 * Keeps one shared instance of each named text style and finds it by enumeration value or by name.
 * The constant rows are the source: the first style lookup turns them all into style objects, and
 * later lookups return references to those same objects. Listing names and naming a value read the
 * rows directly and create no styles. A failed style lookup is logged and raised, while a failed
 * name lookup gives an empty string.
 */
#include "app/text/TeacherPlatformStyles.h"

#include "framework/general/Log.h"

#include "engine/core/Errors.h"

#include <memory>

namespace Client::TeacherPlatform {

namespace {

using F = Utility::FontType;
using C = FontColour;

// Marks a row that is meant to be found by name, such as Header1 or PanelHeader. The searches by
// value compare it like any other number, so an enumeration value of -1 would match Header1, the
// first row that carries it.
constexpr int NoValue = -1;

/// One row of the style table: the name, the `Style` value naming it (or none), the look.
struct Row {
    // Matched exactly, including case, by the lookup by name. Keep names distinct, because the
    // search stops at the first match and a second row of the same name could not be reached by
    // it.
    const char* Name;
    // An int rather than a `Style`, so that it can also hold `NoValue`. Real values must be
    // distinct for the same reason as names. The rows are not sorted by it (140 stands between 82
    // and 72), so a search has to scan and cannot bisect.
    int Value;
    C Colour;
    int Target;
    // Rows with a single size repeat the target here, as the shorter style constructor does.
    // DialogBrief has two: target 16, minimum 8.
    int Min;
    // Becomes the style's original typeface, the key for language substitution. A typeface that is
    // no source in the font mapping stays the same in every language: GeneralHeading keeps
    // NotoSansCJKscMedium, whereas AppBody's RobotoRegular is replaced in Japanese by
    // NotoSansJPRegular.
    F Font;
    // May be negative: GenderSelectWelcome has -25, ActivityPreviewBody 6. Zero equals the default
    // of a new style.
    float LineSpacing;
    // Signed as well: BodyCopy has -0.2, TabActive 0.8.
    float LetterSpacing;
    bool UpperCase;
};

// clang-format off
constexpr Row Rows[] = {
    {"GeneralHeading", 0, C::RoyalPurple, 16, 16, F::NotoSansCJKscMedium, 0, 0, false},
    {"AppBody", 1, C::RoyalPurple, 16, 16, F::RobotoRegular, 0, 0, false},
    {"CardBrief", 11, C::RoyalPurple, 14, 14, F::RobotoRegular, 0, 0, false},
    {"PageHeading1", 21, C::RoyalPurple, 36, 36, F::RobotoMedium, 0, 0, false},
    {"DialogTitle", 40, C::NearBlack, 20, 20, F::RobotoMedium, 0, 0, false},
    {"DialogBrief", 41, C::NearBlack, 16, 8, F::RobotoRegular, 0, 0, false},
    {"DialogMainMenuButtons", 42, C::White, 28, 20, F::MgOpenModataRegular, 0, 0, false},
    {"DialogMainMenuChildName", 43, C::White, 37, 20, F::MgOpenModataBold, 0, 0, false},
    {"DialogInGameMenuButtons", 44, C::Brown, 35, 20, F::MgOpenModataRegular, 0, 0, false},
    {"TPConfirmationPopupButtonText", 45, C::White, 30, 22, F::MgOpenModataRegular, 0, 0, false},
    {"ButtonFilled", 50, C::White, 16, 16, F::RobotoRegular, 0, 0, false},
    {"GenericPopupText", 51, C::Brown, 35, 35, F::MgOpenModataRegular, 0, 0, false},
    {"GenericPopupButton", 52, C::White, 30, 30, F::MgOpenModataRegular, 0, 0, false},
    {"DIYLessonsUnitName", 62, C::RoyalPurple, 12, 12, F::NotoSansCJKscRegular, 0, 0, false},
    {"DIYLessonsUnitNameSelected", 63, C::Blue, 12, 12, F::NotoSansCJKscRegular, 0, 0, false},
    {"DIYLessonsUnitContent", 64, C::RoyalPurple, 22, 22, F::NotoSansCJKscRegular, 0, 0, false},
    {"DIYLessonsUnitContentSelected", 65, C::Blue, 22, 22, F::NotoSansCJKscRegular, 0, 0, false},
    {"DIYLessonsTotalTime", 66, C::White, 14, 14, F::RobotoRegular, 0, 0, false},
    {"DIYLessonsInfoTextEnabled", 67, C::Blue, 18, 18, F::RobotoRegular, 0, 0, false},
    {"DIYLessonsInfoTextDisabled", 68, C::LightGrey, 18, 18, F::RobotoRegular, 0, 0, false},
    {"DIYLessonsActivityGroupTitle", 69, C::Blue, 18, 18, F::RobotoRegular, 0, 0, false},
    {"DIYLessonsActivityCardTitle", 70, C::RoyalPurple, 12, 8, F::RobotoRegular, 0, 0, false},
    {"DIYLessonsActivityCardTime", 71, C::RoyalPurple, 10, 10, F::RobotoRegular, 0, 0, false},
    {"DIYLessonsActivityCardUnitTitle", 82, C::RoyalPurple, 14, 8, F::RobotoMedium, 0, 0, false},
    {"WorldDIYLessonsLessonNameLabel", 140, C::LightGrey, 32, 16, F::RobotoRegular, 0, 0, false},
    {"MyClassesTableTitle", 72, C::Grey, 12, 12, F::RobotoMedium, 0, 0, false},
    {"MyClassesTableHeading", 74, C::LightGrey, 16, 16, F::RobotoMedium, 0, 0, false},
    {"MyClassesTableHeadingSelected", 75, C::RoyalPurple, 16, 16, F::RobotoMedium, 0, 0, false},
    {"PlusIcon", 76, C::Blue, 72, 72, F::RobotoRegular, 0, 0, false},
    {"NotificationBody", 77, C::White, 16, 16, F::RobotoRegular, 0, 0, false},
    {"ActivityPreviewTitle", 80, C::NearBlack, 20, 20, F::RobotoMedium, 0, 0, false},
    {"ActivityPreviewBody", 81, C::NearBlack, 16, 16, F::RobotoRegular, 6, 0, false},
    {"LoginTitle", 92, C::White, 32, 32, F::RobotoMedium, 0, 0, false},
    {"LoginProblem", 93, C::White, 16, 16, F::RobotoRegular, 0, 0, false},
    {"AdminEditTitle", 95, C::RoyalPurple, 14, 14, F::RobotoMedium, 0, 0, false},
    {"AdminEditKey", 96, C::Grey, 14, 14, F::RobotoRegular, 0, 0, false},
    {"AdminEditValue", 97, C::NearBlack, 14, 14, F::RobotoRegular, 0, 0, false},
    {"AdminRowText", 99, C::RoyalPurple, 16, 16, F::RobotoRegular, 0, 0, false},
    {"vTopHeader", 100, C::RoyalPurple, 30, 30, F::RobotoMedium, 0, 0, false},
    {"vBodyHeader", 101, C::RoyalPurple, 24, 24, F::RobotoMedium, 0, 0, false},
    {"vButtonTextFill", 105, C::White, 16, 16, F::RobotoRegular, 0, 0, false},
    {"LoadingIconText", 110, C::White, 30, 30, F::RubikBold, 0, 0, false},
    {"MGOpen40", 115, C::White, 40, 10, F::MgOpenModataBold, 0, 0, false},
    {"WorldLoginProblem", 121, C::White, 20, 16, F::RobotoRegular, 0, 0, false},
    {"WorldBodyFont", 130, C::RoyalPurple, 32, 16, F::RobotoRegular, 0, 0, false},
    {"PurchaseScreenSubHeader", 161, C::RoyalPurple, 16, 16, F::RobotoRegular, 0, 0, false},
    {"LearningProgressTitle", 162, C::White, 50, 50, F::MgOpenModataBold, 0, 0, false},
    {"MiniReportText", 163, C::DarkBrown, 22, 22, F::MgOpenModataRegular, 0, 0, false},
    {"VocabContent", 164, C::DarkBrown, 28, 12, F::MgOpenModataBold, 0, 0, false},
    {"MiniReportButton", 165, C::White, 31, 31, F::MgOpenModataRegular, 0, 0, false},
    {"CommonDurationButtonSelected", 171, C::RoyalPurple, 14, 14, F::RobotoMedium, 0, 0, false},
    {"MenuBarButtonSelected", 200, C::White, 20, 20, F::RubikRegular, -10, 0, false},
    {"MenuBarButtonUnselected", 201, C::White, 18, 18, F::RubikRegular, -10, 0, false},
    {"LearningProgressChildName", 310, C::White, 35, 35, F::RubikBold, 0, 0, false},
    {"LearningProgressLevelIconTextSelected", 311, C::White, 64, 30, F::RubikRegular, 0, 0, false},
    {"LearningProgressLevelIconTextUnSelected", 312, C::PaleBlue, 64, 30, F::RubikRegular, 0, 0, false},
    {"LearningProgressOverallLevelProgression", 313, C::White, 29, 29, F::RubikBold, 0, 0, false},
    {"LearningProgressCategoryTabsSelected", 314, C::White, 30, 30, F::RubikRegular, 0, 0, false},
    {"LearningProgressCategoryTabsUnSelected", 315, C::PaleBlue, 30, 30, F::RubikRegular, 0, 0, false},
    {"LearningProgressProgressListing", 316, C::DarkBlue, 29, 29, F::RubikRegular, 0, 0, false},
    {"SettingsSelectedLanguage", 317, C::RoyalPurple, 25, 25, F::RubikRegular, 0, 0, false},
    {"SettingsQuestions", 318, C::PaleBlue, 31, 25, F::MgOpenModataRegular, 0, 0, false},
    {"SettingsAnswer", 319, C::White, 35, 25, F::MgOpenModataRegular, 0, 0, false},
    {"ParentBlockerSubmitButton", 320, C::White, 22, 18, F::MgOpenModataRegular, 0, 0, false},
    {"WelcomePageHeading0", 202, C::ButtonPurple, 50, 50, F::RobotoMedium, 0, 0, false},
    {"WelcomePageHeading1", 203, C::RoyalPurple, 42, 30, F::RobotoMedium, 0, 0, false},
    {"WelcomePageHeading2", 204, C::RoyalPurple, 25, 25, F::RobotoMedium, 0, 0, false},
    {"WelcomePageButton", 205, C::White, 25, 25, F::RobotoMedium, 0, 0, false},
    {"WelcomePageButton2", 206, C::White, 16, 16, F::RobotoRegular, 0, 0, false},
    {"ParentDashboardWelcomeBody", 207, C::TextGrey, 16, 16, F::RobotoRegular, 0, 0, false},
    {"HelperScreenTimerText", 208, C::ButtonPurple, 20, 20, F::RobotoRegular, 0, 0, false},
    {"SettingsPageHeading0", 209, C::RoyalPurple, 29, 29, F::RubikBold, 0, 0, false},
    {"SettingsBody", 213, C::TextGrey, 24, 24, F::RubikRegular, 0, 0, false},
    {"SettingsButtonText", 214, C::White, 25, 25, F::RobotoMedium, 0, 0, false},
    {"LoadingScreen", 217, C::White, 25, 25, F::RobotoRegular, 0, 0, false},
    {"Heading1", 220, C::RDOffBlack, 26, 26, F::RobotoMedium, 1.4f, 0, false},
    {"Heading2", 221, C::RDOffBlack, 20, 20, F::RobotoMedium, 1.2f, 0.4f, false},
    {"Heading3", 222, C::RDDarkGrey, 20, 20, F::RobotoRegular, 1.2f, 0, false},
    {"ButtonLarge", 223, C::RDLightPurple, 20, 20, F::RobotoMedium, 1.4f, 0.4f, false},
    {"TabActive", 224, C::RDLightPurple, 15, 15, F::RobotoMedium, 1.4f, 0.8f, true},
    {"TabInactive", 225, C::RDDarkGrey, 15, 15, F::RobotoMedium, 1.4f, 0.8f, true},
    {"ButtonSmall", 226, C::RDLightPurple, 15, 15, F::RobotoMedium, 1.4f, 0.4f, false},
    {"TableHeader", 227, C::RDDarkGrey, 13, 13, F::RobotoMedium, 1.4f, 0.8f, true},
    {"BodyCopy", 228, C::RDOffBlack, 15, 15, F::RobotoRegular, 1.4f, -0.2f, false},
    {"BodyCopyGray", 229, C::RDLightGrey, 15, 15, F::RobotoRegular, 1.4f, -0.2f, false},
    {"BodyCopyDarkGray", 230, C::RDDarkGrey, 15, 15, F::RobotoRegular, 1.4f, -0.2f, false},
    {"BodyCopyMulberry", 231, C::Mulberry, 15, 15, F::RobotoRegular, 1.4f, -0.2f, false},
    {"BodyCopyWhite", 232, C::White, 15, 15, F::RobotoRegular, 1.4f, -0.2f, false},
    {"BodyCopyDarkPurple", 233, C::RDDarkPurple, 15, 15, F::RobotoRegular, 1.4f, -0.2f, false},
    {"Heading1Purple", 234, C::RDDarkPurple, 26, 26, F::RobotoMedium, 1.4f, 0, false},
    {"Heading2Purple", 235, C::RDDarkPurple, 20, 20, F::RobotoMedium, 1.2f, 0.4f, false},
    {"Heading3Purple", 236, C::RDDarkPurple, 20, 20, F::RobotoRegular, 1.2f, 0, false},
    {"WelcomeScreenHeader", 237, C::RDWhite, 40, 40, F::RobotoRegular, 1.2f, 0, false},
    {"H4_EN", 255, C::FontPurple, 40, 40, F::SFProRegular, 0, 0, false},
    {"Paragraph_EN", 260, C::FontBlack, 28, 28, F::SFProRegular, 0, 0, false},
    {"ParagraphGray_EN", 261, C::FontPlaceholderGrey, 28, 28, F::SFProRegular, 0, 0, false},
    {"Storybook2", 301, C::Black, 30, 10, F::LiberationSans, 0, 0, false},
    {"MgOpenModataRegular", 302, C::Black, 30, 10, F::MgOpenModataRegular, 0, 0, false},
    {"MgOpenModataBold", 304, C::Black, 30, 10, F::MgOpenModataBold, 0, 0, false},
    {"SFPurple22", 267, C::RoyalPurple, 22, 22, F::SFProRegular, 0, 0, false},
    {"SFPurple16", 268, C::RoyalPurple, 16, 16, F::SFProRegular, 0, 0, false},
    {"SFLightGrey16", 271, C::LightGrey, 16, 16, F::SFProRegular, 0, 0, false},
    {"SFGrey22", 273, C::Grey, 22, 22, F::SFProRegular, 0, 0, false},
    {"SFDarkGrey22", 276, C::DarkGrey, 22, 22, F::SFProRegular, 0, 0, false},
    {"SFDarkGrey16", 277, C::DarkGrey, 16, 16, F::SFProRegular, 0, 0, false},
    {"SFWhite28", 278, C::White, 28, 28, F::SFProRegular, 0, 0, false},
    {"SFWhite22", 279, C::White, 22, 22, F::SFProRegular, 0, 0, false},
    {"SFWhite16", 280, C::White, 16, 16, F::SFProRegular, 0, 0, false},
    {"SFDarkPurple16", 282, C::RDDarkPurple, 16, 16, F::SFProRegular, 0, 0, false},
    {"SFDarkPurple12", 283, C::RDDarkPurple, 12, 12, F::SFProRegular, 0, 0, false},
    {"Title", 400, C::Brown, 40, 40, F::MgOpenModataBold, 0, 0, false},
    {"ReadyScreenTitle", 402, C::White, 40, 40, F::MgOpenModataBold, 0, 0, false},
    {"ReadyButton", 403, C::White, 30, 40, F::MgOpenModataBold, 0, 0, false},
    {"PractiseAgainText", 404, C::Brown, 40, 40, F::MgOpenModataBold, 0, 0, false},
    {"PractiseAgainTitle", 405, C::DarkYellow, 40, 40, F::MgOpenModataBold, 0, 0, false},
    {"PractiseAgainButton", 406, C::White, 32, 32, F::MgOpenModataBold, 0, 0, false},
    {"LJTitle", 450, C::White, 45, 45, F::MgOpenModataBold, 0, 0, false},
    {"LJLearningContent", 451, C::Blue, 28, 32, F::MgOpenModataBold, 0, 0, false},
    {"LJButtonText", 452, C::White, 30, 20, F::MgOpenModataBold, 0, 0, false},
    {"LJBigTitle", 453, C::White, 72, 72, F::MgOpenModataBold, 0, 0, false},
    {"WelcomeScreenButtonTitle", 460, C::White, 50, 30, F::MgOpenModataBold, 0, 0, false},
    {"WelcomeScreenText", 461, C::White, 25, 16, F::MgOpenModataRegular, 0, 0, false},
    {"WelcomeScreenBiggerText", 462, C::White, 38, 34, F::MgOpenModataRegular, 0, 0, false},
    {"GenderSelectWelcome", 463, C::White, 72, 40, F::MgOpenModataBold, -25, 0, false},
    {"GenderName", 464, C::White, 40, 40, F::MgOpenModataBold, 0, 0, false},
    {"GenderSelectStudentName", 465, C::Brown, 30, 22, F::MgOpenModataBold, 0, 0, false},
    {"GenderSelectEnterName", 466, C::Brown, 26, 26, F::MgOpenModataRegular, 0, 0, false},
    {"Header1", NoValue, C::White, 40, 40, F::RubikBold, 0, 0, false},
    {"Header2", NoValue, C::White, 20, 20, F::RubikSemiBold, 0, 0, false},
    {"ButtonLabel", NoValue, C::White, 22, 22, F::RubikBold, 0, 0, false},
    {"PanelHeader", NoValue, C::Black, 19, 19, F::RubikBold, 0, 0, false},
};
// clang-format on

struct Shared {
    // Not owned. It points into the constant `Rows` array, which lives as long as the program, and
    // gives the lookups the name and value that the style object itself does not hold.
    const Row* Source;
    // Held by pointer so that the style's address survives the growth of the vector; callers keep
    // references to it. Storing styles directly would also copy them on growth, and a copied style
    // loses its spacing and case.
    std::unique_ptr<TeacherPlatformStyle> Style;
};

/// The shared instances, made once on first use.
std::vector<Shared>& Table() {
    // A function-local static, so the styles are built at the first lookup and initialised once
    // even if several threads arrive together. That covers the building only: later changes to a
    // style are not synchronised here.
    static std::vector<Shared> table = [] {
        std::vector<Shared> made;
        for (const Row& row : Rows) {
            // The constructor records the row's typeface as both the current and the original one,
            // with English as the language, so a fresh style shows the designed typeface until it
            // is localised.
            auto style = std::make_unique<TeacherPlatformStyle>(row.Colour, row.Target, row.Min, row.Font);
            // The constructor takes no spacing or case, so they are set afterwards. TabActive ends
            // with line spacing 1.4, letter spacing 0.8 and upper case on; without these lines it
            // would keep 0, 0 and off.
            style->LineSpacing = row.LineSpacing;
            style->LetterSpacing = row.LetterSpacing;
            style->UpperCaseOnly = row.UpperCase;
            made.push_back({&row, std::move(style)});
        }
        return made;
    }();
    // Handed out as modifiable because the styles are changed in place. Adding entries later would
    // be possible, but the name listings read `Rows` and would not show them.
    return table;
}

// Shared end of both style lookups. Being noreturn, it lets them finish without a return
// statement, so it must throw on every path.
[[noreturn]] void Fail(const std::string& name, const std::string& field) {
    // Built only for its text, which goes into the log entry; it is not thrown.
    Engine::InvalidArgumentError failure("There is no style " + name);
    // Logged before the throw, so the entry exists even when a caller catches the error and
    // carries on. The name fills both places because the callers pass just one text: the style's
    // name, or its number in decimal.
    Tech::General::Log::Error("Problem fetching style\nstyle.ToString():" + name + " Enum.GetName: " + name +
                              "\nfieldInfo:" + field + "\nStack Trace:" + failure.what());
    // Raised as `Engine::Error`, whereas asking for `Custom` raises `InvalidArgumentError`. A
    // handler has to allow for both.
    throw Engine::Error("Problem fetching style " + name);
}

} // namespace

// Returns the shared instance, so a change made through the reference, including a change of
// language, reaches every user of that style. A caller who wants a private variant should copy it
// and set spacing and case again, since the copy constructor does not carry them over.
TeacherPlatformStyle& TeacherPlatformStyles::GetStyle(Style style) {
    // Tested before the search so that `Custom` gets its own message and no log entry.
    if (style == Style::Custom)
        throw Engine::InvalidArgumentError(
            "You must specify a Teacher Platform Style for Custom Style manually.");
    // Compares numbers in table order: value 226 passes over the rows before it and returns
    // ButtonSmall.
    for (Shared& shared : Table())
        if (shared.Source->Value == static_cast<int>(style))
            return *shared.Style;
    // No row means no name, so the number stands in for it: an unlisted 999 raises "Problem
    // fetching style 999".
    Fail(std::to_string(static_cast<int32_t>(style)), "null");
}

// Reaches every row, including those without a value. "Heading1" finds the style of size 26, while
// "heading1" or an empty name raises. "Custom" gets no special treatment: no row bears that name,
// so it fails like any unknown one.
TeacherPlatformStyle& TeacherPlatformStyles::GetStyle(std::string_view style) {
    for (Shared& shared : Table())
        if (style == shared.Source->Name)
            return *shared.Style;
    // The view is copied into a string because the messages are put together by string
    // concatenation.
    Fail(std::string(style), "null");
}

// Includes the rows without a value, so each name returned can be passed to the lookup by name,
// though not each has a `Style` value.
std::vector<std::string> TeacherPlatformStyles::GetStyleNames() {
    std::vector<std::string> names;
    for (const Row& row : Rows)
        names.emplace_back(row.Name);
    return names;
}

// The inverse of the lookup by value, but without raising: 226 gives "ButtonSmall", and looking
// that name up returns the same instance as looking up 226. `Custom` is not singled out here; it
// is searched for like the rest.
std::string TeacherPlatformStyles::NameOf(Style style) {
    for (const Row& row : Rows)
        if (row.Value == static_cast<int>(style))
            return row.Name;
    // Callers must test for the empty result before passing it on, because the lookup by name
    // raises on an empty string.
    return {};
}

} // namespace Client::TeacherPlatform
