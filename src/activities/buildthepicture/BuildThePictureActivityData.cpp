/*
 * Wraps the one scene of a game, whether it comes as a document, a scene object or a general
 * curriculum object. The last of these is cast and passed on to the scene constructor, while a
 * list of words is refused outright.
 */
#include "activities/buildthepicture/BuildThePictureActivityData.h"

#include "curriculum/DataSourceDocuments.h"

#include "engine/core/Errors.h"

namespace Client::Activities::Activities2D::BuildThePicture {

BuildThePictureActivityData::BuildThePictureActivityData(
    const Orvane::Curriculum::Data::Documents::BuildThePictureDataSourceDocument& document)
    : BuildThePictureData(Engine::New<Source>()) {
    BuildThePictureData->Initialize(document);
}

BuildThePictureActivityData::BuildThePictureActivityData(Engine::Ref<Source> picture)
    : BuildThePictureData(std::move(picture)) {
    // Checked before the next line reads the scene's ID, which becomes the data's source document.
    if (!BuildThePictureData)
        throw Engine::InvalidArgumentError("A build-the-picture game needs its scene");
    SourceCurriculumDocumentId = BuildThePictureData->ID.ToString();
}

BuildThePictureActivityData::BuildThePictureActivityData(
    const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object)
    : BuildThePictureActivityData([&] {
          // The cast runs before the delegated constructor, so a wrong object is refused by its
          // name, and a null one as "nothing".
          auto picture = Engine::Cast<Source>(object);
          if (!picture)
              throw Entities::ActivityLauncher::NotImplementedError(
                  "Build the picture is played from a build-the-picture scene, not from " +
                  (object ? object->ToString() : std::string("nothing")));
          return picture;
      }()) {}

BuildThePictureActivityData::BuildThePictureActivityData(const ElementList&) {
    throw Entities::ActivityLauncher::NotImplementedError(
        "Build the picture is played from a lesson's scene, not from words");
}

} // namespace Client::Activities::Activities2D::BuildThePicture
