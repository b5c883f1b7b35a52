/*
 * Separate helpers for the thread's locale, texture scaling, blitting, finding objects by name,
 * writing a texture rectangle into meshes and a gizmo that fills a box. They share no state of
 * their own, except that the gizmo takes its colour from GUIColour.
 */
#include "framework/engine/EngineUtilities.h"

#include "framework/engine/DebugDraw.h"

#include "engine/core/Errors.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"

#include <clocale>
#include <cmath>
#include <locale.h>

namespace Tech::Vexel {

// Tries the names in order and installs the first locale the system has, for the calling thread
// only. "C" stands last as the fallback that every system offers.
void CultureInfoCrashPreventer::PreventCultureCrashes() {
    for (const char* name : {"en_GB.UTF-8", "en_GB.utf8", "C.UTF-8", "C"}) {
        if (locale_t british = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0))) {
            // The old thread locale is not freed: it may be the global one.
            uselocale(british);
            return;
        }
    }
}

Engine::Ref<Engine::Texture2D> Texture2DHelper::ScaleTexture(const Engine::Texture2D& source, int targetWidth,
                                                             int targetHeight) {
    if (!source.IsReadable())
        throw Engine::InvalidOperationError("Texture '" + source.Name() + "' is not readable");
    auto target = Engine::New<Engine::Texture2D>(targetWidth, targetHeight);
    float sw = float(source.Width()), sh = float(source.Height());
    std::vector<Engine::Color32> pixels(size_t(targetWidth) * size_t(targetHeight));
    for (size_t i = 0; i < pixels.size(); ++i) {
        // The source size cancels out, leaving u = column / targetWidth and v = row /
        // targetHeight. For a 4 by 4 target, pixel 6 is column 2 of row 1 and samples (0.5, 0.25).
        // Neither value reaches 1.
        float u = (1 / sw) * (sw / float(targetWidth)) * std::fmod(float(i), float(targetWidth));
        float v = (1 / sh) * (sh / float(targetHeight)) * float(i / size_t(targetWidth));
        pixels[i] = Engine::Color32::From(source.GetPixelBilinear(u, v));
    }
    target->SetPixels32(pixels);
    target->Apply();
    return target;
}

namespace Rendering {
void GraphicsHelper::Blit(const Engine::Ref<Engine::Texture>& source,
                          const Engine::Ref<Engine::RenderTexture>& dest,
                          const Engine::Ref<Engine::Material>& material) {
    Engine::Graphics::Blit(source, dest, material);
}
} // namespace Rendering

namespace Utility {

Engine::Transform* MeshHelper::FindRecursive(Engine::Transform& transform, const std::string& name) {
    return FindRecursive(transform.Owner(), name);
}

// Searches depth first and returns the first match, or null. The starting object is tested even
// when inactive, but an inactive child is skipped together with everything below it.
Engine::Transform* MeshHelper::FindRecursive(Engine::SceneObject& object, const std::string& name) {
    if (object.Name() == name)
        return &object.GetTransform();
    for (const auto& child : object.Children()) {
        if (!child->ActiveInHierarchy())
            continue;
        if (auto* found = FindRecursive(*child, name))
            return found;
    }
    return nullptr;
}

Engine::Ref<Engine::Material> MeshHelper::GetMaterialSafe(Engine::Renderer& renderer) {
    return renderer.GetMaterial();
}

// Stores the rectangle as the colour of every vertex, with x, y, width and height as red, green,
// blue and alpha. Any earlier vertex colours are replaced.
void MeshHelper::DoMeshUvStuff(Engine::Mesh& mesh, const Engine::Rect& referencedTexturePosition) {
    const Engine::Rect& r = referencedTexturePosition;
    mesh.SetColors(
        std::vector<Engine::Color>(mesh.Vertices().size(), Engine::Color(r.x, r.y, r.width, r.height)));
}

// Works on a clone, because other renderers may use the same shared mesh and would otherwise get
// this rectangle too. Each call makes a new clone.
void MeshHelper::DoMeshUvStuff(Engine::SkinnedMeshRenderer& renderer, const Engine::Rect& uvRect) {
    if (!renderer.SharedMesh())
        throw Engine::InvalidOperationError("no mesh on the skinned renderer of: " +
                                            renderer.Owner().ToString());
    auto copy = Engine::Clone(*renderer.SharedMesh());
    DoMeshUvStuff(*copy, uvRect);
    renderer.SetSharedMesh(copy);
}

void MeshHelper::DoMeshUvStuff(Engine::Renderer& renderer, const Engine::Rect& uvRect) {
    // A skinned renderer carries its mesh itself; any other needs a mesh filter on the same
    // object.
    if (auto* skinned = dynamic_cast<Engine::SkinnedMeshRenderer*>(&renderer)) {
        DoMeshUvStuff(*skinned, uvRect);
        return;
    }
    auto* filter = renderer.Owner().GetComponent<Engine::MeshFilter>();
    if (!filter)
        throw Engine::InvalidOperationError("no mesh filter attached to: " + renderer.Owner().ToString());
    auto mesh = filter->GetMesh();
    if (!mesh)
        throw Engine::InvalidOperationError("no mesh filter attached to: " + renderer.Owner().ToString());
    DoMeshUvStuff(*mesh, uvRect);
}

} // namespace Utility

void BoxColliderFillGizmos::OnDrawGizmos() const {
    // A spacing of 0 would never end the grid.
    if (Scale <= 0)
        return;
    const auto& transform = GetTransform();
    glm::vec3 s = transform.LocalScale();
    std::vector<glm::vec3> pairs;
    // Steps across the box in units of its local scale, and the division turns each step back into
    // local space. With a scale of 2 and a spacing of 1, x takes -1, 0 and 1, which become -0.5, 0
    // and 0.5. Each grid point gives one line from local height 0 to 1.
    for (float x = -s.x / 2; x <= s.x / 2; x += Scale)
        for (float z = -s.z / 2; z <= s.z / 2; z += Scale) {
            pairs.push_back(transform.TransformPoint({x / s.x, 0, z / s.z}));
            pairs.push_back(transform.TransformPoint({x / s.x, 1, z / s.z}));
        }
    Engine::Graphics::DrawLines(pairs, GUIColour::Current(GUIColour::GUIColourType::Gizmos));
}

} // namespace Tech::Vexel
