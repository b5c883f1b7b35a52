// wrenfold-navbake DOCUMENT.json OUT.navmesh [--assets DIR]
//
// Reads a template document (its models from the asset folder DIR), bakes the first
// NavMeshBuilder in it from the geometry that builder gathers, and writes the baked bytes.
#include "engine/assets/AssetStore.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

using namespace Engine;

// Returns 0 on success, 2 for a wrong command line and 1 for any failure while baking, which
// reaches the handler below as an exception.
int main(int argc, char** argv) {
    // The option is accepted only after both paths, so argc is either 3 or 5.
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--assets")) {
        std::fprintf(stderr, "usage: wrenfold-navbake DOCUMENT.json OUT.navmesh [--assets DIR]\n");
        return 2;
    }
    try {
        if (argc == 5)
            AssetStore::Mount(argv[4]);
        // Component kinds are registered before the document is read, because the reader has to
        // know the kinds it names.
        RenderAssets::Register();
        Physics::RegisterComponentKinds();
        NavMesh::RegisterComponentKinds();
        std::ifstream in(argv[1]);
        if (!in)
            throw Error(std::string("cannot read ") + argv[1]);
        // Malformed JSON throws here and ends in the same handler.
        auto document = nlohmann::json::parse(in);
        auto root = SceneObject::Instantiate(*TemplateReader::ReadTemplate(document, argv[1]));
        // `true` takes in inactive objects, so a builder that is switched off in the document is
        // found too.
        auto* builder = root->GetComponentInChildren<NavMeshBuilder>(true);
        if (!builder)
            throw Error(std::string(argv[1]) + " holds no NavMeshBuilder");
        builder->BuildNavMesh();
        // The bytes are complete before the output is opened, so a failed bake leaves an earlier
        // file untouched.
        std::vector<uint8_t> bytes = builder->Data()->ToBytes();
        std::ofstream out(argv[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Covers a failed opening as well, since writing to an unopened stream leaves it in a
        // failed state.
        if (!out)
            throw Error(std::string("cannot write ") + argv[2]);
        std::printf("%s: %d polygons, %zu bytes\n", argv[2], builder->Data()->PolygonCount(), bytes.size());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "wrenfold-navbake: %s\n", error.what());
        return 1;
    }
}
