// The monster game's little creatures change face with the clip they play: each template carries
// its face table, and the table's eyes and mouth are meshes of its model that wear the group's
// materials as the curves say.
#include "ActorFixture.h"
#include "support/content/TestMappings.h"

#include "world/animation/PhysicalAnimationEvent.h"

#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <map>
#include <string>

using namespace Client::Physicals;
using namespace Client::Physicals::Testing;

namespace {

class Creature : public Tech::Vexel::CloneableWrapper<Creature, PhysicalAnimationEvent> {
public:
    Creature(Tech::Vexel::Scope& scope, std::string mould)
        : CloneableWrapper(scope), _mould(std::move(mould)) {}
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override {
        return Tech::Vexel::Assets::AssetKey("Assets/InternalAssets/Activities/Monster/Physicals/" + _mould +
                                             ".mould");
    }

private:
    std::string _mould;
};

struct Face {
    std::string Mould;
    std::string Node;
    std::string LeftEye, RightEye, Mouth;
    /// The materials each part wears while the creature idles and while it is frightened.
    std::map<std::string, std::pair<std::string, std::string>> Worn;
};

class BlobFacesTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        Client::Testing::InstallAssetMappings();
    }

    static std::string Wearing(Creature& creature, const std::string& path) {
        auto* node = creature.SceneNode().Find(path);
        auto* renderer = node ? node->GetComponent<Engine::Renderer>() : nullptr;
        if (!renderer)
            return "no renderer at " + path;
        auto material = renderer->SharedMaterial();
        return material ? material->Name() : "no material";
    }
};

TEST_F(BlobFacesTest, EachBlobFrownsWhenFrightenedAndSmilesAgainWhenItIdles) {
    const std::vector<Face> faces = {
        {"Blob",
         "blob_anim",
         "L_Eye_Mesh",
         "R_Eye_Mesh",
         "Mouth_Mesh",
         {{"L", {"Eye000Default", "Eye004X"}},
          {"R", {"Eye000Default", "Eye004X"}},
          {"M", {"Mouth000Default", "Mouth004Sad"}}}},
        {"BlobGreen",
         "blob_anim",
         "L_Eye_Mesh",
         "R_Eye_Mesh",
         "Mouth_Mesh",
         {{"L", {"Eye000Default", "Eye004X"}},
          {"R", {"Eye000Default", "Eye004X"}},
          {"M", {"Mouth000Default", "Mouth004Sad"}}}},
        {"BlobDino",
         "blob_dino_anim",
         "L_Eye_mesh",
         "R_Eye_mesh",
         "Mouth_Mesh",
         {{"L", {"Eye000Default", "Eye002Line"}},
          {"R", {"Eye000Default", "Eye002Line"}},
          {"M", {"Mouth000Default", "Mouth001Line"}}}},
        {"BlobFlying",
         "blob_flying_anim",
         "L_Eye_mesh",
         "R_Eye_mesh",
         "Mouth_mesh",
         {{"L", {"Eye000Default", "Eye004V2"}},
          {"R", {"Eye000Default", "Eye003V1"}},
          {"M", {"Mouth000Default", "Mouth001Line"}}}},
    };
    for (const auto& face : faces) {
        SCOPED_TRACE(face.Mould);
        auto creature = Engine::New<Creature>(*stage, face.Mould);
        Engine::Ref<Creature> loading = creature;
        stage->NewCoroutine([loading]() { return loading->Load(); });
        ASSERT_TRUE(FramesUntil([&] { return creature->IsLoaded(); }));
        creature->Instantiate(glm::vec3(0));
        ASSERT_TRUE(FramesUntil([&] {
            auto* faces = creature->TextureAnimator();
            return faces && faces->Animations().size() == 3;
        })) << "the face table did not bind its three parts";
        const std::map<std::string, std::string> paths = {{"L", face.Node + "/MESH_GROUP/" + face.LeftEye},
                                                          {"R", face.Node + "/MESH_GROUP/" + face.RightEye},
                                                          {"M", face.Node + "/MESH_GROUP/" + face.Mouth}};
        auto* animator = creature->SceneNode().GetComponent<Engine::Animator>();
        ASSERT_NE(animator, nullptr);
        animator->Play("Scared", 0, 0);
        for (int i = 0; i < 6; ++i)
            Frame();
        for (const auto& [part, worn] : face.Worn)
            EXPECT_EQ(Wearing(*creature, paths.at(part)), worn.second) << part;
        animator->Play("Idle", 0, 0);
        for (int i = 0; i < 6; ++i)
            Frame();
        for (const auto& [part, worn] : face.Worn)
            EXPECT_EQ(Wearing(*creature, paths.at(part)), worn.first) << part;
        creature->Delete();
        Frame();
    }
}

} // namespace
