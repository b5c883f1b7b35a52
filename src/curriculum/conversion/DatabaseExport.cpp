#include "curriculum/conversion/DatabaseExport.h"

#include "engine/core/StaticReset.h"

#include <cctype>
#include <unordered_map>

namespace Ovrane::Curriculum::Data::VexelDatabaseConversion {

namespace {
std::string NewGuid() { return Data::Guid::New().ToString(); }

std::string FileName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void RemoveAll(std::string& text, std::string_view piece) {
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece))
        text.erase(at, piece.size());
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

/// "BigDog" gives "Big dog": capitals after the first character become a space and the letter.
std::string SplitCapitals(std::string text) {
    for (size_t p = 1; p < text.size(); ++p) {
        if (text[p] >= 'A' && text[p] <= 'Z') {
            text[p] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[p])));
            text.insert(p, " ");
            ++p;
        }
    }
    return text;
}

struct Maps {
    std::unordered_map<std::string, DocumentID> imports;
    std::unordered_map<DocumentID, DocumentID> fusions;
};

Maps& GetMaps() {
    static Maps maps;
    static const bool registered = [] {
        Engine::StaticReset::Register("VexelImportGUIDTranspositioning", [] { GetMaps() = {}; });
        return true;
    }();
    (void)registered;
    return maps;
}
} // namespace

AudioAsset::AudioAsset(std::string path)
    : GUID(NewGuid()), Path(std::move(path)),
      Speaker(Data::Documents::AssetDocuments::SpeakerExtensions::DetermineSpeakerFromFilePath(Path)) {}

ImageAsset::ImageAsset(std::string path) : GUID(NewGuid()), Path(std::move(path)) {}

Sentence::Sentence(CurriculumSpeaker speaker, const std::vector<AudioAsset>& audio) : GUID(NewGuid()) {
    AddVoiceGroup(speaker, audio);
    SentenceStructure = ConstructSentenceStructure(audio);
    ReadableName = ConstructReadableName(audio);
}

void Sentence::AddVoiceGroup(CurriculumSpeaker speaker, const std::vector<AudioAsset>& audio) {
    std::string name = ConstructReadableName(audio);
    if (name.size() > ReadableName.size())
        ReadableName = name;
    SentenceVoiceGroup group{speaker, audio, {}};
    for (const auto& asset : audio)
        group.AudioGUIDs.push_back(asset.GUID);
    VoiceGroups.push_back(std::move(group));
}

std::string Sentence::ConstructSentenceStructure(const std::vector<AudioAsset>& audio) {
    std::string structure;
    for (const auto& asset : audio) {
        std::string name = FileName(asset.Path);
        structure += name.substr(0, name.find('.'));
    }
    structure = Lower(structure);
    RemoveAll(structure, "_q");
    RemoveAll(structure, "_e");
    return structure;
}

std::string Sentence::ConstructReadableName(const std::vector<AudioAsset>& audio) {
    std::string name;
    bool question = false;
    for (size_t i = 0; i < audio.size(); ++i) {
        std::string piece = FileName(audio[i].Path);
        size_t dot = piece.rfind('.');
        if (dot != std::string::npos)
            piece = piece.substr(0, dot);
        if (piece.find("_Q") != std::string::npos) {
            question = true;
            RemoveAll(piece, "_Q");
        }
        piece = SplitCapitals(piece);
        if (i == 0) {
            if (!piece.empty())
                piece[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(piece[0])));
        } else {
            piece = Lower(piece);
        }
        name += piece;
        if (i + 1 < audio.size())
            name += " ";
    }
    if (question)
        name += "?";
    return name;
}

Sentence::Comparison Sentence::CompareVoiceGroup(CurriculumSpeaker speaker,
                                                 const std::vector<AudioAsset>& audio) const {
    if (ConstructSentenceStructure(audio) != SentenceStructure)
        return Comparison::NotTheSame;
    for (const auto& group : VoiceGroups)
        if (group.Speaker == speaker)
            return Comparison::AlreadyContains;
    return Comparison::SameSentenceStructure;
}

void SimpleStructureInstruction::AddPermutation(Data::TeachingCulture teachingCulture,
                                                const Sentence& sentence, const ImageAsset* image) {
    Permutation permutation{std::nullopt, sentence.GUID.value_or(""), image ? image->GUID : std::string()};
    if (auto* existing = Permutations.Find(teachingCulture))
        *existing = std::move(permutation);
    else
        Permutations.Insert(teachingCulture, std::move(permutation));
}

Word::Word(const Data::Objects::CurriculumWord& doc, const Sentence& sentence, const ImageAsset& image)
    : RootWordGUID(doc.ID.ToString()), SentenceGUID(sentence.GUID.value_or("")),
      _rootName(doc.ElementName()) {
    ImageVariants.Insert(doc.ID.ToString(), image.GUID);
}

void Word::AddVariant(const Data::Objects::CurriculumWord& doc, const ImageAsset& image) {
    if (ImageVariants.Contains(doc.ID.ToString()))
        throw Engine::InvalidArgumentError("An item with the same key has already been added. Key: " +
                                           doc.ID.ToString());
    std::string text = doc.ElementName();
    if (text.size() < _rootName.size()) {
        RootWordGUID = doc.ID.ToString();
        _rootName = text;
    }
    ImageVariants.Insert(doc.ID.ToString(), image.GUID);
}

std::vector<DocumentID> Word::WordsToDelete() const {
    std::vector<DocumentID> words;
    for (const auto& [id, image] : ImageVariants)
        if (id != RootWordGUID)
            words.emplace_back(id);
    return words;
}

std::optional<std::string>& VexelCurriculumDatabaseExport::VexelProjectDirectoryPath() {
    static std::optional<std::string> path;
    return path;
}

const AudioAsset& VexelCurriculumDatabaseExport::RegisterAudio(const std::string& path) {
    if (auto* found = Audio.Find(path))
        return *found;
    AudioAsset asset(path);
    if (std::find(ActiveSpeakers.begin(), ActiveSpeakers.end(), asset.Speaker) == ActiveSpeakers.end())
        ActiveSpeakers.push_back(asset.Speaker);
    return Audio.Insert(path, asset).first->second;
}

const ImageAsset& VexelCurriculumDatabaseExport::RegisterImage(const std::string& path) {
    if (auto* found = Images.Find(path))
        return *found;
    return Images.Insert(path, ImageAsset(path)).first->second;
}

Sentence& VexelCurriculumDatabaseExport::RegisterSentence(const std::vector<std::string>& audioPaths,
                                                          CurriculumSpeaker& speaker) {
    std::vector<AudioAsset> assets;
    for (const auto& path : audioPaths)
        assets.push_back(RegisterAudio(path));
    speaker = CurriculumSpeaker::None;
    for (const auto& asset : assets)
        if (asset.Speaker != CurriculumSpeaker::None) {
            speaker = asset.Speaker;
            break;
        }
    for (auto& sentence : Sentences) {
        switch (sentence.CompareVoiceGroup(speaker, assets)) {
        case Sentence::Comparison::SameSentenceStructure:
            sentence.AddVoiceGroup(speaker, assets);
            return sentence;
        case Sentence::Comparison::AlreadyContains: return sentence;
        case Sentence::Comparison::NotTheSame: break;
        }
    }
    Sentences.emplace_back(speaker, assets);
    return Sentences.back();
}

Word& VexelCurriculumDatabaseExport::RegisterWord(const Data::Objects::CurriculumWord& doc,
                                                  const std::string& audioPath,
                                                  const std::string& imagePath) {
    const ImageAsset& image = RegisterImage(imagePath);
    RegisterAudio(audioPath);
    CurriculumSpeaker speaker;
    Sentence& sentence = RegisterSentence({audioPath}, speaker);
    std::string key = sentence.GUID.value_or("");
    if (auto* word = WordsBySentence.Find(key)) {
        word->AddVariant(doc, image);
        return *word;
    }
    return WordsBySentence.Insert(key, Word(doc, sentence, image)).first->second;
}

SimpleStructureInstruction&
VexelCurriculumDatabaseExport::RegisterStructureAsset(const std::string& documentGUID) {
    StructureInstructionsList.emplace_back(documentGUID);
    return StructureInstructionsList.back();
}

const Word* VexelCurriculumDatabaseExport::GetRootWord(const DocumentID& docID) const {
    for (const auto& [sentence, word] : WordsBySentence) {
        if (word.RootWordGUID == docID.ToString())
            return &word;
        auto deleted = word.WordsToDelete();
        if (std::find(deleted.begin(), deleted.end(), docID) != deleted.end())
            return &word;
    }
    return nullptr;
}

std::string VexelCurriculumDatabaseExport::TryGetRootWordID(const std::string& wordID) const {
    const Word* word = GetRootWord(DocumentID(wordID));
    return word ? word->RootWordGUID : wordID;
}

void VexelImportGUIDTranspositioning::Clear() { GetMaps().imports.clear(); }

void VexelImportGUIDTranspositioning::MapGUID(const std::string& importGUID, const DocumentID& documentGUID) {
    if (!GetMaps().imports.emplace(importGUID, documentGUID).second)
        throw Engine::InvalidArgumentError("An item with the same key has already been added. Key: " +
                                           importGUID);
}

DocumentID VexelImportGUIDTranspositioning::GetDocumentGUID(const std::string& importGUID) {
    auto found = GetMaps().imports.find(importGUID);
    return found == GetMaps().imports.end() ? DocumentID() : found->second;
}

void VexelImportGUIDTranspositioning::MapWordFusion(const DocumentID& wordToBeDeleted,
                                                    const DocumentID& parentWord) {
    if (!GetMaps().fusions.emplace(wordToBeDeleted, parentWord).second)
        throw Engine::InvalidArgumentError("An item with the same key has already been added. Key: " +
                                           wordToBeDeleted.ToString());
}

DocumentID VexelImportGUIDTranspositioning::GetRootWord(const DocumentID& word) {
    auto found = GetMaps().fusions.find(word);
    return found == GetMaps().fusions.end() ? word : found->second;
}

bool VexelImportGUIDTranspositioning::WasWordReplaced(const DocumentID& guid) {
    return GetMaps().fusions.contains(guid);
}

} // namespace Ovrane::Curriculum::Data::VexelDatabaseConversion
