#pragma once
#include "teacher/curriculum/ClassroomActivity.h"

#include <functional>

namespace Client::Teacher {

/// A category of the classroom library: activities, sub-categories and resources.
class CurriculumLibraryCategory : public Objects::CurriculumObject {
public:
    std::string DisplayName;
    /// The English name, for analytics.
    std::string AnalyticsName;
    Engine::Ref<Objects::CurriculumIcon> Icon;
    std::vector<Engine::Ref<ClassroomActivity>> Activities;
    std::vector<Engine::Ref<CurriculumLibraryCategory>> SubCategories;
    std::vector<Engine::Ref<Data::Documents::Library::LibraryResourceEntryDocument>> Resources;

    void Initialize(const Data::Documents::Library::LibraryCategoryDocument& categoryDoc);
};

/// The library document's run-time form, without the categories the account hides.
class CurriculumLibraryData : public Objects::CurriculumObject {
public:
    std::vector<Engine::Ref<CurriculumLibraryCategory>> Categories;
    /// The account's comma-separated list of hidden category identities; empty without an account.
    static void SetHiddenCategorySource(std::function<std::string()> source);
    void Initialize(const Data::Documents::Library::LibraryDocument& document);
};

} // namespace Client::Teacher
