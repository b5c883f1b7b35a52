/*
 * Gives data sources one shared face: IDatasource supplies the identity and the optional texts,
 * DatasourceObject answers the identity from its inherited ID, and ProgressionDatasourceObject
 * serves IProgressionElement from the same ID and Name. The concrete data sources take their
 * content through Initialize, each with its own document type, and until then hold just the
 * defaults written here. Words are held as Ref handles to CurriculumWord objects, not as text. The
 * last three types do not implement IDatasource; of these the scenario is a ProgressionObject and
 * holds the challenges.
 */
#pragma once
#include "curriculum/objects/StructureObjects.h"

namespace Orvane::Curriculum::Data::Documents {
/// What every data-source object offers to activities and screens.
class IDatasource {
public:
    virtual ~IDatasource() = default;
    virtual const DocumentID& DatasourceID() const = 0;
    /// An icon to show instead of the activity's.
    virtual Engine::Ref<Objects::CurriculumIcon> GetIconOverride() const { return {}; }
    // A caller has to expect nullopt here and bring its own text, since a type that does not
    // override this has none to offer.
    virtual std::optional<std::string> GetDescription() const { return std::nullopt; }
    virtual std::optional<std::string> GetDisplayName() const { return std::nullopt; }
};
} // namespace Orvane::Curriculum::Data::Documents

namespace Orvane::Curriculum::Data::Objects {

using Documents::IDatasource;

/// The base of data-source objects.
class DatasourceObject : public CurriculumObject, public IDatasource {
public:
    // Returns a reference into this object, so it must not outlive the object; ElementID in the
    // next class hands out a copy.
    const DocumentID& DatasourceID() const override { return ID; }
};

/// A data source that the learning model also tracks.
class ProgressionDatasourceObject : public DatasourceObject, public IProgressionElement {
public:
    DocumentID ElementID() const override { return ID; }
    std::string ElementName() const override { return Name; }
    // Neither CurriculumBuildThePicture nor CurriculumStorybook2 overrides this, so both report an
    // identity and a name but no masterable elements.
    std::vector<MasterableRef> GetMasterableElements() const override { return {}; }
};

/// Copies identity, name and tags: also made by activities straight from a document.
void CopyIdentity(CurriculumObject& object, const ICurriculumDocument& document);

class CurriculumBuildThePicture : public ProgressionDatasourceObject {
public:
    void Initialize(const Documents::BuildThePictureDataSourceDocument& doc) { CopyIdentity(*this, doc); }
};

class CurriculumFind5 : public DatasourceObject {
public:
    void Initialize(const Documents::Find5DataSourceDocument& doc) { CopyIdentity(*this, doc); }
};

class CurriculumWhoIsIt : public DatasourceObject {
public:
    void Initialize(const Documents::WhoIsItDataSourceDocument& doc) { CopyIdentity(*this, doc); }
};

class CurriculumMatrixMatch : public DatasourceObject {
public:
    struct Cell {
        Engine::Ref<CurriculumWord> InputA;
        Engine::Ref<CurriculumWord> InputB;
        Engine::Ref<CurriculumWord> Output;
    };
    std::vector<Cell> Matrix;
    CurriculumMatrixMatch() = default;
    // Explicit, so a document is not silently converted into an object; the result equals default
    // construction followed by Initialize.
    explicit CurriculumMatrixMatch(const Documents::WordMatrixDataSourceDocument& doc) { Initialize(doc); }
    void Initialize(const Documents::WordMatrixDataSourceDocument& doc);
};

class CurriculumSortItOut : public DatasourceObject {
public:
    bool StartWithExample = false;
    SortItOutBackgroundType BackgroundType = SortItOutBackgroundType::Shelves;
    // The outer list has one entry for each shelf, the inner one the words of that shelf.
    std::vector<std::vector<Engine::Ref<CurriculumWord>>> Shelves;
    void Initialize(const Documents::SortItOutDataSourceDocument& doc);
};

class CurriculumThatsOdd : public DatasourceObject {
public:
    struct Round {
        bool WillHaveVocabAudio = true;
        int32_t OddIndex = 0;
        std::vector<Engine::Ref<CurriculumWord>> Words;
    };
    std::vector<Round> RoundData;
    void Initialize(const Documents::ThatsOddDataSourceDocument& doc);
};

class CurriculumStorybook2 : public ProgressionDatasourceObject {
public:
    std::optional<std::string> DisplayName;
    /// Nothing in the curriculum fills it; readers may set it.
    WrenfoldStorybookSubLevel SubLevel = WrenfoldStorybookSubLevel::Introductions;
    bool Simplified = false;
    Engine::Ref<CurriculumIcon> Thumbnail;
    void Initialize(const Documents::Storybook2DataSourceDocument& document, TeachingCulture culture);
    // Replaces the base's fixed nullopt with this book's own name, which may itself be unset;
    // description and icon keep the base answers.
    std::optional<std::string> GetDisplayName() const override { return DisplayName; }
};

class CurriculumOrvaneMartChallenge : public CurriculumObject {
public:
    Engine::Ref<CurriculumSimpleStructure> Challenge;
    std::vector<Engine::Ref<CurriculumWord>> Items;
    void Initialize(const Documents::OrvaneMartChallengeDocument& document);
    /// A challenge without identity: a random structure and one random word.
    static Engine::Ref<CurriculumOrvaneMartChallenge>
    CreateDummy(const std::vector<Engine::Ref<CurriculumSimpleStructure>>& structures,
                const std::vector<Engine::Ref<CurriculumWord>>& words);
};

// Being a ProgressionObject is what lets a level place a scenario among its ProgressionElements; a
// single challenge has no such role.
class CurriculumOrvaneMartScenario : public ProgressionObject {
public:
    std::vector<Engine::Ref<CurriculumOrvaneMartChallenge>> Challenges;
    void Initialize(const Documents::OrvaneMartScenarioDocument& document);
    /// The item words of every challenge, repeats included.
    std::vector<MasterableRef> GetMasterableElements() const override;
    static Engine::Ref<CurriculumOrvaneMartScenario>
    CreateDummy(const std::vector<Engine::Ref<CurriculumSimpleStructure>>& structures,
                const std::vector<Engine::Ref<CurriculumWord>>& words);
};

/// A plain holder of words.
class CurriculumActivityDataSource : public CurriculumObject {
public:
    std::vector<Engine::Ref<CurriculumWord>> Words;
};

} // namespace Orvane::Curriculum::Data::Objects
