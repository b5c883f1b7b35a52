#pragma once
#include "curriculum/DocumentTypes.h"

namespace Orvane::AudioDatabase::Data::Documents {
class AudioDocument;
}

namespace Orvane::Curriculum::Data::Documents::AssetDocuments {

/// The path of one asset file.
struct AssetPath {
    std::string Path;
    void SetPath(std::string path) { Path = std::move(path); }
    std::string ToString() const { return Path; }
    BOOST_DESCRIBE_CLASS(AssetPath, (), (Path), (), ())
};

/// The common base of file-backed asset documents.
template <class T>
class BaseAssetDocument : public CurriculumDocument<T> {
public:
    static constexpr FieldMeta Meta[] = {{"Path", "AssetPath", 29}};
    AssetPath Path;
    BOOST_DESCRIBE_CLASS(BaseAssetDocument, (CurriculumDocument<T>), (Path), (), ())
};

/// A raw audio file.
class AudioAssetDocument : public BaseAssetDocument<AudioAssetDocument> {
public:
    static constexpr std::string_view TypeName = "AudioAsset";
    BOOST_DESCRIBE_CLASS(AudioAssetDocument, (BaseAssetDocument<AudioAssetDocument>), (), (), ())
};

/// A picture, with words that describe it.
class ImageAssetDocument : public BaseAssetDocument<ImageAssetDocument> {
public:
    static constexpr std::string_view TypeName = "ImageAsset";
    static constexpr FieldMeta Meta[] = {{"Path", "AssetPath", 29}, {"Attributes", {}, 28}};
    Engine::Ref<AttributeCollection> Attributes = Engine::New<AttributeCollection>();
    BOOST_DESCRIBE_CLASS(ImageAssetDocument, (BaseAssetDocument<ImageAssetDocument>), (Attributes), (), ())
};

/// The recordings of one voice.
struct SpeakerGroup {
    Data::CurriculumSpeaker CurriculumSpeaker = Data::CurriculumSpeaker::Narrator;
    std::vector<Link<AudioDatabase::Data::Documents::AudioDocument>> AudioFiles;
    std::vector<float> PlaybackTiming;
    BOOST_DESCRIBE_CLASS(SpeakerGroup, (), (CurriculumSpeaker, AudioFiles, PlaybackTiming), (), ())
};

/// The recordings of one utterance by all the voices that speak it.
class SpeechDocument : public CurriculumDocument<SpeechDocument> {
public:
    static constexpr std::string_view TypeName = "Speech";
    static constexpr FieldMeta Meta[] = {{"SpeakerGroups", {}, 30}};
    std::vector<SpeakerGroup> SpeakerGroups;
    BOOST_DESCRIBE_CLASS(SpeechDocument, (CurriculumDocument<SpeechDocument>), (SpeakerGroups), (), ())
};

/// One spoken line.
struct LineOfAudio {
    Link<SpeechDocument> Audio;
    CurriculumSpeaker Speaker = CurriculumSpeaker::Narrator;
    BOOST_DESCRIBE_CLASS(LineOfAudio, (), (Audio, Speaker), (), ())
};

/// Where recordings of each voice are filed.
struct SpeakerExtensions {
    /// Two folders for the narrator (one per culture), the value's name for any other voice.
    static std::vector<std::string> GetFilePathName(CurriculumSpeaker speaker);
    /// The voice whose folder the file's directory names; None when no voice matches.
    static CurriculumSpeaker DetermineSpeakerFromFilePath(std::string_view path);
};

} // namespace Orvane::Curriculum::Data::Documents::AssetDocuments
