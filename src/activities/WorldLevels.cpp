/*
 * Turns the fixed level table and the loaded curriculum into level and course objects.
 * LevelsFactory::Create makes the levels, and CourseProgressionFactory::Create then sorts those
 * same objects into courses by matching document IDs. The second step relies on the curriculum
 * collection already holding the world progression document, and on being given every level that a
 * course names.
 */
#include "activities/WorldLevels.h"

#include "teacher/curriculum/CollectionManager.h"

#include "curriculum/DocumentLink.h"

#include <algorithm>

namespace Client::Entities::ProgressionLevels {

using GameWorld::Progression::Core::ProgressionLevel;
namespace Documents = GameWorld::Progression::Core::Documents;

Documents::Link<Documents::Progression::ProgressionLevelDataDocument>
WorldLevel::GetProgressionLevelDataLink() const {
    Engine::Ref<Orvane::Curriculum::Data::DocumentLinkCollection> objects(
        &Client::Teacher::CollectionManager::CurriculumObjects());
    auto link = objects->CreateLink<Documents::Progression::ProgressionLevelDataDocument>(_documentId);
    link->Bind(objects, objects);
    return link;
}

// Each call makes new objects, so code that must share levels with the courses has to pass on the
// vector from one call instead of calling again.
std::vector<Engine::Ref<ProgressionLevel>> LevelsFactory::Create() {
    std::vector<Engine::Ref<ProgressionLevel>> levels;
    for (const auto& entry : WorldLevelDocuments)
        levels.push_back(
            Engine::New<WorldLevel>(entry.Key, Orvane::Curriculum::Data::DocumentID(entry.DocumentId)));
    return levels;
}

} // namespace Client::Entities::ProgressionLevels

namespace Client::Entities::ProgressionCourses {

using GameWorld::Progression::Core::ProgressionCourse;
using GameWorld::Progression::Core::ProgressionLevel;

GameWorld::Progression::Core::CourseList
CourseProgressionFactory::Create(const std::vector<Engine::Ref<ProgressionLevel>>& levels) {
    auto world = Client::Teacher::CollectionManager::CurriculumObjects()
                     .Get<Orvane::Curriculum::Data::Objects::WorldProgressionData>(
                         Orvane::Curriculum::Data::DocumentID(WorldProgressionId));
    if (!world)
        throw Engine::InvalidOperationError("The world progression document is not loaded");
    GameWorld::Progression::Core::CourseList courses;
    for (const auto& course : world->ProgressionCourses) {
        std::vector<Engine::Ref<ProgressionLevel>> members;
        // Members follow the order of the course document, not that of `levels`. A course naming
        // no levels gets an empty list, and a level that no course names is left out of the
        // result.
        for (const auto& levelData : course->ProgressionLevels) {
            auto found =
                std::ranges::find_if(levels, [&](const auto& level) { return level->ID == levelData->ID; });
            // One unmatched ID abandons the whole list, so callers never receive a course with a
            // level missing.
            if (found == levels.end())
                throw Engine::InvalidOperationError("No level object for the level document " +
                                                    levelData->ID.ToString());
            members.push_back(*found);
        }
        courses.push_back(Engine::New<ProgressionCourse>(*course, members));
    }
    return courses;
}

} // namespace Client::Entities::ProgressionCourses
