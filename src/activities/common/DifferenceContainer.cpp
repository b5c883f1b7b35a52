/*
 * Reads pairs of differing objects from a template and finds those objects on request. Read keeps
 * only the paths and checks the form and length of the two lists. Resolve searches below the owner
 * later, so a path that leads nowhere shows only then.
 */
#include "activities/common/DifferenceContainer.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"

#include <nlohmann/json.hpp>

namespace Client::Activities::Common {

namespace {

// A missing key gives an empty list: a template with neither list has no differences, while one
// that fills only "a" fails the length check in Read.
std::vector<std::string> Paths(Engine::TemplateReader& reader, const char* key) {
    std::vector<std::string> paths;
    if (auto it = reader.Json().find(key); it != reader.Json().end()) {
        if (!it->is_array())
            reader.Fail(std::string("\"") + key + "\" is a list of object paths");
        for (const auto& path : *it) {
            if (!path.is_string())
                reader.Fail(std::string("\"") + key + "\" is a list of object paths");
            paths.push_back(path.get<std::string>());
        }
    }
    return paths;
}

} // namespace

std::pair<Engine::SceneObject*, Engine::SceneObject*>
DifferenceContainer::Resolve(const Difference& difference) {
    auto find = [this](const std::string& path) {
        auto* found = Owner().Find(path);
        if (!found)
            throw Engine::InvalidOperationError("The difference " + path + " is not in " + Owner().Name());
        return found;
    };
    return {find(difference.ParentSceneNodeA), find(difference.ParentSceneNodeB)};
}

void DifferenceContainer::Read(Engine::TemplateReader& reader) {
    auto left = Paths(reader, "a");
    auto right = Paths(reader, "b");
    if (left.size() != right.size())
        reader.Fail("\"a\" and \"b\" name as many objects");
    // Reading again replaces the earlier pairs. Equal positions belong together: "a" of [x, y] and
    // "b" of [p, q] give (x, p) and (y, q).
    Differences.clear();
    for (size_t i = 0; i < left.size(); ++i)
        Differences.push_back({left[i], right[i]});
}

void DifferenceContainer::Register() {
    Engine::ComponentTypes::Register<DifferenceContainer>("DifferenceContainer");
}

} // namespace Client::Activities::Common
