// The monster game's little creatures change face with the clip they play: each template carries
// its face table, and the table's eyes and mouth are meshes of its model that wear the group's
// materials as the curves say.
#include "ActorFixture.h"
#include "support/content/TestMappings.h"

#include "world/animation/PhysicalAnimationEvent.h"

#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <string>

using namespace Client::Physicals;
using namespace Client::Physicals::Testing;

namespace {

// Only the mould name is its own; loading, instantiating and the scene node come from the wrapper,
// which takes this class as its template argument.
class Creature : public Tech::Vexel::CloneableWrapper<Creature, PhysicalAnimationEvent> {
public:
    Creature(Tech::Vexel::Scope& scope, std::string mould)
        : CloneableWrapper(scope), _mould(std::move(mould)) {}
    // The name goes straight into the path, so "BlobDino" gives
    // Assets/InternalAssets/Activities/Monster/Physicals/BlobDino.mould.
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override {
        return Tech::Vexel::Assets::AssetKey("Assets/InternalAssets/Activities/Monster/Physicals/" + _mould +
                                             ".mould");
    }

private:
    std::string _mould;
};

/// A creature's template, the nodes of its face, and what each part wears when it is frightened;
/// idling, every part wears its group's first material.
struct Face {
    std::string Mould, Node, LeftEye, RightEye, Mouth;
    std::string ScaredLeft, ScaredRight, ScaredMouth;
};

class BlobFacesTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        Client::Testing::InstallAssetMappings();
    }

    // Answers with text in every case, so a missing node, renderer or material turns up as the
    // actual value in the failed comparison instead of stopping the test.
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
    // The models spell their meshes differently (L_Eye_Mesh, L_Eye_mesh), so each row gives its
    // own names. BlobFlying wears a different material on each eye, so its row also fails if left
    // and right are swapped.
    const std::vector<Face> faces = {
        {"Blob", "blob_anim", "L_Eye_Mesh", "R_Eye_Mesh", "Mouth_Mesh", "Eye004X", "Eye004X", "Mouth004Sad"},
        {"BlobGreen", "blob_anim", "L_Eye_Mesh", "R_Eye_Mesh", "Mouth_Mesh", "Eye004X", "Eye004X",
         "Mouth004Sad"},
        {"BlobDino", "blob_dino_anim", "L_Eye_mesh", "R_Eye_mesh", "Mouth_Mesh", "Eye002Line", "Eye002Line",
         "Mouth001Line"},
        {"BlobFlying", "blob_flying_anim", "L_Eye_mesh", "R_Eye_mesh", "Mouth_mesh", "Eye004V2", "Eye003V1",
         "Mouth001Line"},
    };
    for (const auto& face : faces) {
        SCOPED_TRACE(face.Mould);
        auto creature = Engine::New<Creature>(*stage, face.Mould);
        // The coroutine runs over later frames, so its lambda holds a reference of its own.
        Engine::Ref<Creature> loading = creature;
        stage->NewCoroutine([loading]() { return loading->Load(); });
        ASSERT_TRUE(FramesUntil([&] { return creature->IsLoaded(); }));
        creature->Instantiate(glm::vec3(0));
        // The texture animator may be null or only partly bound just after Instantiate, so it is
        // polled until both eyes and the mouth are there.
        ASSERT_TRUE(FramesUntil([&] {
            auto* faces = creature->TextureAnimator();
            return faces && faces->Animations().size() == 3;
        })) << "the face table did not bind its three parts";
        auto* animator = creature->SceneNode().GetComponent<Engine::Animator>();
        ASSERT_NE(animator, nullptr);
        // With the first row this makes paths such as blob_anim/MESH_GROUP/L_Eye_Mesh.
        const std::string meshes = face.Node + "/MESH_GROUP/";
        auto expectAfter = [&](const char* state, const std::string& left, const std::string& right,
                               const std::string& mouth) {
            animator->Play(state, 0, 0);
            // The state needs frames to play before its curves can change the materials; reading
            // straight after Play would see the previous face.
            for (int i = 0; i < 6; ++i)
                Frame();
            EXPECT_EQ(Wearing(*creature, meshes + face.LeftEye), left) << state;
            EXPECT_EQ(Wearing(*creature, meshes + face.RightEye), right) << state;
            EXPECT_EQ(Wearing(*creature, meshes + face.Mouth), mouth) << state;
        };
        // Scared comes before Idle, so the default materials checked last prove a change back and
        // not just an untouched start.
        expectAfter("Scared", face.ScaredLeft, face.ScaredRight, face.ScaredMouth);
        expectAfter("Idle", "Eye000Default", "Eye000Default", "Mouth000Default");
        creature->Delete();
        Frame();
    }
}

} // namespace
