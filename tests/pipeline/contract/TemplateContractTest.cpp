// The engine reads every template the content build writes, and reads all of it: each component
// a document names is made, and each field a document sets is looked at by its kind's reader.
#include "audio/components/SoundComponents.h"
#include "offscreen/OffscreenContext.h"

#include "activities/common/DifferenceContainer.h"
#include "activities/common/SceneItemLayout.h"
#include "activities/monster/MonsterEnemyStructure.h"
#include "activities/nurseryrhyme/RhymeTable.h"
#include "activities/shop/levelgen/GridPiece.h"
#include "activities/songs/new/SongActivitySceneManager.h"
#include "app/services/Layers.h"
#include "app/widgets/WidgetComponents.h"
#include "world/actors/StudentOutfitSpecifier.h"
#include "world/timeline/TimelineExtensions.h"

#include "engine/animation/Animation.h"
#include "engine/assets/AssetStore.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/constraints/ParentConstraint.h"
#include "engine/navigation/NavMeshAreaVolume.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/text/FontAssets.h"
#include "engine/timeline/Timeline.h"
#include "engine/ui/UIComponents.h"
#include "engine/video/VideoPlayer.h"

#include "framework/engine/ScrollRectImproved.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Engine;
namespace fs = std::filesystem;
using nlohmann::json;

/// Kinds that templates name but the engine has no component for yet. A document that names one
/// fails to load; the rest of it is still checked. Take a kind out once the engine builds it.
const std::set<std::string> NotYetBuilt = {"Blink", "NavMeshAgent"};

/// Fields that templates set but whose behaviour the engine lacks yet (a button's tap sound).
/// Take one out once its kind reads it.
const std::set<std::pair<std::string, std::string>> NotYetRead = {{"Button", "sound"}};

/// Keys of a component that the template reader itself reads.
bool IsStructural(const std::string& key) {
    std::string lower = key;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    return lower == "type" || lower == "enabled";
}

const json* Key(const json& object, const char* upper, const char* lower) {
    if (auto it = object.find(upper); it != object.end())
        return &*it;
    if (auto it = object.find(lower); it != object.end())
        return &*it;
    return nullptr;
}

std::string TypeOf(const json& component) {
    const json* type = Key(component, "Type", "type");
    return type && type->is_string() ? type->get<std::string>() : "";
}

/// Calls `visit(object, path)` for each object of the document, depth first.
template <class F>
void EachObject(json& object, const std::string& path, F&& visit) {
    visit(object, path);
    if (json* children = const_cast<json*>(Key(object, "Children", "children"));
        children && children->is_array())
        for (auto& child : *children) {
            const json* name = Key(child, "Name", "name");
            EachObject(child, path + "/" + (name ? name->get<std::string>() : "?"), visit);
        }
}

/// The same document without the components the engine does not build yet.
json WithoutUnbuiltKinds(json document) {
    auto strip = [](json& object, const std::string&) {
        if (json* components = const_cast<json*>(Key(object, "Components", "components")))
            components->erase(std::remove_if(components->begin(), components->end(),
                                             [](const json& c) { return NotYetBuilt.contains(TypeOf(c)); }),
                              components->end());
    };
    EachObject(document, "", strip);
    if (auto roots = document.find("Roots"); roots != document.end())
        for (auto& root : *roots)
            EachObject(root, "", strip);
    return document;
}

/// A value no field reader accepts: of another shape than the one the document holds.
json WrongShape(const json& value) {
    return value.is_object() ? json::array({json::array({json::array({"probe"})})})
                             : json{{"probe", json::array({json::array({"probe"})})}};
}

/// Each component of the document, with the object that holds it, must be on the built object.
void ExpectComponentsMade(const json& object, const SceneObject& built, const std::string& file,
                          const std::string& path) {
    std::vector<const Component*> unclaimed;
    for (const auto& component : built.Components())
        unclaimed.push_back(component.Get());
    unclaimed.push_back(&built.GetTransform());
    if (const json* components = Key(object, "Components", "components"))
        for (const auto& component : *components) {
            std::string type = TypeOf(component);
            auto it = std::find_if(unclaimed.begin(), unclaimed.end(),
                                   [&](const Component* c) { return ComponentTypes::Matches(type, *c); });
            if (it == unclaimed.end())
                ADD_FAILURE() << file << ": " << path << ": no " << type << " component was made";
            else
                unclaimed.erase(it);
        }
    const json* children = Key(object, "Children", "children");
    size_t count = children ? children->size() : 0;
    if (count != built.ChildCount()) {
        ADD_FAILURE() << file << ": " << path << ": " << count << " children in the document, "
                      << built.ChildCount() << " made";
        return;
    }
    for (size_t i = 0; i < count; ++i)
        ExpectComponentsMade((*children)[i], built.Child(i), file,
                             path + "/" + std::string(built.Child(i).Name()));
}

class TemplateContract : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::OffscreenContext::Require();
        AssetStore::Mount(Folder());
        // Scenes select layers by the names start-up gives them.
        Client::LayersUtility::DefineNames();
        RenderAssets::Register();
        Text::FontAssets::Register();
        UI::RegisterComponents();
        Video::RegisterComponents();
        Physics::RegisterComponentKinds();
        ComponentTypes::Register<NavMeshBuilder>("NavMeshBuilder");
        ComponentTypes::Register<NavMeshObstacle>("NavMeshObstacle");
        ComponentTypes::Register<NavMeshAreaVolume>("NavMeshAreaVolume");
        Animation::RegisterComponentKinds();
        Timeline::RegisterComponentKinds();
        RegisterParticleKinds();
        RegisterCameraKinds();
        RegisterConstraintKinds();
        Client::UiExtensions::RegisterWidgetComponents();
        Orvane::VexelUI::ScrollRectImproved::RegisterKind();
        Client::Activities::Common::SceneItemLayout::Register();
        Client::Activities::NurseryRhyme::NurseryRhymeSO::Register();
        Client::Activities::NurseryRhyme::TextAssetAttacher::Register();
        Client::Activities::Songs::SongVariantDataContainer::Register();
        Client::Activities::Songs::SongPartCombineData::Register();
        Client::Physicals::StudentOutfitSpecifier::Register();
        Client::Activities::Monster::MonsterEnemyStructure::Register();
        Client::Activities::Common::DifferenceContainer::Register();
        Client::Activities::OrvaneMart::RegisterLevelGenComponentKinds();
        Client::FMOD::RegisterSoundComponents();
        ComponentTypes::Register<Client::Timeline::TimelineSignalListener>("TimelineSignalListener");
    }
    void TearDown() override { AssetStore::Reset(); }

    static fs::path Folder() { return WF_TEST_ASSETS; }

    /// Every template document of the build, by its address below the asset folder.
    static std::vector<std::pair<std::string, json>> Templates() { return Documents(".mould"); }

    static std::vector<std::pair<std::string, json>> Documents(const char* extension) {
        std::vector<std::pair<std::string, json>> found;
        for (const auto& entry : fs::recursive_directory_iterator(Folder()))
            if (entry.is_regular_file() && entry.path().extension() == extension) {
                std::ifstream file(entry.path());
                found.emplace_back(fs::relative(entry.path(), Folder()).generic_string(), json::parse(file));
            }
        std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
        return found;
    }
};

TEST_F(TemplateContract, EveryComponentTheDocumentsNameIsMade) {
    auto templates = Templates();
    ASSERT_FALSE(templates.empty()) << "no templates in " << Folder();
    std::set<std::string> unbuiltSeen;
    for (auto& [address, document] : templates) {
        std::set<std::string> unbuilt;
        EachObject(document, "", [&](json& object, const std::string&) {
            if (const json* components = Key(object, "Components", "components"))
                for (const auto& component : *components)
                    if (NotYetBuilt.contains(TypeOf(component)))
                        unbuilt.insert(TypeOf(component));
        });
        unbuiltSeen.insert(unbuilt.begin(), unbuilt.end());
        if (!unbuilt.empty()) {
            // It must fail for that reason and no other, and the rest of it must read.
            try {
                AssetStore::Load<TemplateAsset>(address);
                ADD_FAILURE() << address << " loaded although it names " << *unbuilt.begin();
            } catch (const std::exception& e) {
                EXPECT_NE(std::string(e.what()).find("unknown component kind"), std::string::npos)
                    << address << ": " << e.what();
            }
            json rest = WithoutUnbuiltKinds(document);
            try {
                auto root = TemplateReader::ReadTemplate(rest, address);
                ExpectComponentsMade(rest, *root, address, std::string(root->Name()));
            } catch (const std::exception& e) {
                ADD_FAILURE() << address << ": " << e.what();
            }
            continue;
        }
        try {
            auto asset = AssetStore::Load<TemplateAsset>(address);
            ExpectComponentsMade(document, asset->Root(), address, std::string(asset->Root().Name()));
            AssetStore::Release(address);
        } catch (const std::exception& e) {
            ADD_FAILURE() << address << ": " << e.what();
        }
    }
    for (const auto& kind : NotYetBuilt)
        EXPECT_EQ(ComponentTypes::Find(kind), nullptr) << kind << " is built now: take it out of the list";
}

// A reader that looks at a field refuses a value of the wrong shape; one that lets it through
// never read the field, and the setting is lost.
TEST_F(TemplateContract, EveryFieldTheDocumentsSetIsRead) {
    int probed = 0;
    for (auto& [address, original] : Templates()) {
        json document = WithoutUnbuiltKinds(original);
        EachObject(document, "", [&](json& object, const std::string& path) {
            json* components = const_cast<json*>(Key(object, "Components", "components"));
            if (!components)
                return;
            for (auto& component : *components)
                for (auto field = component.begin(); field != component.end(); ++field) {
                    const std::string& key = field.key();
                    json& value = field.value();
                    if (IsStructural(key))
                        continue;
                    json kept = value;
                    value = WrongShape(kept);
                    bool refused = false;
                    try {
                        TemplateReader::ReadTemplate(document, address);
                    } catch (const std::exception&) {
                        refused = true;
                    }
                    value = kept;
                    ++probed;
                    std::string where =
                        address + ": object " + (path.empty() ? "(root)" : path) + ": " + TypeOf(component);
                    if (NotYetRead.contains({TypeOf(component), key}))
                        EXPECT_FALSE(refused)
                            << where << " reads \"" << key << "\" now: take it out of the list";
                    else
                        EXPECT_TRUE(refused) << where << " ignores the field \"" << key << "\"";
                }
        });
    }
    EXPECT_GT(probed, 0);
}

// A scene's own keys (its look) and the fields of its objects are read as a template's are.
TEST_F(TemplateContract, EveryKeyTheScenesSetIsRead) {
    auto scenes = Documents(".scene");
    ASSERT_FALSE(scenes.empty()) << "no scenes in " << Folder();
    auto read = [](const json& document, const std::string& address) {
        auto scene = SceneManager::BeginLoad("Probe", address);
        TemplateReader::ReadScene(document, *scene, address);
    };
    for (auto& [address, original] : scenes) {
        json document = WithoutUnbuiltKinds(original);
        try {
            read(document, address);
        } catch (const std::exception& e) {
            // A template the scene places may itself name a kind that is not built yet.
            bool unbuilt = std::any_of(NotYetBuilt.begin(), NotYetBuilt.end(), [&](const std::string& kind) {
                return std::string(e.what()).find("unknown component kind \"" + kind + "\"") !=
                       std::string::npos;
            });
            if (!unbuilt)
                ADD_FAILURE() << address << ": " << e.what();
            continue;
        }
        auto expect = [&](json& value, const std::string& where) {
            json kept = value;
            value = WrongShape(kept);
            EXPECT_ANY_THROW(read(document, address)) << address << ": " << where << " is not read";
            value = kept;
        };
        for (auto field = document.begin(); field != document.end(); ++field)
            if (field.key() != "Name" && field.key() != "Roots")
                expect(field.value(), "the scene's \"" + field.key() + "\"");
        for (auto& root : document["Roots"])
            EachObject(root, root.value("Name", "?"), [&](json& object, const std::string& path) {
                if (json* components = const_cast<json*>(Key(object, "Components", "components")))
                    for (auto& component : *components)
                        for (auto field = component.begin(); field != component.end(); ++field)
                            if (!IsStructural(field.key()))
                                expect(field.value(), "object " + path + ": " + TypeOf(component) + " \"" +
                                                          field.key() + "\"");
            });
    }
    // The look the scene asks for is the look the drawing uses.
    RenderSettings::SetAmbient(Color::Black(), Color::Black(), Color::Black());
    const auto& [address, meadow] = scenes.front();
    read(WithoutUnbuiltKinds(meadow), address);
    if (meadow.contains("Ambient")) {
        EXPECT_NE(RenderSettings::AmbientSky(), Color::Black()) << address;
    }
}

} // namespace
