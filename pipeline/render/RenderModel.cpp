// wrenfold-render MODEL.glb [MORE.glb...] --out FILE.png [--size WxH] [--hide TEXT]
//                 [--clip NAME [--time SECONDS]]
//
// Draws baked models with the engine's renderer in a hidden GL context: toon-lit, with a blob
// shadow, on the sky colour, from a three-quarter view that frames all of them. Further models
// (outfit items on the same rig) are drawn in place with the first, bound to its skeleton, so
// that with --clip they take the first model's pose at that time of its clip.
#include "offscreen/OffscreenContext.h"

#include "engine/animation/AnimationClip.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Engine;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: wrenfold-render MODEL.glb [MORE.glb...] --out FILE.png [--size WxH] [--hide TEXT]\n"
                 "                       [--clip NAME [--time SECONDS]]\n");
    return 2;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw InvalidArgumentError("cannot read " + path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void HideMatching(SceneObject& object, const std::string& text) {
    if (object.Name().find(text) != std::string::npos)
        object.SetActive(false);
    for (const auto& child : object.Children())
        HideMatching(*child, text);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> models;
    std::string out, hide, clip;
    float time = 0;
    int width = 480, height = 480;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (arg == "--hide" && i + 1 < argc)
            hide = argv[++i];
        else if (arg == "--clip" && i + 1 < argc)
            clip = argv[++i];
        else if (arg == "--time" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%f", &time) != 1 || time < 0)
                return Usage();
        } else if (arg == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 16 || height < 16)
                return Usage();
        } else if (!arg.empty() && arg[0] != '-')
            models.push_back(arg);
        else
            return Usage();
    }
    if (models.empty() || out.empty())
        return Usage();
    std::string error;
    if (!Testing::OffscreenContext::Open(&error)) {
        std::fprintf(stderr, "wrenfold-render: no offscreen GL context: %s\n", error.c_str());
        return 1;
    }
    try {
        std::vector<Ref<SceneObject>> objects;
        Ref<Model> first;
        for (const auto& path : models) {
            auto bytes = ReadFile(path);
            auto model = Model::Parse(bytes, path);
            objects.push_back(model->Instantiate());
            if (!first)
                first = model;
            else
                for (auto* skinned : objects.back()->GetComponentsInChildren<SkinnedMeshRenderer>(true))
                    skinned->BindToSkeleton(objects.front()->GetTransform());
            if (!hide.empty())
                HideMatching(*objects.back(), hide);
        }
        if (!clip.empty())
            AnimationClip::FromModel(*first, clip)->SampleAnimation(*objects.front(), time);
        // The meshes' own bounds at the bind pose: a skinned renderer's bounds allow for any pose
        // and would frame the model far too loosely.
        BoundingBox bounds = BoundingBox::MinMax(glm::vec3(0), glm::vec3(0));
        for (auto& object : objects) {
            for (auto* filter : object->GetComponentsInChildren<MeshFilter>())
                if (filter->SharedMesh() && filter->Owner().ActiveInHierarchy())
                    bounds.Encapsulate(filter->SharedMesh()->GetBounds());
            for (auto* skinned : object->GetComponentsInChildren<SkinnedMeshRenderer>())
                if (skinned->SharedMesh() && skinned->Owner().ActiveInHierarchy())
                    bounds.Encapsulate(skinned->SharedMesh()->GetBounds());
        }
        objects.front()->AddComponent<BlobShadow>().SetRadius(std::max(bounds.extents.x, bounds.extents.z) *
                                                              1.2f);

        auto target =
            New<RenderTexture>(RenderTextureDescriptor{.width = width, .height = height, .antiAliasing = 4});
        Ref<SceneObject> eye = SceneObject::Create("Camera");
        float radius = glm::length(bounds.extents);
        glm::vec3 toward =
            glm::normalize(glm::vec3(0.45f, 0.3f, -1.0f)); // in front: the engine looks along +z
        eye->GetTransform().SetPosition(bounds.center + toward * radius * 4.0f);
        eye->GetTransform().LookAt(bounds.center);
        auto& camera = eye->AddComponent<Camera>();
        camera.SetFieldOfView(30);
        camera.SetClearFlags(CameraClearFlags::SolidColor);
        camera.SetBackgroundColor(Color::Hex(0x9AD8F5));
        camera.SetTargetTexture(target);
        Ref<SceneObject> sun = SceneObject::Create("Sun");
        sun->GetTransform().SetPosition({0, 10, 0});
        sun->GetTransform().LookAt({-3.5f, 2, 4.5f});
        sun->AddComponent<Light>();
        camera.Render();

        auto image = New<Texture2D>(width, height);
        RenderTexture::SetActive(target);
        image->ReadPixels(Rect(0, 0, float(width), float(height)), 0, 0);
        RenderTexture::SetActive(nullptr);
        auto png = image->EncodeToPng();
        std::ofstream(out, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        std::printf("%s\n", out.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wrenfold-render: %s\n", e.what());
        return 1;
    }
    return 0;
}
