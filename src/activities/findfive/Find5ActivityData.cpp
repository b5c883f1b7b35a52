/*
 * Wraps a single find-five scene as game data, whether it comes from a document, a scene or a
 * general curriculum object, and refuses other input by throwing.
 */
#include "activities/findfive/Find5ActivityData.h"
#include "activities/ActivityDataInterfaces.h"

#include "curriculum/DataSourceDocuments.h"

#include "engine/core/Errors.h"

namespace Client::Activities::Activities2D::Find5 {

// Fills the empty scene made in the initialiser list; SourceCurriculumDocumentId is not set here.
Find5ActivityData::Find5ActivityData(
    const Orvane::Curriculum::Data::Documents::Find5DataSourceDocument& document)
    : Find5Data(Engine::New<Source>()) {
    Find5Data->Initialize(document);
}

// The null check must come before the ID is read.
Find5ActivityData::Find5ActivityData(Engine::Ref<Source> scene) : Find5Data(std::move(scene)) {
    if (!Find5Data)
        throw Engine::InvalidArgumentError("A find-five game needs its scene");
    SourceCurriculumDocumentId = Find5Data->ID.ToString();
}

// The lambda runs before the delegated constructor, so a null or wrong kind of object raises
// NotImplementedError, not that constructor's InvalidArgumentError.
Find5ActivityData::Find5ActivityData(
    const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object)
    : Find5ActivityData([&] {
          auto scene = Engine::Cast<Source>(object);
          if (!scene)
              throw Entities::ActivityLauncher::NotImplementedError(
                  "Find five is played from a find-five scene, not from " +
                  (object ? object->ToString() : std::string("nothing")));
          return scene;
      }()) {}

Find5ActivityData::Find5ActivityData(const ElementList&) {
    throw Entities::ActivityLauncher::NotImplementedError(
        "Find five is played from a lesson's scene, not from words");
}

// Games and loaders ask for its content by the names of its kind.
static_assert(IFind5Data<Find5ActivityData>);

} // namespace Client::Activities::Activities2D::Find5
