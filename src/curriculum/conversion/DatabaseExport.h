#pragma once
#include "curriculum/AssetDocuments.h"
#include "curriculum/objects/CurriculumObjects.h"
#include "engine/core/OrderedMap.h"

#include <optional>
#include <string>
#include <vector>

namespace Ovrane::Curriculum::Data::VexelDatabaseConversion {

namespace Data = Orvane::Curriculum::Data;
using Data::CurriculumSpeaker;
using Data::DocumentID;

/// An audio file registered under a fresh identity.
struct AudioAsset {
    std::string GUID;
    std::string Path;
    CurriculumSpeaker Speaker = CurriculumSpeaker::None;
    AudioAsset() = default;
    explicit AudioAsset(std::string path);
};

struct ImageAsset {
    std::string GUID;
    std::string Path;
    ImageAsset() = default;
    explicit ImageAsset(std::string path);
};

/// One spoken sentence: one voice group per recording of it.
class Sentence {
public:
    enum class Comparison { SameSentenceStructure = 0, AlreadyContains = 1, NotTheSame = 2 };
    struct SentenceVoiceGroup {
        CurriculumSpeaker Speaker;
        std::vector<AudioAsset> Audio;
        std::vector<std::string> AudioGUIDs;
    };

    Sentence() = default;
    Sentence(CurriculumSpeaker speaker, const std::vector<AudioAsset>& audio);

    std::optional<std::string> GUID;
    std::string SentenceStructure;
    std::string ReadableName;
    std::vector<SentenceVoiceGroup> VoiceGroups;

    void AddVoiceGroup(CurriculumSpeaker speaker, const std::vector<AudioAsset>& audio);
    /// The file names without folders or extensions, lower case, without "_q" and "_e".
    static std::string ConstructSentenceStructure(const std::vector<AudioAsset>& audio);
    /// "WhereIsIt_Q" gives "Where is it?".
    static std::string ConstructReadableName(const std::vector<AudioAsset>& audio);
    Comparison CompareVoiceGroup(CurriculumSpeaker speaker, const std::vector<AudioAsset>& audio) const;
};

/// How to build one simple structure, per teaching culture.
struct SimpleStructureInstruction {
    struct Permutation {
        std::optional<std::vector<std::string>> Words;
        std::string SentenceGUID;
        std::string ImageAssetGUID;
    };
    explicit SimpleStructureInstruction(std::string structureGuid)
        : StructureGUID(std::move(structureGuid)) {}
    std::string StructureGUID;
    Engine::OrderedMap<Data::TeachingCulture, Permutation> Permutations;
    void AddPermutation(Data::TeachingCulture teachingCulture, const Sentence& sentence,
                        const ImageAsset* image);
};

/// A root word and the words folded into it: the shortest text is the root.
class Word {
public:
    Word(const Data::Objects::CurriculumWord& doc, const Sentence& sentence, const ImageAsset& image);
    std::string RootWordGUID;
    std::string SentenceGUID;
    Engine::OrderedMap<std::string, std::string> ImageVariants;
    /// Throws InvalidArgumentError when the word is already held.
    void AddVariant(const Data::Objects::CurriculumWord& doc, const ImageAsset& image);
    std::vector<DocumentID> WordsToDelete() const;

private:
    std::string _rootName;
};

/// The registry of one conversion.
class VexelCurriculumDatabaseExport {
public:
    static std::optional<std::string>& VexelProjectDirectoryPath();

    std::vector<Sentence> Sentences;
    std::vector<SimpleStructureInstruction> StructureInstructionsList;
    Engine::OrderedMap<std::string, ImageAsset> Images;
    Engine::OrderedMap<std::string, AudioAsset> Audio;
    Engine::OrderedMap<std::string, Word> WordsBySentence;
    std::vector<CurriculumSpeaker> ActiveSpeakers;

    const AudioAsset& RegisterAudio(const std::string& path);
    const ImageAsset& RegisterImage(const std::string& path);
    Sentence& RegisterSentence(const std::vector<std::string>& audioPaths, CurriculumSpeaker& speaker);
    Word& RegisterWord(const Data::Objects::CurriculumWord& doc, const std::string& audioPath,
                       const std::string& imagePath);
    SimpleStructureInstruction& RegisterStructureAsset(const std::string& documentGUID);
    const Word* GetRootWord(const DocumentID& docID) const;
    const Word* GetRootWord(const Data::Objects::CurriculumWord& doc) const { return GetRootWord(doc.ID); }
    std::string TryGetRootWordID(const std::string& wordID) const;
};

/// The process-wide maps from import identities to document identities and from folded
/// words to their root words.
struct VexelImportGUIDTranspositioning {
    /// Empties the import map; the fusion map keeps its entries.
    static void Clear();
    static void MapGUID(const std::string& importGUID, const DocumentID& documentGUID);
    static DocumentID GetDocumentGUID(const std::string& importGUID);
    static void MapWordFusion(const DocumentID& wordToBeDeleted, const DocumentID& parentWord);
    static DocumentID GetRootWord(const DocumentID& word);
    static bool WasWordReplaced(const DocumentID& guid);
};

} // namespace Ovrane::Curriculum::Data::VexelDatabaseConversion
