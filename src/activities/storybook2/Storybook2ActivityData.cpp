/*
 * Builds the data a spread storybook is read with, whatever the caller starts from. The identity
 * and curriculum object constructors first resolve their argument to a storybook through a helper
 * that throws when it finds none, then delegate to the constructor that takes the book. Id,
 * sub-level and display name are thus derived in one place.
 */
#include "activities/storybook2/Storybook2ActivityData.h"

#include "app/localisation/LocalisationManager.h"
#include "teacher/curriculum/CollectionManager.h"

namespace Client::Activities::Storybook2 {

namespace {
// An empty lookup is refused here, before the delegated constructor runs, because that constructor
// accepts null and would quietly make data without a book.
Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumStorybook2> Known(const std::string& id) {
    auto book = Client::Teacher::CollectionManager::CurriculumObjects()
                    .Get<Orvane::Curriculum::Data::Objects::CurriculumStorybook2>(
                        Orvane::Curriculum::Data::DocumentID(id));
    if (!book)
        throw Entities::ActivityLauncher::NotImplementedError("The document " + id +
                                                              " is no spread storybook");
    return book;
}

Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumStorybook2>
AsStorybook(const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object) {
    auto book = Engine::Cast<Orvane::Curriculum::Data::Objects::CurriculumStorybook2>(object);
    // A null object takes this path too and is reported as "nothing", so ToString is not called on
    // it.
    if (!book)
        throw Entities::ActivityLauncher::NotImplementedError(
            "A spread storybook is read from a storybook, not " +
            (object ? object->ToString() : std::string("nothing")));
    return book;
}
} // namespace

// The book is moved into its member last, after the base and the sub-level have read the
// parameter; members are initialised in declaration order, so StorybookSubLevel must stay declared
// before CurriculumStorybook2. A null book gives an empty id, Introductions and no name.
Storybook2ActivityData::Storybook2ActivityData(Engine::Ref<Storybook> storybook)
    : ActivityData(storybook && storybook->ID.Value() ? *storybook->ID.Value() : std::string()),
      StorybookSubLevel(storybook ? storybook->SubLevel
                                  : Orvane::Curriculum::Data::WrenfoldStorybookSubLevel::Introductions),
      CurriculumStorybook2(std::move(storybook)) {
    if (CurriculumStorybook2)
        SetCultureDisplayName(CurriculumStorybook2->DisplayName.value_or(CurriculumStorybook2->Name));
}

Storybook2ActivityData::Storybook2ActivityData(
    const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object)
    : Storybook2ActivityData(AsStorybook(object)) {}

Storybook2ActivityData::Storybook2ActivityData(const std::string& id) : Storybook2ActivityData(Known(id)) {}

Engine::Ref<Storybook2ActivityData> Storybook2ActivityData::DefaultStorybook2() {
    auto data = Engine::New<Storybook2ActivityData>();
    data->SourceCurriculumDocumentId = DefaultStorybookId;
    return data;
}

void Storybook2ActivityData::SetCultureDisplayName(std::string name) {
    // The name is copied here and moved only afterwards. It is filed under the teaching culture
    // current at the time of the call; names stored for other cultures stay.
    DisplayName = name;
    TeachingCultureDependentDisplayName[Client::Localisation::LocalisationManager::CurrentTeachingCulture()] =
        std::move(name);
}

} // namespace Client::Activities::Storybook2
