#include "curriculum/CurriculumDocuments.h"
#include "curriculum/Serialization.h"

// Field descriptions, spread over a few files so they compile side by side.
WF_CURRICULUM_DESCRIBED(Orvane::Curriculum::Data::Documents::ClozeStructureDocument)
WF_CURRICULUM_DESCRIBED(Orvane::Curriculum::Data::Documents::CurriculumWordDocument)
WF_CURRICULUM_DESCRIBED(Orvane::Curriculum::Data::Documents::GraphemeDocument)
WF_CURRICULUM_DESCRIBED(Orvane::Curriculum::Data::Documents::IconDocument)
WF_CURRICULUM_DESCRIBED(Orvane::Curriculum::Data::Documents::LegacyStructureDocument)
WF_CURRICULUM_DESCRIBED(Orvane::Curriculum::Data::Documents::PhonemeDocument)
WF_CURRICULUM_DESCRIBED(Orvane::Curriculum::Data::Documents::PhonicDocument)
WF_CURRICULUM_DESCRIBED(Orvane::Curriculum::Data::Documents::QuestionAnswerListDocument)
WF_CURRICULUM_DESCRIBED(Orvane::Curriculum::Data::Documents::SentenceDocument)
WF_CURRICULUM_DESCRIBED(Orvane::Curriculum::Data::Documents::SimpleStructureDocument)
WF_CURRICULUM_DESCRIBED(Orvane::Curriculum::Data::Documents::CurriculumWordVariantDocument)
WF_CURRICULUM_DESCRIBED(Orvane::Curriculum::Data::Documents::WordWithPhonic)
WF_CURRICULUM_DESCRIBED(Orvane::Curriculum::Data::Documents::QuestionAnswerPair)
WF_CURRICULUM_DESCRIBED(Orvane::Curriculum::Data::Documents::QuestionAnswerPairWithFocusWordInQuestion)
