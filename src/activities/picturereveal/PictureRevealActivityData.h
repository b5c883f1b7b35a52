#pragma once

#include "activities/WordListActivityData.h"

#include "curriculum/CurriculumEnums.h"
#include "curriculum/objects/CurriculumObjects.h"

namespace Client::Activities::Activities2D::PictureReveal {

/// The words of a picture reveal game and how the child answers. Words chosen by the learning
/// model are answered with buttons; a lesson's data source names its own way, so spelling is
/// only ever played from a lesson. A lesson may hold any number of words, none included.
class PictureRevealActivityData : public WordListActivityData {
public:
    using AnswerKind = Orvane::Curriculum::Data::PictureRevealAnswerType;

    explicit PictureRevealActivityData(std::vector<WordElement> words,
                                       AnswerKind answerType = AnswerKind::Buttons);
    /// The words and the answering mode of a curriculum picture-reveal data source, the words as
    /// the learning model tracks them when `withRetriever`; anything else is refused with
    /// NotImplementedError.
    explicit PictureRevealActivityData(
        const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object,
        bool withRetriever = false);

    AnswerKind AnswerType = AnswerKind::Buttons;

    Engine::Ref<WordListActivityData> WithWords(std::vector<WordElement> words) const override;
};

} // namespace Client::Activities::Activities2D::PictureReveal
