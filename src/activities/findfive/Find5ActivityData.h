#pragma once

#include "activities/ActivityConfiguration.h"
#include "activities/ActivityData.h"

#include "curriculum/objects/DataSourceObjects.h"

namespace Orvane::Curriculum::Data::Documents {
class Find5DataSourceDocument;
}

namespace Client::Activities::Activities2D::Find5 {

/// The one find-five scene a game plays: a lesson entry's find-five data source, whose asset
/// mapping names the picture to colour and the pair of pictures to compare.
class Find5ActivityData : public ActivityData {
public:
    using Source = Orvane::Curriculum::Data::Objects::CurriculumFind5;
    using ElementList = Entities::ActivityLauncher::TypedActivityConfiguration<
        Orvane::Curriculum::Data::Objects::CurriculumWord>::ElementList;

    /// A fresh scene object from the curriculum document; the data has no source of its own.
    explicit Find5ActivityData(const Orvane::Curriculum::Data::Documents::Find5DataSourceDocument& document);
    /// Around a scene object, which is also the data's source.
    explicit Find5ActivityData(Engine::Ref<Source> scene);
    /// A curriculum object that is a find-five scene; anything else is refused with
    /// NotImplementedError.
    explicit Find5ActivityData(
        const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object);
    /// Words make no scene: refused with NotImplementedError.
    explicit Find5ActivityData(const ElementList& elements);

    Engine::Ref<Source> Find5Data;
};

} // namespace Client::Activities::Activities2D::Find5
