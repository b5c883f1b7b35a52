#pragma once

#include "activities/ActivityConfiguration.h"
#include "activities/ActivityData.h"

#include "curriculum/objects/DataSourceObjects.h"

#include "framework/text/Language.h"

#include <map>

namespace Client::Activities::Storybook2 {

/// What a spread storybook is read with: the book's curriculum entry, its sub-level and its
/// name in each teaching culture. Data without a book lets the reader choose one of the
/// current level's books.
class Storybook2ActivityData : public ActivityData {
public:
    using Storybook = Orvane::Curriculum::Data::Objects::CurriculumStorybook2;
    using ElementList = Entities::ActivityLauncher::TypedActivityConfiguration<
        Orvane::Curriculum::Data::Objects::CurriculumWord>::ElementList;

    Storybook2ActivityData() = default;
    /// The elements play no part: the data names no book.
    explicit Storybook2ActivityData(const ElementList&) {}
    explicit Storybook2ActivityData(Engine::Ref<Storybook> storybook);
    /// Data for a curriculum object, which must be a storybook: anything else is refused with
    /// NotImplementedError.
    explicit Storybook2ActivityData(
        const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object);
    /// The storybook of that identity among the loaded curriculum objects; an identity of
    /// something else is refused with NotImplementedError.
    explicit Storybook2ActivityData(const std::string& id);

    Orvane::Curriculum::Data::WrenfoldStorybookSubLevel StorybookSubLevel =
        Orvane::Curriculum::Data::WrenfoldStorybookSubLevel::Introductions;
    Engine::Ref<Storybook> CurriculumStorybook2;
    std::map<Tech::Localisation::TeachingCulture, std::string> TeachingCultureDependentDisplayName;

    /// The placeholder data a live book is read with: it names the curriculum's default book,
    /// which is never looked up or read in place of the live one.
    static Engine::Ref<Storybook2ActivityData> DefaultStorybook2();
    static constexpr const char* DefaultStorybookId = "8ae27b31-dab4-5a31-9581-5757301fdb38";

    void SetCultureDisplayName(std::string name);
};

} // namespace Client::Activities::Storybook2
