// Every layout binds on the template or scene the content build made for it, as the game builds
// it: the template instantiated into a scene (its models built), the scene read whole.
#include "app/services/Layers.h"
#include "layouts/LayoutIndex.h"
#include "support/content/TestContent.h"

#include "offscreen/OffscreenContext.h"

#include "engine/animation/Animation.h"
#include "engine/assets/AssetStore.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/constraints/ParentConstraint.h"
#include "engine/navigation/NavMesh.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateReader.h"
#include "engine/text/FontAssets.h"
#include "engine/timeline/Timeline.h"
#include "engine/ui/UIComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace Engine;
namespace fs = std::filesystem;

// Each baked file that a layout names is read, built and bound in a scene, and the layout's
// constructor is the check: it throws when a path is missing. Files that do not exist are skipped,
// so Bound keeps count of what was really tried.
class ContentLayouts : public testing::Test {
protected:
    void SetUp() override {
        Testing::OffscreenContext::Require();
        Client::Testing::MountTestAssets();
        // Document drops the components whose kind is not registered, so this has to run before a
        // document is read. Without it the strip would take out components the layouts need, and
        // their members would stay empty with no failure to show it.
        Client::Testing::RegisterEngineKinds();
        // Scenes select layers by the names start-up gives them.
        Client::LayersUtility::DefineNames();
        _scene = SceneManager::CreateScene("Layouts");
        SceneManager::SetActiveScene(*_scene);
    }
    void TearDown() override {
        SceneManager::UnloadSceneAsync(*_scene);
        AssetStore::Reset();
    }

    /// The baked file of a content path with the given suffix, as an asset address, or empty.
    static std::string Address(const char* path, const char* suffix) {
        // An empty path means the layout has no such candidate; going on would build an address of
        // the bare folder and suffix.
        if (!*path)
            return {};
        // For example "World/HUD" with ".mould" gives "Assets/InternalAssets/World/HUD.mould".
        std::string address = std::string("Assets/InternalAssets/") + path + suffix;
        // The test folder is put in front only to look for the file; the returned address stays
        // relative to it.
        return fs::is_regular_file(fs::path(WF_TEST_ASSETS) / address) ? address : std::string();
    }

    /// A baked document without the components of kinds the engine does not build yet, whose
    /// paths the layouts can be bound on all the same.
    static nlohmann::json Document(const std::string& address) {
        // A file that does not parse throws here. Both callers call this inside their try block,
        // so it is reported as a failure of that layout.
        std::ifstream file(fs::path(WF_TEST_ASSETS) / address);
        nlohmann::json document = nlohmann::json::parse(file);
        // A std::function held by name, because the lambda has to call itself for the children.
        std::function<void(nlohmann::json&)> strip = [&](nlohmann::json& object) {
            if (auto components = object.find("Components"); components != object.end())
                components->erase(std::remove_if(components->begin(), components->end(),
                                                 [](const nlohmann::json& c) {
                                                     return !ComponentTypes::Find(c.value("Type", ""));
                                                 }),
                                  components->end());
            if (auto children = object.find("Children"); children != object.end())
                for (auto& child : *children)
                    strip(child);
        };
        // A template is itself an object, while a scene keeps its objects under "Roots". Both
        // forms go through here, since strip passes over the keys it does not find.
        strip(document);
        if (auto roots = document.find("Roots"); roots != document.end())
            for (auto& root : *roots)
                strip(root);
        return document;
    }

    template <class T>
    void BindTemplate(const char* name, const char* path, const char* other) {
        // Both candidates are tried, not just the first that exists, so one layout can bind twice.
        for (const char* candidate : {path, other}) {
            std::string address = Address(candidate, ".mould");
            if (address.empty())
                continue;
            SCOPED_TRACE(address);
            // Counted before the attempt: a layout that fails still shows that its file was there.
            ++Bound;
            try {
                Ref<SceneObject> root = TemplateReader::ReadTemplate(Document(address), address);
                Ref<SceneObject> instance = SceneObject::Instantiate(*root);
                T layout(*instance);
                SceneObject::Destroy(*instance);
            } catch (const std::exception& e) {
                // A non-fatal failure, so the remaining layouts of the table are still tried.
                ADD_FAILURE() << name << ": " << e.what();
            }
        }
    }

    template <class T>
    void BindScene(const char* name, const char* path, const char* other) {
        for (const char* candidate : {path, other}) {
            std::string address = Address(candidate, ".scene");
            if (address.empty())
                continue;
            SCOPED_TRACE(address);
            ++Bound;
            try {
                // Each file gets a scene of its own. Roots are found by name and the first match
                // wins, so a root left by another file could be bound by mistake.
                Ref<Scene> scene = SceneManager::CreateScene(name);
                TemplateReader::ReadScene(Document(address), *scene, address);
                T layout(*scene);
                SceneManager::UnloadSceneAsync(*scene);
            } catch (const std::exception& e) {
                ADD_FAILURE() << name << ": " << e.what();
            }
        }
    }

    int Bound = 0;
    Ref<Scene> _scene;
};

TEST_F(ContentLayouts, EveryLayoutBindsOnItsBakedTemplateOrScene) {
// The type is passed twice, as the template argument and as text (#T) for the failure message.
#define WF_BIND_TEMPLATE(T, path, other) BindTemplate<T>(#T, path, other);
#define WF_BIND_SCENE(T, path, other) BindScene<T>(#T, path, other);
    WF_TEMPLATE_LAYOUTS(WF_BIND_TEMPLATE)
    WF_SCENE_LAYOUTS(WF_BIND_SCENE)
#undef WF_BIND_TEMPLATE
#undef WF_BIND_SCENE
    EXPECT_GT(Bound, 0) << "no template of a layout in " << WF_TEST_ASSETS;
}

} // namespace
