#include "curriculum/objects/DataSourceObjects.h"

#include "engine/core/Clock.h"

#include <random>

namespace Orvane::Curriculum::Data::Objects {

namespace {
template <class T, class Link>
Engine::Ref<T> ObjectOf(const Link& link) {
    return link ? link->template GetObjectAs<T>() : Engine::Ref<T>();
}

/// One random element; the placeholder builders are the only users.
template <class T>
const T& RandomItem(const std::vector<T>& items) {
    if (items.empty())
        throw Engine::Error("No items in allowedItems collection");
    static std::mt19937_64 generator(Engine::RandomSeed::Get());
    return items[std::uniform_int_distribution<size_t>(0, items.size() - 1)(generator)];
}
} // namespace

void CurriculumMatrixMatch::Initialize(const Documents::WordMatrixDataSourceDocument& doc) {
    CopyIdentity(*this, doc);
    Matrix.clear();
    if (doc.Matrix)
        for (const auto& cell : *doc.Matrix)
            Matrix.push_back(Cell{ObjectOf<CurriculumWord>(cell.InputA),
                                  ObjectOf<CurriculumWord>(cell.InputB),
                                  ObjectOf<CurriculumWord>(cell.Output)});
}

void CurriculumSortItOut::Initialize(const Documents::SortItOutDataSourceDocument& doc) {
    CopyIdentity(*this, doc);
    StartWithExample = doc.StartWithExample;
    BackgroundType = doc.BackgroundType;
    Shelves.clear();
    if (doc.Shelves)
        for (const auto& shelf : *doc.Shelves) {
            std::vector<Engine::Ref<CurriculumWord>> words;
            for (const auto& link : shelf)
                words.push_back(ObjectOf<CurriculumWord>(link));
            Shelves.push_back(std::move(words));
        }
}

void CurriculumThatsOdd::Initialize(const Documents::ThatsOddDataSourceDocument& doc) {
    CopyIdentity(*this, doc);
    RoundData.clear();
    if (doc.RoundData)
        for (const auto& round : *doc.RoundData) {
            Round converted{round.WillHaveVocabAudio, round.OddIndex, {}};
            if (round.Words)
                for (const auto& variant : *round.Words)
                    converted.Words.push_back(ObjectOf<CurriculumWord>(variant.Word));
            RoundData.push_back(std::move(converted));
        }
}

void CurriculumStorybook2::Initialize(const Documents::Storybook2DataSourceDocument& document,
                                      TeachingCulture culture) {
    Name = document.GetName();
    ID = document.ID;
    DisplayName = Translatables::Lookup(document.DisplayName, culture);
    if (document.Thumbnail)
        Thumbnail = CurriculumIcon::FromLink(document.Thumbnail);
    Simplified = document.Simplified;
}

void CurriculumOrvaneMartChallenge::Initialize(const Documents::OrvaneMartChallengeDocument& document) {
    CopyIdentity(*this, document);
    Challenge = ObjectOf<CurriculumSimpleStructure>(document.Challenge);
    Items.clear();
    if (document.Items)
        for (const auto& link : *document.Items)
            Items.push_back(ObjectOf<CurriculumWord>(link));
}

Engine::Ref<CurriculumOrvaneMartChallenge> CurriculumOrvaneMartChallenge::CreateDummy(
    const std::vector<Engine::Ref<CurriculumSimpleStructure>>& structures,
    const std::vector<Engine::Ref<CurriculumWord>>& words) {
    auto challenge = Engine::New<CurriculumOrvaneMartChallenge>();
    challenge->Challenge = RandomItem(structures);
    challenge->Items = {RandomItem(words)};
    return challenge;
}

void CurriculumOrvaneMartScenario::Initialize(const Documents::OrvaneMartScenarioDocument& document) {
    CopyIdentity(*this, document);
    Challenges.clear();
    if (document.Challenges)
        for (const auto& link : *document.Challenges) {
            // New objects from the documents, not the challenge objects of the store.
            auto challengeDocument =
                link ? link->Get() : Engine::Ref<Documents::OrvaneMartChallengeDocument>();
            auto challenge = Engine::New<CurriculumOrvaneMartChallenge>();
            if (challengeDocument)
                challenge->Initialize(*challengeDocument);
            Challenges.push_back(challenge);
        }
}

std::vector<MasterableRef> CurriculumOrvaneMartScenario::GetMasterableElements() const {
    std::vector<MasterableRef> elements;
    for (const auto& challenge : Challenges)
        if (challenge)
            for (const auto& item : challenge->Items)
                if (item)
                    elements.push_back(MasterableRef(item));
    return elements;
}

Engine::Ref<CurriculumOrvaneMartScenario> CurriculumOrvaneMartScenario::CreateDummy(
    const std::vector<Engine::Ref<CurriculumSimpleStructure>>& structures,
    const std::vector<Engine::Ref<CurriculumWord>>& words) {
    auto scenario = Engine::New<CurriculumOrvaneMartScenario>();
    for (int i = 0; i < 8; ++i)
        scenario->Challenges.push_back(CurriculumOrvaneMartChallenge::CreateDummy(structures, words));
    return scenario;
}

} // namespace Orvane::Curriculum::Data::Objects
