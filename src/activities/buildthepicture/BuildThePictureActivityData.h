#pragma once

#include "activities/ActivityConfiguration.h"
#include "activities/ActivityData.h"

#include "curriculum/objects/DataSourceObjects.h"

namespace Client::Activities::Activities2D::BuildThePicture {

/// The one scene a build-the-picture game shows: a lesson entry's build-the-picture data
/// source, whose asset mapping names the scene's picture template.
class BuildThePictureActivityData : public ActivityData {
public:
    using Source = Orvane::Curriculum::Data::Objects::CurriculumBuildThePicture;

    /// A fresh scene object from the curriculum document; the data has no source of its own.
    explicit BuildThePictureActivityData(
        const Orvane::Curriculum::Data::Documents::BuildThePictureDataSourceDocument& document);
    using ElementList = Entities::ActivityLauncher::TypedActivityConfiguration<
        Orvane::Curriculum::Data::Objects::CurriculumWord>::ElementList;

    /// Around a scene object, which is also the data's source.
    explicit BuildThePictureActivityData(Engine::Ref<Source> picture);
    /// A curriculum object that is a scene; anything else is refused with NotImplementedError.
    explicit BuildThePictureActivityData(
        const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object);
    /// Words make no scene: refused with NotImplementedError.
    explicit BuildThePictureActivityData(const ElementList& elements);

    Engine::Ref<Source> BuildThePictureData;
};

} // namespace Client::Activities::Activities2D::BuildThePicture
