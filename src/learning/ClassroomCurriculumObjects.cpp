/*
 * Fills the classroom's curriculum objects from their data documents. Each Initialize copies the
 * plain values, resolves links to other curriculum objects through the helpers below, and picks
 * one text where the document holds translations. The helpers differ in how they treat gaps:
 * ObjectsOf keeps a null for an absent link, while WordListOf drops it and reports a missing list.
 * Language check pages are converted by their own constructors, chosen by the page's runtime type.
 * Translated texts are looked up during Initialize, so a later change of language doesn't reach
 * objects already filled.
 */
#include "learning/ClassroomCurriculumObjects.h"

#include "curriculum/CurriculumLocale.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Format.h"

namespace Client::Classroom::Curriculum {

using Data::CurriculumLocale;
using Data::Translatables::Lookup;

namespace {
// Resolves one link, with an absent link giving a null reference instead of a failed dereference.
// T is named by the caller and Link is deduced.
template <class T, class Link>
Engine::Ref<T> ObjectOf(const Link& link) {
    return link ? link->template GetObjectAs<T>() : Engine::Ref<T>();
}

/// Every link in order, absent ones included.
template <class T, class List>
std::vector<Engine::Ref<T>> ObjectsOf(const List& links) {
    // The result has one entry per link, so positions match the document: links A, none, B give
    // three entries with a null in the middle. Code that reads such a list must test each entry. A
    // missing list gives an empty result without a report.
    std::vector<Engine::Ref<T>> objects;
    if (links)
        for (const auto& link : *links)
            objects.push_back(ObjectOf<T>(link));
    return objects;
}

/// The word-list rule: absent links are skipped; a missing list is reported.
std::vector<Engine::Ref<CurriculumWord>>
WordListOf(const Docs::List<Docs::Link<Docs::CurriculumWordDocument>>& links, std::string_view className,
           const Data::ICurriculumDocument& document) {
    std::vector<Engine::Ref<CurriculumWord>> words;
    if (!links) {
        // The error is reported but not thrown, so the caller still gets a usable object with no
        // words. For CurriculumLetsCount the message starts
        // "#CurriculumLetsCount#[CurriculumLetsCount]", as the class name fills the first two
        // places.
        Engine::Diagnostics::Report(Engine::Severity::Error, className,
                                    Engine::Format("#{0}#[{1}] {2} contains no word list", className,
                                                   className, document.ToString()));
        return words;
    }
    // Links A, none, B give two entries here, so an index into the result may differ from the
    // index in the document.
    for (const auto& link : *links)
        if (link)
            words.push_back(ObjectOf<CurriculumWord>(link));
    return words;
}

// Converts every pair, even one with a missing side, so the result is as long as the input. The
// converted objects get no ID of their own here; ElementID works one out from the two sides.
std::vector<Engine::Ref<CurriculumWordWithPhonic>> PairsOf(const std::vector<Docs::WordWithPhonic>& pairs) {
    std::vector<Engine::Ref<CurriculumWordWithPhonic>> result;
    for (const auto& pair : pairs) {
        auto converted = Engine::New<CurriculumWordWithPhonic>();
        converted->Phonic = ObjectOf<Objects::CurriculumPhonic>(pair.Phonic);
        converted->Word = ObjectOf<CurriculumWord>(pair.Word);
        // Each pair gets its own new collection, so tags added to one don't show up on another.
        converted->Tags = Engine::New<Data::TagCollection>();
        result.push_back(converted);
    }
    return result;
}

// The language used for descriptions, and for the display names of counting and nursery rhyme
// activities.
Data::Language Interface() { return CurriculumLocale::CurrentLanguage(); }
// The teaching culture, used for the display names of songs, storybooks and videos, so one object
// can carry a title and a description from different lookups.
Data::TeachingCulture Culture() { return CurriculumLocale::CurrentTeachingCulture(); }
} // namespace

void CurriculumByeByeSong::Initialize(const Docs::ByeByeSongDataSourceDocument& document) {
    ID = document.ID;
    SongType = document.ByeByeSongType;
}

void CurriculumExclusionList::Initialize(const Docs::ExclusionListDocument& document) {
    ID = document.ID;
    Name = document.GetName();
    ExcludedWords = ObjectsOf<CurriculumWord>(document.ExcludedWords);
}

void CurriculumFinishThePattern::Initialize(const Docs::FinishThePatternDataSourceDocument& document) {
    ID = document.ID;
    Words = ObjectsOf<CurriculumWord>(document.Words);
    GameMode = document.GameMode;
}

void CurriculumGrowthMindset::Initialize(const Docs::GrowthMindsetDataSourceDocument& document) {
    ID = document.ID;
    AnimationName = document.AnimationName.value_or("");
}

void CurriculumLetsCount::Initialize(const Docs::LetsCountDataSourceDocument& document) {
    ID = document.ID;
    Name = document.GetName();
    StartNumber = document.StartNumber;
    EndNumber = document.EndNumber;
    IntervalSize = document.IntervalSize;
    DisplayName = Lookup(document.DisplayName, Interface());
    Words = WordListOf(document.Words, "CurriculumLetsCount", document);
}

// Joins the elements of all words in word order. Duplicates stay: a word listed twice contributes
// its elements twice.
std::vector<MasterableRef> CurriculumLetsCount::GetMasterableElements() const {
    std::vector<MasterableRef> elements;
    for (const auto& word : Words)
        if (word)
            for (auto& element : word->GetMasterableElements())
                elements.push_back(element);
    return elements;
}

void CurriculumNurseryRhyme::Initialize(const Docs::NurseryRhymeDataSourceDocument& document) {
    ID = document.ID;
    Name = document.GetName();
    NurseryRhymeId = document.NurseryRhymeID.value_or("");
    DisplayName = Lookup(document.DisplayName, Interface());
    // Without an override in the document a new object's icon stays null.
    if (document.IconOverride)
        IconOverride = Objects::CurriculumIcon::FromLink(document.IconOverride);
}

void CurriculumPhonicsLevel::Initialize(const Docs::PhonicsLevelDataSourceDocument& document) {
    ID = document.ID;
    PhonicsLevel = document.PhonicsLevel;
}

// An absent side is replaced by a default DocumentID, so a half-filled pair still yields an
// identifier. The phonic goes first.
Data::DocumentID CurriculumWordWithPhonic::ElementID() const {
    return Data::DocumentIdExtensions::Combine(Phonic ? Phonic->ID : Data::DocumentID(),
                                               Word ? Word->ID : Data::DocumentID());
}

// With phonic name "sh" and word name "ship" this gives "(sh)ship"; without a phonic the brackets
// remain, as in "()ship".
std::string CurriculumWordWithPhonic::ElementName() const {
    return "(" + (Phonic ? Phonic->ElementName() : std::string()) + ")" +
           (Word ? Word->ElementName() : std::string());
}

// The word's elements come before the phonic's, the reverse of the order in ElementID and
// ElementName. An absent side adds nothing.
std::vector<MasterableRef> CurriculumWordWithPhonic::GetMasterableElements() const {
    std::vector<MasterableRef> elements;
    if (Word)
        for (auto& element : Word->GetMasterableElements())
            elements.push_back(element);
    if (Phonic)
        for (auto& element : Phonic->GetMasterableElements())
            elements.push_back(element);
    return elements;
}

std::string CurriculumWordWithPhonic::ToString() const {
    return (Phonic ? Phonic->ToString() : std::string()) + " - " + (Word ? Word->ToString() : std::string());
}

bool CurriculumWordWithPhonic::Equals(const CurriculumWordWithPhonic& other) const {
    // Two absent sides count as equal and one absent side as different; the null tests come first
    // so that Equals is called only with both present. Tags take no part in the comparison.
    auto same = [](const auto& a, const auto& b) { return (!a && !b) || (a && b && a->Equals(*b)); };
    return ID == other.ID && same(Phonic, other.Phonic) && same(Word, other.Word);
}

size_t CurriculumWordWithPhonic::Hash() const noexcept {
    size_t base = CurriculumObject::Hash();
    size_t phonic = Phonic ? Phonic->Hash() : 0;
    size_t word = Word ? Word->Hash() : 0;
    // Multiplying between the steps makes the order count: with base 0, phonic 1 and word 2 give
    // 399, while phonic 2 and word 1 give 795. Overflow just wraps, as size_t is unsigned. A field
    // mixed in here must also be compared in Equals, or equal objects could hash differently.
    return ((base * 397) ^ phonic) * 397 ^ word;
}

void CurriculumPhonicsWordList::Initialize(const Docs::PhonicsWordListDataSourceDocument& document) {
    ID = document.ID;
    Name = document.GetName();
    // A missing list becomes an empty one with no report, unlike in CurriculumWordList.
    Words = document.Words ? PairsOf(*document.Words) : std::vector<Engine::Ref<CurriculumWordWithPhonic>>{};
}

void CurriculumPictureReveal::Initialize(const Docs::PictureRevealDataSourceDocument& document) {
    ID = document.ID;
    Words = ObjectsOf<CurriculumWord>(document.Words);
    AnswerType = document.AnswerType;
}

void CurriculumSong::Initialize(const Docs::SongsActivityDataSourceDocument& document) {
    ID = document.ID;
    SongId = document.SongID;
    DisplayName = Lookup(document.DisplayName, Culture());
    Description = Lookup(document.Description, Interface());
}

void CurriculumSoundSort::Initialize(const Docs::SoundSortDataSourceDocument& document) {
    ID = document.ID;
    Name = document.GetName();
    Words = document.Words ? PairsOf(*document.Words) : std::vector<Engine::Ref<CurriculumWordWithPhonic>>{};
    // Kept apart from an empty list: a document with an empty distraction list gives a present but
    // empty value.
    if (document.DistractionWords)
        DistractionWords = PairsOf(*document.DistractionWords);
}

void CurriculumTopic::Initialize(const Docs::TopicDataSourceDocument& document) {
    ID = document.ID;
    Name = document.GetName();
    Topic = document.Topic;
}

void CurriculumTopicStorybook::Initialize(const Docs::TopicStorybookActivityDataDocument& document) {
    ID = document.ID;
    BookId = document.BookID.value_or("");
    DisplayName = Lookup(document.DisplayName, Culture());
    Description = Lookup(document.Description, Interface());
}

void CurriculumUrl::Initialize(const Docs::URLDataSourceDocument& document) {
    ID = document.ID;
    URL = document.URL.value_or("");
    // Taken over directly, with no lookup by language.
    DisplayName = document.DisplayName;
}

void CurriculumVideo::Initialize(const Docs::VideoDataSourceDocument& document) {
    ID = document.ID;
    StandardDefinitionURL = document.StandardDefinitionURL.value_or("");
    HighDefinitionURL = document.HighDefinitionURL.value_or("");
    UltraHighDefinitionURL = document.UltraHighDefinitionURL.value_or("");
    DisplayName = Lookup(document.DisplayName, Culture());
}

void CurriculumWordList::Initialize(const Docs::WordListDataSourceDocument& document) {
    ID = document.ID;
    Name = document.GetName();
    Words = WordListOf(document.Words, "CurriculumWordList", document);
}

CurriculumSingleQuestionPage::CurriculumSingleQuestionPage(const Docs::SingleQuestionPage& page)
    : CurriculumLanguageCheckPage(page) {
    if (page.Question)
        Question = ObjectOf<Objects::CurriculumSimpleStructure>(page.Question);
    Answers = ObjectsOf<Objects::CurriculumSimpleStructure>(page.Answers);
}

CurriculumDynamicQuestionPage::CurriculumDynamicQuestionPage(const Docs::DynamicQuestionPage& page)
    : CurriculumLanguageCheckPage(page) {
    // A pair with a missing side is kept with a null there, so questions and answers stay matched.
    if (page.QuestionAnswers)
        for (const auto& pair : *page.QuestionAnswers) {
            auto converted = Engine::New<Objects::CurriculumQuestionAnswerPair>();
            converted->Question = ObjectOf<Objects::CurriculumSimpleStructure>(pair.Question);
            converted->Answer = ObjectOf<Objects::CurriculumSimpleStructure>(pair.Answer);
            QuestionAnswers.push_back(converted);
        }
}

CurriculumStructureOnlyPage::CurriculumStructureOnlyPage(const Docs::StructureOnlyPage& page)
    : CurriculumLanguageCheckPage(page),
      Structures(ObjectsOf<Objects::CurriculumSimpleStructure>(page.Structures)) {}

void CurriculumLanguageCheck::Initialize(const Docs::LanguageCheckActivityDataDocument& document) {
    ID = document.ID;
    Name = document.GetName();
    BackgroundScene = document.BackgroundScene;
    // Cleared before the early return, so filling the object again neither adds to the old pages
    // nor leaves them behind when the new document has none.
    Pages.clear();
    if (!document.Pages)
        return;
    for (const auto& page : *document.Pages) {
        // The first type that fits decides the conversion. A null page fails all three casts, as
        // does a page of another type, and both are left out, so Pages can be shorter than the
        // document's list.
        if (auto* single = dynamic_cast<const Docs::SingleQuestionPage*>(page.Get()))
            Pages.push_back(Engine::New<CurriculumSingleQuestionPage>(*single));
        else if (auto* dynamic = dynamic_cast<const Docs::DynamicQuestionPage*>(page.Get()))
            Pages.push_back(Engine::New<CurriculumDynamicQuestionPage>(*dynamic));
        else if (auto* only = dynamic_cast<const Docs::StructureOnlyPage*>(page.Get()))
            Pages.push_back(Engine::New<CurriculumStructureOnlyPage>(*only));
    }
}

} // namespace Client::Classroom::Curriculum
