#pragma once
#include "curriculum/objects/CurriculumObjects.h"

namespace Orvane::Curriculum::Data::Objects::CurriculumAssetObjects {

class CurriculumAudioAsset : public CurriculumObject {
public:
    void Initialize(const Documents::AssetDocuments::AudioAssetDocument&) {}
};

class CurriculumImageAsset : public CurriculumObject {
public:
    void Initialize(const Documents::AssetDocuments::ImageAssetDocument&) {}
};

/// The recordings of one voice.
class CurriculumSpeakerGroup : public Engine::Object {
public:
    CurriculumSpeaker CurriculumSpeaker = CurriculumSpeaker::Narrator;
    /// An entry is empty where no audio asset has the link's identity.
    std::vector<Engine::Ref<CurriculumAudioAsset>> AudioFiles;
    std::vector<float> PlaybackTiming;
};

class CurriculumSpeech : public CurriculumObject {
public:
    std::vector<Engine::Ref<CurriculumSpeakerGroup>> SpeakerGroups;
    void Initialize(const Documents::AssetDocuments::SpeechDocument& document);
    static Engine::Ref<CurriculumSpeakerGroup>
    Convert(const Documents::AssetDocuments::SpeakerGroup& speakerGroup);
};

} // namespace Orvane::Curriculum::Data::Objects::CurriculumAssetObjects
