/*
 * Builds classroom activities from curriculum documents, joins them with a lesson's data contract,
 * and produces their titles, icons, descriptions and start. Initialize fills an activity from its
 * document and resolves the activity type by code-safe name; the copying constructor then attaches
 * the contract that IsValid requires. What a type expects and how it starts come from one
 * process-wide Framework, which must be installed through SetFramework before a digital activity
 * can be valid or any activity can start.
 */
#include "teacher/curriculum/ClassroomActivity.h"

#include "curriculum/CurriculumLocale.h"
#include "engine/core/StaticReset.h"
#include "engine/core/TrimBlanks.h"

#include <cctype>

namespace Client::Teacher {

using Data::VexelActivityType;

namespace {
// The initialiser of `registered` runs once, so the reset is registered a single time however
// often this is called. After a reset the framework is empty again, and Start throws until
// SetFramework is called anew.
ClassroomActivity::Framework& FrameworkState() {
    static ClassroomActivity::Framework framework;
    static const bool registered = [] {
        Engine::StaticReset::Register("ClassroomActivity.Framework", [] { FrameworkState() = {}; });
        return true;
    }();
    (void)registered;
    return framework;
}

// The language is read at each call, but Initialize stores the resulting text, so an activity
// keeps the language that was current when it was initialised.
std::string InInterfaceLanguage(const Data::Documents::Text& text) {
    return Data::Translatables::TextOf(text, Data::CurriculumLocale::CurrentLanguage());
}

std::string UpperFirst(std::string text) {
    // The cast matters because std::toupper is undefined for negative char values. Only the first
    // byte is changed: "jump" becomes "Jump".
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

std::string Trim(const std::string& text) { return std::string(Engine::TrimBlanks(text, " \t\r\n")); }

/// The heading of a section, bold in the languages whose font style is bold.
std::string Heading(std::string_view key) {
    std::string text = Data::CurriculumLocale::Text(key);
    if (Data::CurriculumLocale::CurrentLanguage() == Data::Language::English)
        return "<b>" + text + "</b>";
    return text;
}
} // namespace

void ClassroomActivity::SetFramework(Framework framework) { FrameworkState() = std::move(framework); }

// Names match exactly, including case. The table cannot be inverted: "MeetTheLetter" and
// "AlphabetPhonics" both lead to AlphabetPhonics. A digital activity whose name is absent here
// gets no type, so IsValid rejects it and Start throws.
const std::unordered_map<std::string, VexelActivityType>&
CurriculumToVexelActivityData::CurrriculumCodeSafeActivityNameToVexelActivity() {
    using V = VexelActivityType;
    static const std::unordered_map<std::string, VexelActivityType> table = {
        {"Storybook", V::Storybook},
        {"Song", V::Songs},
        {"LevelStorybook", V::Storybook2},
        {"RollCall", V::RollCall},
        {"MeetTheLetter", V::AlphabetPhonics},
        {"MemoryMatch", V::MemoryMatch},
        {"SortIt", V::SortIt},
        {"CountingSheep", V::CountingSheep},
        {"ByeByeSong", V::ByeByeSong},
        {"MindfulBreathing", V::MindfulBreathing},
        {"GrowthMindset", V::GrowthMindset},
        {"LetterMatch", V::LetterMatch},
        {"CountThemAll", V::CountThemAll},
        {"ShadowMatch", V::ShadowMatch},
        {"FinishThePattern", V::FinishThePattern},
        {"MatchUp", V::MatchUp},
        {"LetsCount", V::LetsCount},
        {"SameAndDifferent", V::SameAndDifferent},
        {"MatchMaster", V::MatchMaster},
        {"BalloonPop", V::BalloonPop},
        {"FlashPhonics", V::FlashPhonics},
        {"SoundSort", V::SoundSort},
        {"NumberMatchUps", V::NumberMatchUps},
        {"ShapeMatch", V::ShapeMatch},
        {"MiniMemory", V::MiniMemory},
        {"AlphabetPhonics", V::AlphabetPhonics},
        {"PhonicsRevision", V::PhonicsRevision},
        {"LiveStorybook", V::LiveStorybook},
        {"LiveVideo", V::LiveVideo},
        {"WordTwister", V::WordTwister},
        {"NurseryRhyme", V::NurseryRhyme},
        {"PictureReveal", V::PictureReveal},
        {"Find5", V::Find5},
        {"LanguageCheck", V::LanguageCheck},
        {"PhonicsCheck", V::PhonicsCheck},
        {"WordbuildingCheck", V::WordbuildingCheck},
        {"ThatsOdd", V::ThatsOdd},
        {"TrickyCards", V::TrickyCards},
        {"VocabCheck", V::VocabCheck},
        {"RaceToFind", V::RaceToFind},
        {"SoundMatch", V::SoundMatch},
        {"WhoIsIt", V::WhoIsIt},
        {"BuildThePicture", V::BuildThePicture},
        {"MatrixMatch", V::MatrixMatch},
        {"SortItOut", V::SortItOut},
        {"MotionMatch", V::MotionMatch},
        // Score more stands in lessons too: without its name a lesson could list it and never start it.
        {"ScoreMore", V::ScoreMore},
    };
    return table;
}

ClassroomActivity::ClassroomActivity(const ClassroomActivity& activity,
                                     Engine::Ref<Classroom::Curriculum::ActivityDataContract> contract,
                                     std::optional<std::string> customDescription)
    : ActivityDataContract(std::move(contract)), Duration(activity.Duration), Procedure(activity.Procedure),
      SuitableFor(activity.SuitableFor), Tips(activity.Tips), Variations(activity.Variations),
      CodeSafeName(activity.CodeSafeName), CurriculumIcon(activity.CurriculumIcon),
      LessonImage(activity.LessonImage),
      DescriptionDefault(customDescription.value_or(activity.DescriptionDefault)),
      Instructions(activity.Instructions), Materials(activity.Materials),
      RequiredDataSource(activity.RequiredDataSource), IsDigitalActivity(activity.IsDigitalActivity),
      VexelActivityType(activity.VexelActivityType), HasActivityType(activity.HasActivityType) {
    ID = activity.ID;
    Name = activity.Name;
    // Tests the member, since the parameter of the constructor has been moved from. A non-empty
    // description from the contract wins over customDescription, which wins over the activity's
    // own. An empty contract description is ignored, whereas an empty but present
    // customDescription does replace the activity's text.
    if (ActivityDataContract) {
        auto description = ActivityDataContract->Description();
        if (description && !description->empty())
            DescriptionDefault = *description;
    }
}

void ClassroomActivity::Initialize(const Data::Documents::ActivityDocument& doc) {
    const auto& table = CurriculumToVexelActivityData::CurrriculumCodeSafeActivityNameToVexelActivity();
    if (doc.CodeSafeActivityName && !doc.CodeSafeActivityName->empty()) {
        auto found = table.find(*doc.CodeSafeActivityName);
        // An unknown name leaves both type fields as they were. HasActivityType, not the value of
        // VexelActivityType, tells whether a type was found.
        if (found != table.end()) {
            VexelActivityType = found->second;
            HasActivityType = true;
        }
    }
    ID = doc.ID;
    Name = doc.GetName();
    CodeSafeName = doc.CodeSafeActivityName.value_or("");
    IsDigitalActivity = doc.IsDigitalActivity;
    RequiredDataSource = doc.RequiredDataSource;
    DisplayName = InInterfaceLanguage(doc.DisplayName);
    DescriptionDefault = InInterfaceLanguage(doc.Aim);
    Instructions = InInterfaceLanguage(doc.Instructions);
    CurriculumIcon = Objects::CurriculumIcon::FromLink(doc.Icon);
    LessonImage = Objects::CurriculumIcon::FromLink(doc.LessonImage);
    Materials.clear();
    std::string materials = InInterfaceLanguage(doc.Materials);
    // Without this test, empty text would still add one empty entry through the final push below.
    if (!materials.empty()) {
        std::string piece;
        for (char c : materials) {
            // Pieces keep their blanks and may be empty: "glue, paper,,tape" gives "glue", "
            // paper", "" and "tape". Trimming waits until GetFormattedDescription.
            if (c == '\n' || c == ',') {
                Materials.push_back(piece);
                piece.clear();
            } else {
                piece += c;
            }
        }
        // The last piece has no separator after it, so the loop has not stored it yet.
        Materials.push_back(piece);
    }
}

// With the Name "Song" and the contract's display name "Colours" the title is "Song - Colours";
// without a display name it is just "Song".
std::string ClassroomActivity::GetFormattedTitle() const {
    std::string name = GetActivityDataDisplayName();
    return name.empty() ? Name : Name + " - " + name;
}

Engine::Ref<Objects::CurriculumIcon> ClassroomActivity::GetIcon() const {
    if (ActivityDataContract)
        if (auto icon = ActivityDataContract->IconOverride())
            return icon;
    return CurriculumIcon;
}

std::string ClassroomActivity::GetActivityDataDisplayName() const {
    return ActivityDataContract ? ActivityDataContract->DisplayName().value_or("") : std::string();
}

std::string ClassroomActivity::GetFormattedDescription() const {
    std::string text;
    // Skips a section with no body, so no heading stands alone. Each section brings its own
    // leading blank line, and any non-empty result therefore starts with two line breaks.
    auto section = [&](std::string_view key, const std::string& body) {
        if (!body.empty())
            text += "\n\n" + Heading(key) + "\n" + UpperFirst(body);
    };
    section("DIYLessons/InfoPopup/SuitableFor", SuitableFor);
    if (!Materials.empty() && !Materials.front().empty()) {
        text += "\n\n" + Heading("DIYLessons/InfoPopup/Materials") + "\n";
        for (const std::string& entry : Materials) {
            // Trimming comes first, because the blank that Initialize keeps after a comma would
            // otherwise be the character raised: " paper" becomes "Paper".
            std::string item = UpperFirst(Trim(entry));
            std::erase(item, '@');
            text += item + "\n";
        }
    }
    section("DIYLessons/InfoPopup/Instructions", Instructions);
    section("DIYLessons/InfoPopup/Procedure", Procedure);
    section("DIYLessons/InfoPopup/Tips", Tips);
    return text;
}

bool ClassroomActivity::IsValid() const {
    if (!ActivityDataContract)
        return false;
    // Non-digital activities need only a contract; no game has to accept their data.
    if (!IsDigitalActivity)
        return true;
    // A digital activity whose code-safe name names no activity type cannot be played.
    if (!HasActivityType)
        return false;
    const auto& framework = FrameworkState();
    if (!framework.ExpectedDataType)
        return false;
    // A type that no game plays here has no data to match, whatever the entry gives.
    // An entry without a data source gives plain activity data: a game that takes nothing from
    // its lesson (mindful breathing) plays from it.
    auto expected = framework.ExpectedDataType(VexelActivityType);
    // The type the game expects must equal the one the contract names. A contract that names none
    // counts as "ActivityData", so it passes only for a game expecting exactly that.
    return expected && expected == ActivityDataContract->ExpectedActivityDataType().value_or("ActivityData");
}

// Drops ASCII punctuation and spaces, then puts "N" before a leading digit: "5 Little Ducks!"
// becomes "N5LittleDucks". A name made only of dropped characters gives an empty string.
std::string ClassroomActivity::GetSafeName() const {
    std::string safe;
    for (char c : Name) {
        if (std::ispunct(static_cast<unsigned char>(c)) || c == ' ')
            continue;
        safe += c;
    }
    if (!safe.empty() && std::isdigit(static_cast<unsigned char>(safe[0])))
        safe = "N" + safe;
    return safe;
}

// Does not call IsValid, so a missing contract or a mismatched data type is not caught here. It
// throws when a digital activity has no type or when no framework is installed; otherwise the
// framework's result is returned as it is.
Engine::Ref<Engine::Object> ClassroomActivity::Start() const {
    if (IsDigitalActivity && !HasActivityType)
        throw Engine::InvalidOperationError("The activity " + Name + " names no activity type (\"" +
                                            CodeSafeName + "\") and cannot be started");
    const auto& framework = FrameworkState();
    if (!framework.StartSequence)
        throw Engine::InvalidOperationError("No activity framework is installed to start " + Name);
    return framework.StartSequence(*this);
}

bool ClassroomActivity::Equals(const ClassroomActivity& other) const {
    return CurriculumObject::Equals(other) && ActivityDataContract == other.ActivityDataContract;
}

// Hashes the contract by address, not by content, so this must stay in step with what Equals
// compares. Overflow in the multiplication wraps harmlessly, size_t being unsigned.
size_t ClassroomActivity::Hash() const noexcept {
    return (CurriculumObject::Hash() * 397) ^ std::hash<const void*>()(ActivityDataContract.Get());
}

} // namespace Client::Teacher
