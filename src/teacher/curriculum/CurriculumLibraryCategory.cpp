/*
 * Builds the run-time form of the classroom library from its documents.
 * CurriculumLibraryData::Initialize reads the list of hidden categories, passes over the top-level
 * categories on it and fills one category object for each of the rest. A category in turn builds
 * its activities, its sub-categories by recursion, and its resources. The hidden list comes from a
 * callback kept in static state, which has to be set before Initialize runs to have an effect on
 * it.
 */
#include "teacher/curriculum/CurriculumLibraryCategory.h"

#include "curriculum/CurriculumLocale.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/StaticReset.h"

namespace Client::Teacher {

namespace Docs = Data::Documents;
using Classroom::Curriculum::LessonEntryLoader;

namespace {
// The reset hook is registered once, on the first call. It calls HiddenSource itself, so it may
// run only after that first call has returned: entering a static's initializer again while it
// still runs is undefined.
std::function<std::string()>& HiddenSource() {
    static std::function<std::string()> source;
    static const bool registered = [] {
        Engine::StaticReset::Register("CurriculumLibraryData.Hidden", [] { HiddenSource() = nullptr; });
        return true;
    }();
    (void)registered;
    return source;
}
} // namespace

void CurriculumLibraryCategory::Initialize(const Docs::Library::LibraryCategoryDocument& categoryDoc) {
    ID = categoryDoc.ID;
    Name = categoryDoc.GetName();
    Icon = categoryDoc.Icon ? Objects::CurriculumIcon::FromLink(categoryDoc.Icon) : nullptr;
    // The text is picked here, in the language current at this moment; a later change of language
    // shows only after another Initialize.
    DisplayName =
        Data::Translatables::TextOf(categoryDoc.DisplayName, Data::CurriculumLocale::CurrentLanguage());
    AnalyticsName = Data::Translatables::TextOf(categoryDoc.DisplayName, Data::Language::English);
    Activities.clear();
    if (categoryDoc.CategoryActivityEntries)
        for (const auto& entry : *categoryDoc.CategoryActivityEntries) {
            if (!entry.Activity)
                continue;
            auto activityDocument = entry.Activity->Get();
            Engine::Ref<ClassroomActivity> source;
            Engine::Ref<ActivityDataContract> binding;
            // A binding needs both a document that requires a data source and an entry that has
            // one. Other entries, also those whose document is not found, take the else branch and
            // get no binding.
            if (activityDocument && activityDocument->RequiredDataSource &&
                Data::LessonEntryExtensions::GetDatasource(entry)) {
                auto lessonEntry = LessonEntryLoader::GetCurriculumLessonEntry(entry);
                source = lessonEntry->ClassroomActivity;
                if (source->RequiresDataSource()) {
                    binding = Engine::New<ActivityDataContract>(lessonEntry);
                    // This only reports: the activity is still added below, together with its
                    // invalid binding.
                    if (!binding->DatasourceValid())
                        Engine::Diagnostics::Report(
                            Engine::Severity::Error, "CurriculumLibraryCategory",
                            " no activity data specified, but activitiy requires it: " + source->ToString());
                }
            } else {
                auto registered = entry.Activity->GetObjectAs<ClassroomActivity>();
                if (!registered)
                    continue;
                // Works on a copy, so the activity object reached through the link is not itself
                // put into this category.
                source = Engine::New<ClassroomActivity>(*registered, nullptr, std::nullopt);
            }
            Activities.push_back(Engine::New<ClassroomActivity>(*source, binding, std::nullopt));
        }
    SubCategories.clear();
    if (categoryDoc.SubCategories)
        for (const auto& link : *categoryDoc.SubCategories) {
            // A sub-category whose document is not found still takes its place in the list, as an
            // empty category.
            auto subDocument = link ? link->Get() : nullptr;
            auto category = Engine::New<CurriculumLibraryCategory>();
            if (subDocument)
                category->Initialize(*subDocument);
            SubCategories.push_back(category);
        }
    Resources.clear();
    if (categoryDoc.Resources)
        for (const auto& link : *categoryDoc.Resources)
            Resources.push_back(link ? link->Get() : nullptr);
}

void CurriculumLibraryData::SetHiddenCategorySource(std::function<std::string()> source) {
    HiddenSource() = std::move(source);
}

void CurriculumLibraryData::Initialize(const Docs::Library::LibraryDocument& document) {
    std::vector<Data::DocumentID> hidden;
    // Tested first because calling an empty std::function throws. Without a source nothing is
    // hidden.
    if (HiddenSource()) {
        std::string flag = HiddenSource()();
        if (!flag.empty()) {
            std::string piece;
            for (char c : flag) {
                if (c == ',') {
                    hidden.emplace_back(piece);
                    piece.clear();
                } else {
                    piece += c;
                }
            }
            // The last piece has no comma after it, so it is added here: "12,7" gives "12" in the
            // loop and "7" here. Spaces are not trimmed.
            hidden.emplace_back(piece);
        }
    }
    Categories.clear();
    if (!document.Categories)
        return;
    for (const auto& link : *document.Categories) {
        auto categoryDocument = link ? link->Get() : nullptr;
        if (!categoryDocument)
            continue;
        // Tested before the category is built, so none of a hidden category's activities or
        // sub-categories are made.
        if (std::find(hidden.begin(), hidden.end(), categoryDocument->ID) != hidden.end())
            continue;
        auto category = Engine::New<CurriculumLibraryCategory>();
        category->Initialize(*categoryDocument);
        Categories.push_back(category);
    }
}

} // namespace Client::Teacher
