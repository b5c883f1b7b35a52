/*
 * Collects the words and structures that data source documents link to, and maps kinds of data
 * source to document classes and back. The GetWords methods flatten lists, shelves, rounds or
 * matrix cells into one vector, with AddLinks and AddPairs handling plain links and pairs; an
 * absent list gives an empty result. GetStructures does the same for the pages of a language
 * check. The kind table is built once from the DataSourceKind of the document classes, and the
 * binder turns the class found there into a ClassInfo.
 */
#include "curriculum/DataSourceDocuments.h"

#include "curriculum/CurriculumDocumentTypesBinder.h"
#include "curriculum/Errors.h"

namespace Orvane::Curriculum::Data::Documents {

namespace {
using WordRefs = std::vector<Engine::Ref<CurriculumWordDocument>>;

// Appends one entry per link and keeps the place of an unset link with a null reference, so
// callers must test each word. Three links with the middle one unset add three entries, the second
// of them null.
void AddLinks(WordRefs& words, const List<Link<CurriculumWordDocument>>& links) {
    if (!links)
        return;
    for (const auto& link : *links)
        words.push_back(link ? link->Get() : Engine::Ref<CurriculumWordDocument>());
}

/// Pairs are any records that link their word through a `Word` field.
template <class Pair>
void AddPairs(WordRefs& words, const List<Pair>& pairs) {
    if (!pairs)
        return;
    for (const auto& pair : *pairs)
        words.push_back(pair.Word ? pair.Word->Get() : Engine::Ref<CurriculumWordDocument>());
}

WordRefs LinkedWords(const List<Link<CurriculumWordDocument>>& links) {
    WordRefs words;
    AddLinks(words, links);
    return words;
}

// An unset link becomes a null reference, which GetStructures passes on, so its result may hold
// nulls.
Engine::Ref<SimpleStructureDocument> StructureOf(const Link<SimpleStructureDocument>& link) {
    return link ? link->Get() : Engine::Ref<SimpleStructureDocument>();
}

// Asks for the UK English text whatever the current teaching culture is, so the ToString methods
// below do not follow a change of culture.
std::string UkName(const CultureText& name) {
    return Translatables::TextOf(name, TeachingCulture::EnglishUk);
}
} // namespace

WordRefs WordListDataSourceDocument::GetWords() const { return LinkedWords(Words); }
WordRefs PhonicsWordListDataSourceDocument::GetWords() const {
    WordRefs words;
    AddPairs(words, Words);
    return words;
}
WordRefs LetsCountDataSourceDocument::GetWords() const { return LinkedWords(Words); }
WordRefs FinishThePatternDataSourceDocument::GetWords() const { return LinkedWords(Words); }
WordRefs PictureRevealDataSourceDocument::GetWords() const { return LinkedWords(Words); }
// The distraction words follow the main words in the same vector with no marker between them; the
// size of Words tells where they begin.
WordRefs SoundSortDataSourceDocument::GetWords() const {
    WordRefs words;
    AddPairs(words, Words);
    if (DistractionWords && !DistractionWords->empty())
        AddPairs(words, DistractionWords);
    return words;
}
WordRefs SortItOutDataSourceDocument::GetWords() const {
    WordRefs words;
    if (Shelves)
        for (const auto& shelf : *Shelves)
            AddLinks(words, shelf);
    return words;
}
WordRefs ThatsOddDataSourceDocument::GetWords() const {
    WordRefs words;
    if (RoundData)
        for (const auto& round : *RoundData)
            AddPairs(words, round.Words);
    return words;
}
// Goes cell by cell in the order Output, InputA, InputB. Unlike the list-based methods it skips an
// unset link instead of adding a null, so a cell gives up to three words and a position in the
// result does not identify a cell.
WordRefs WordMatrixDataSourceDocument::GetWords() const {
    WordRefs words;
    if (Matrix)
        for (const auto& cell : *Matrix)
            for (const auto* link : {&cell.Output, &cell.InputA, &cell.InputB})
                if (*link)
                    words.push_back((*link)->Get());
    return words;
}

std::vector<Engine::Ref<SimpleStructureDocument>> LanguageCheckActivityDataDocument::GetStructures() const {
    std::vector<Engine::Ref<SimpleStructureDocument>> structures;
    if (!Pages)
        return structures;
    for (const auto& page : *Pages) {
        if (auto* dynamic = dynamic_cast<const DynamicQuestionPage*>(page.Get())) {
            if (dynamic->QuestionAnswers)
                for (const auto& pair : *dynamic->QuestionAnswers) {
                    // Question and answer alternate, so a page with two pairs adds four entries.
                    structures.push_back(StructureOf(pair.Question));
                    structures.push_back(StructureOf(pair.Answer));
                }
        } else if (auto* single = dynamic_cast<const SingleQuestionPage*>(page.Get())) {
            structures.push_back(StructureOf(single->Question));
            if (single->Answers)
                for (const auto& answer : *single->Answers)
                    structures.push_back(StructureOf(answer));
        } else if (auto* only = dynamic_cast<const StructureOnlyPage*>(page.Get())) {
            if (only->Structures)
                for (const auto& structure : *only->Structures)
                    structures.push_back(StructureOf(structure));
        } else {
            // Reached for a page of another class and also for a null page, since dynamic_cast of
            // a null pointer gives null in all three tests. The structures gathered so far are
            // lost with the exception.
            throw ArgumentOutOfRangeError(
                "Specified argument was out of the range of valid values. (Parameter 'page')");
        }
    }
    return structures;
}

std::string Storybook2DataSourceDocument::ToString() const { return UkName(DisplayName); }
std::string SongsActivityDataSourceDocument::ToString() const { return UkName(DisplayName); }
std::string TopicStorybookActivityDataDocument::ToString() const { return UkName(DisplayName); }
std::string VideoDataSourceDocument::ToString() const { return UkName(DisplayName); }

const ClassInfo* LanguageCheckPage::Describe() const { return &ClassInfoOf<LanguageCheckPage>(); }
const ClassInfo* DynamicQuestionPage::Describe() const { return &ClassInfoOf<DynamicQuestionPage>(); }
const ClassInfo* SingleQuestionPage::Describe() const { return &ClassInfoOf<SingleQuestionPage>(); }
const ClassInfo* StructureOnlyPage::Describe() const { return &ClassInfoOf<StructureOnlyPage>(); }

namespace {
struct KindRow {
    ActivityDataSourceType Kind;
    const std::type_info* Type;
};
// Dereferences T::DataSourceKind, so a class can have a row only if it sets that constant.
template <class T>
KindRow Row() {
    return {*T::DataSourceKind, &typeid(T)};
}
const std::vector<KindRow>& KindTable() {
    static const std::vector<KindRow> rows = {
        Row<WordListDataSourceDocument>(),
        Row<URLDataSourceDocument>(),
        Row<TopicDataSourceDocument>(),
        Row<GrowthMindsetDataSourceDocument>(),
        Row<PhonicsLevelDataSourceDocument>(),
        Row<NurseryRhymeDataSourceDocument>(),
        Row<PhonicsWordListDataSourceDocument>(),
        Row<ByeByeSongDataSourceDocument>(),
        Row<Storybook2DataSourceDocument>(),
        Row<SongsActivityDataSourceDocument>(),
        Row<TopicStorybookActivityDataDocument>(),
        Row<LanguageCheckActivityDataDocument>(),
        Row<LetsCountDataSourceDocument>(),
        Row<WordMatrixDataSourceDocument>(),
        Row<SortItOutDataSourceDocument>(),
        Row<ThatsOddDataSourceDocument>(),
        Row<BuildThePictureDataSourceDocument>(),
        Row<FinishThePatternDataSourceDocument>(),
        Row<PictureRevealDataSourceDocument>(),
        Row<VideoDataSourceDocument>(),
        Row<Find5DataSourceDocument>(),
        Row<WhoIsItDataSourceDocument>(),
        Row<SoundSortDataSourceDocument>(),
    };
    return rows;
}
} // namespace

// Null has two causes: no row has this kind, or the binder does not hold the class that the row
// names.
const ClassInfo* ActivityDataSourceTypeExtensions::GetDatasourceDocumentType(ActivityDataSourceType type) {
    for (const KindRow& row : KindTable())
        if (row.Kind == type)
            return Serialization::CurriculumDocumentTypesBinder::Instance().Find(*row.Type);
    return nullptr;
}

// Compares the exact class, so a class derived from a listed one gets nullopt unless it has its
// own row.
std::optional<ActivityDataSourceType>
ActivityDataSourceTypeExtensions::KindOf(const std::type_info& documentClass) {
    for (const KindRow& row : KindTable())
        if (*row.Type == documentClass)
            return row.Kind;
    return std::nullopt;
}

} // namespace Orvane::Curriculum::Data::Documents
