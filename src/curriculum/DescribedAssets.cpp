#include "curriculum/CurriculumDocuments.h"
#include "curriculum/Serialization.h"

// Field descriptions, spread over a few files so they compile side by side.
WF_CURRICULUM_DESCRIBED(Orvane::AudioDatabase::Data::Documents::ActorDocument)
WF_CURRICULUM_DESCRIBED(Orvane::AudioDatabase::Data::Documents::AudioDocument)
WF_CURRICULUM_DESCRIBED(Orvane::AudioDatabase::Data::Documents::RecordingDocument)
WF_CURRICULUM_DESCRIBED(Orvane::AudioDatabase::Data::Documents::RecordingPlanDocument)
WF_CURRICULUM_DESCRIBED(Orvane::AudioDatabase::Data::Documents::RecordingSessionDocument)
WF_CURRICULUM_DESCRIBED(Orvane::AudioDatabase::Data::Documents::ScriptDocument)
WF_CURRICULUM_DESCRIBED(Orvane::Curriculum::Data::Documents::AssetDocuments::AudioAssetDocument)
WF_CURRICULUM_DESCRIBED(Orvane::Curriculum::Data::Documents::AssetDocuments::ImageAssetDocument)
WF_CURRICULUM_DESCRIBED(Orvane::Curriculum::Data::Documents::AssetDocuments::SpeechDocument)
WF_CURRICULUM_DESCRIBED(Orvane::Curriculum::Data::Documents::AssetDocuments::AssetPath)
WF_CURRICULUM_DESCRIBED(Orvane::Curriculum::Data::Documents::AssetDocuments::SpeakerGroup)
WF_CURRICULUM_DESCRIBED(Orvane::Curriculum::Data::Documents::AssetDocuments::LineOfAudio)
