/*
 * Builds a small fixed scene, draws it through its own camera into a render texture and reads the
 * pixels back for checks by position. The constructor creates every object and leaves them in
 * public fields, so a test can move or add things before Render. Each Render returns a Picture
 * with its own copy of the bytes; the picture also keeps the target, which it needs for its width
 * and height.
 */
#include "offscreen/PictureBookScene.h"

#include "offscreen/TestShapes.h"

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

#include <fstream>
#include <iterator>

namespace Engine::Testing {

Picture Picture::Of(const Ref<RenderTexture>& target) {
    return {target, RenderTarget::ReadPixels(target, 0, 0, target->Width(), target->Height())};
}

// Coordinates outside the picture are moved to the nearest edge, so x = 300 in a picture 288 wide
// reads column 287. Pixels lie row by row at four bytes each: there (2, 1) starts at byte (288 +
// 2) * 4 = 1160.
Color32 Picture::At(int x, int y) const {
    x = std::clamp(x, 0, target->Width() - 1);
    y = std::clamp(y, 0, target->Height() - 1);
    const uint8_t* p = &rgba[(size_t(y) * size_t(target->Width()) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The cast drops the fraction of the screen position, and a point projected beyond the border
// gives an edge pixel, since the other overload clamps.
Color32 Picture::At(const Camera& camera, const glm::vec3& world) const {
    glm::vec3 s = camera.WorldToScreenPoint(world);
    return At(int(s.x), int(s.y));
}

std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(WRENFOLD_RENDER_FIXTURES) / name;
}

Ref<Model> LoadFixtureModel(const std::string& name) {
    std::ifstream file(FixturePath(name), std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A file that
    // cannot be opened yields no bytes, and the parser is handed an empty vector.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return Model::Parse(bytes, name);
}

PictureBookScene::PictureBookScene(int width, int height, int antiAliasing) {
    target = New<RenderTexture>(
        RenderTextureDescriptor{.width = width, .height = height, .antiAliasing = antiAliasing});
    cameraObject = SceneObject::Create("MainCamera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 1.6f, -5});
    cameraObject->GetTransform().LookAt({0, 0.9f, 0});
    camera = &cameraObject->AddComponent<Camera>();
    camera->SetTargetTexture(target);

    sun = SceneObject::Create("Sun");
    sun->GetTransform().SetPosition({0, 10, 0});
    // The line of sight is (3.5, -8, 4.5): steeply down and away from the camera, which stands at
    // z = -5.
    sun->GetTransform().LookAt({3.5f, 2, 4.5f});
    sun->AddComponent<Light>();

    auto toon = New<Material>("Wrenfold/ToonLit");
    ground = SceneObject::Create("Meadow");
    ground->AddComponent<MeshFilter>().SetSharedMesh(MakeGround(12, Color::Hex(0xA8D672)));
    ground->AddComponent<MeshRenderer>().SetSharedMaterial(toon);

    mushroom = LoadFixtureModel("mushroom.gltf")->Instantiate();
    mushroom->GetTransform().SetLocalScale(glm::vec3(1.3f));
    mushroom->GetTransform().SetPosition({0.3f, 0, 0.2f});
    mushroom->AddComponent<BlobShadow>().SetRadius(1.5f);

    // Both stickers share one white disc, so their colours come from SetColor alone.
    auto disc = MakeDiscTexture(64, Color::White());
    auto sticker = [&](const char* name, glm::vec3 at, uint32_t color, int order) {
        Ref<SceneObject> object = SceneObject::Create(name);
        object->SetLayer(StickerLayer);
        object->GetTransform().SetPosition(at);
        auto& sprite = object->AddComponent<SpriteRenderer>();
        sprite.SetSprite(Sprite::Create(disc, 72));
        sprite.SetColor(Color::Hex(color));
        sprite.SetSortingOrder(order);
        return object;
    };
    // Along z the camera is 2.8 from this sticker and 3.4 from the next, so distance and sorting
    // order ask for opposite drawing orders.
    nearSticker = sticker("Near sticker", {-0.9f, 1.3f, -2.2f}, 0xFFD34E, 0);
    farSticker = sticker("Far sticker", {-0.55f, 1.05f, -1.6f}, 0x6EC6F0, 1);
}

Picture PictureBookScene::Render() {
    camera->Render();
    return Picture::Of(target);
}

} // namespace Engine::Testing
