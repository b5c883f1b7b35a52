// Generates shop stores from the baked generation resources, without the game, and prints
// each grid as text: for authors trying out a tileset or the resources' values.
//
//   wrenfold-shopgen [--assets DIR] [--seed N] [--count N] [--tileset I] [--mould FILE]
//
// --mould writes the last store's objects as a template document (models by address), for
// drawing it with the content's preview renderer.
#include "activities/shop/LevelGenerator.h"
#include "activities/shop/StoreLoading.h"
#include "activities/shop/levelgen/LevelGenerationResources.h"

#include "support/content/TestContent.h"

#include "engine/core/Clock.h"
#include "engine/core/StaticReset.h"
#include "engine/render/ModelInstance.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

using namespace Client::Activities::OrvaneMart;

namespace {

// Returns the exit code for a bad command line, 2, so that `main` can return the call itself. A
// store that fails gives 1 instead.
int Usage() {
    std::fprintf(
        stderr,
        "usage: wrenfold-shopgen [--assets DIR] [--seed N] [--count N] [--tileset I] [--mould FILE]\n");
    return 2;
}

/// The object and what is below it, as a template document names them.
nlohmann::json Document(const Engine::SceneObject& object) {
    // The values are local, relative to the parent, which is what lets the nested document rebuild
    // the same arrangement.
    const auto& transform = object.GetTransform();
    auto vector = [](glm::vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); };
    nlohmann::json node = {{"Name", object.Name()},
                           {"Position", vector(transform.LocalPosition())},
                           {"Rotation", vector(transform.LocalEulerAngles())},
                           {"Scale", vector(transform.LocalScale())}};
    // Only a model is written, and the lookup gives null for an object without one. Other
    // components do not reach the document.
    if (auto* model = object.GetComponent<Engine::ModelInstance>())
        node["Components"] = nlohmann::json::array({{{"Type", "Model"}, {"model", model->Address()}}});
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : object.Children())
        children.push_back(Document(*child));
    // An object with nothing below it gets no "Children" entry, which also ends the recursion.
    if (!children.empty())
        node["Children"] = children;
    return node;
}

} // namespace

int main(int argc, char** argv) {
    // The build supplies this default directory, and `--assets` replaces it.
    std::string assets = WF_TEST_ASSETS;
    uint64_t seed = 1;
    int count = 1;
    std::optional<int32_t> tileset;
    std::string mould;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Each option takes a value, so a name standing last is an error. With `--seed 7` the name
        // is read at i = 1 and the value at 2, and the loop goes on at 3.
        if (i + 1 >= argc)
            return Usage();
        std::string value = argv[++i];
        // The number conversions throw on text that is no number and on values out of range; both
        // end in the usage message.
        try {
            if (arg == "--assets")
                assets = value;
            else if (arg == "--seed")
                seed = std::stoull(value);
            else if (arg == "--count")
                count = std::stoi(value);
            else if (arg == "--tileset")
                tileset = std::stoi(value);
            else if (arg == "--mould")
                mould = value;
            else
                return Usage();
        } catch (const std::exception&) {
            return Usage();
        }
    }
    if (count < 1)
        return Usage();

    int failures = 0;
    for (int play = 0; play < count; ++play) {
        // Each store has its own seed: `--seed 5 --count 3` makes 5, 6 and 7. The seed is printed,
        // so one store can be made again by itself.
        Engine::RandomSeed::Set(seed + static_cast<uint64_t>(play));
        // Static state and the asset store are cleared for each store, so the mount and the
        // registrations have to be repeated after them.
        Engine::StaticReset::ResetAll();
        Engine::AssetStore::Reset();
        Engine::AssetStore::Mount(assets);
        Client::Testing::RegisterEngineKinds();
        RegisterLevelGenComponentKinds();
        // An exception ends only this store: it is counted as a failure and the loop goes on to
        // the next seed.
        try {
            auto generator = Engine::New<LevelGenerator>(StoreEssentialPieces{});
            // Without `--tileset` an empty optional is passed. The resources have to be in place
            // before `PostLoad` and `Generate`.
            generator->UseResources(LoadResourcesSynchronously(LevelGenerationResourcesAddress, tileset));
            generator->PostLoad(nullptr);
            generator->Generate();
            // A reference into the generator, usable only inside this block.
            const LevelLayout& layout = generator->Layout();
            std::printf("seed %llu: %d columns x %d rows, %d walkway attempt(s)%s, %zu nodes, %zu pieces, "
                        "%zu with items, "
                        "%zu places to browse, %zu hazards\n",
                        static_cast<unsigned long long>(seed + static_cast<uint64_t>(play)),
                        layout.Grid->Columns(), layout.Grid->Rows(), layout.Walkways->AttemptsMade(),
                        layout.Walkways->Succeeded() ? "" : " (gave up)", layout.Walkways->Nodes().size(),
                        layout.AllPieces.size(), layout.ItemShelving.size(), layout.PointsOfInterest.size(),
                        layout.Hazards.size());
            for (const auto& missing : layout.MissingKeyPoints())
                std::printf("missing key point: %s\n", missing.c_str());
            std::printf("%s\n", DumpGrid(*layout.Grid, layout.Hazards).c_str());
            // Adds nothing when the walkways succeeded and no key point is missing, otherwise 1,
            // so a store can be printed in full and still count as failed.
            failures += layout.Walkways->Succeeded() && layout.MissingKeyPoints().empty() ? 0 : 1;
            // Only the last store is written, and it must happen before its objects are destroyed
            // below. If that store throws earlier, the file is not touched.
            if (!mould.empty() && play == count - 1)
                std::ofstream(mould) << Document(*generator->LevelObject()).dump() << "\n";
            Engine::SceneObject::DestroyImmediate(*generator->LevelObject());
        } catch (const std::exception& error) {
            // Errors go to the error stream, so the grids on standard output can be redirected by
            // themselves.
            std::fprintf(stderr, "seed %llu: %s\n",
                         static_cast<unsigned long long>(seed + static_cast<uint64_t>(play)), error.what());
            ++failures;
        }
        // Runs after a failed store too, and after the block has let go of the generator.
        Engine::Object::FreePending();
    }
    // One failed store is enough to make the exit code 1, however many succeeded.
    return failures == 0 ? 0 : 1;
}
