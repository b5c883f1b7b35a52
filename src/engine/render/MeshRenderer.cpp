/*
 * Turns an object's mesh into draw list entries, for rigid meshes and for meshes bent by joints.
 * Both Submit methods end in one helper, which tries to draw the whole mesh in a single call and
 * otherwise adds one entry for each sub-mesh. The skinned path first builds one matrix for each
 * bind pose, relative to the renderer's own object, and passes them beside that object's matrix.
 * Bones are held weakly, so the code that reads them allows for a joint that is gone.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/JsonFields.h"
#include "engine/render/Model.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"

#include <algorithm>
#include <unordered_map>

namespace Engine {

// The clone takes the place of the shared mesh, so SharedMesh and drawing see it too. Later calls
// return the same clone until SetSharedMesh clears the flag. A null mesh leaves the flag unset, so
// one set afterwards is still cloned.
Ref<Mesh> MeshFilter::GetMesh() {
    if (_mesh && !_own) {
        _mesh = Clone(*_mesh);
        _own = true;
    }
    return _mesh;
}

void MeshFilter::Read(TemplateReader& reader) {
    if (!JsonFields::Has(reader, "mesh"))
        return;
    // LoadMesh throws before the assignment happens, so a failed load leaves the former mesh in
    // place and is reported through the reader.
    try {
        _mesh = Model::LoadMesh(JsonFields::String(reader, "mesh", ""));
    } catch (const std::exception& e) {
        reader.Fail(e.what());
    }
}

namespace {
void SubmitMesh(DrawList& list, SubMeshFolding& folding, const Ref<Mesh>& mesh,
                const std::vector<Ref<Material>>& materials, const glm::mat4& matrix, int layer, SortKey sort,
                std::span<const glm::mat4> joints, const MeshLightmap& lightmap = {}) {
    if (!mesh || materials.empty())
        return;
    // A folded mesh has a single sub-mesh 0 and a single material. Returning here matters, since
    // the loop below would draw the same triangles again.
    if (folding.Fold(mesh, materials)) {
        list.AddMesh(folding.FoldedMesh(), 0, folding.FoldedMaterial(), matrix, layer, sort, joints,
                     lightmap);
        return;
    }
    for (int sub = 0; sub < mesh->SubMeshCount(); ++sub)
        list.AddMesh(mesh, sub, MaterialOfSubMesh(materials, sub), matrix, layer, sort, joints, lightmap);
}
} // namespace

BoundingBox MeshRenderer::Bounds() const {
    auto* filter = GetComponent<MeshFilter>();
    const glm::mat4& m = GetTransform().LocalToWorldMatrix();
    // Without a mesh the box has no size and sits at the object's world position, the matrix's
    // last column.
    if (!filter || !filter->SharedMesh())
        return {glm::vec3(m[3]), glm::vec3(0)};
    return filter->SharedMesh()->GetBounds().Transformed(m);
}

void MeshRenderer::Submit(DrawList& list, const CameraView&) {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter)
        return;
    SubmitMesh(list, _folding, filter->SharedMesh(), SharedMaterials(), GetTransform().LocalToWorldMatrix(),
               Layer(), Sort(), {}, Lightmap());
}

// Read each product from right to left: mesh to joint, joint to world, world to this object. With
// the object at x 10, a joint bound at 2 and now at world 13, a vertex at 2 goes to 0, then 13,
// then 3. The result has an entry for every bind pose, even when fewer bones are bound.
std::vector<glm::mat4> SkinnedMeshRenderer::JointMatrices() const {
    std::vector<glm::mat4> joints;
    if (!_mesh)
        return joints;
    const auto& bindPoses = _mesh->BindPoses();
    glm::mat4 worldToObject = GetTransform().WorldToLocalMatrix();
    size_t count = std::min(bindPoses.size(), _bones.size());
    joints.reserve(bindPoses.size());
    for (size_t i = 0; i < bindPoses.size(); ++i) {
        Transform* bone = i < count ? _bones[i].Get() : nullptr;
        // A joint that is gone keeps the bind pose, so the mesh stays whole.
        joints.push_back(bone ? worldToObject * bone->LocalToWorldMatrix() * bindPoses[i] : glm::mat4(1));
    }
    return joints;
}

std::vector<std::string> SkinnedMeshRenderer::BoneNames() const {
    std::vector<std::string> names;
    for (const auto& bone : _bones)
        names.push_back(bone ? bone->Name() : std::string());
    return names;
}

int SkinnedMeshRenderer::BindToSkeleton(Transform& skeleton) {
    std::unordered_map<std::string, Transform*> byName;
    std::vector<Transform*> open{&skeleton};
    while (!open.empty()) {
        Transform* at = open.back();
        open.pop_back();
        byName.emplace(at->Name(), at); // the first of two namesakes, depth first, wins
        // Children go on the stack last to first, so the first child is taken next; this gives the
        // depth-first order that decides between namesakes.
        for (size_t i = at->ChildCount(); i-- > 0;)
            open.push_back(&at->Child(i));
    }
    int missing = 0;
    for (auto& bone : _bones) {
        Transform* old = bone.Get();
        // A bone that is gone has no name to look up, so it counts as missing.
        auto it = old ? byName.find(old->Name()) : byName.end();
        if (it == byName.end()) {
            ++missing;
            continue;
        }
        bone = Weak<Transform>(it->second);
    }
    // The root bone follows the same rule, but a miss is not counted.
    if (Transform* root = _rootBone.Get())
        if (auto it = byName.find(root->Name()); it != byName.end())
            _rootBone = Weak<Transform>(it->second);
    return missing;
}

BoundingBox SkinnedMeshRenderer::Bounds() const {
    const glm::mat4& m = GetTransform().LocalToWorldMatrix();
    if (!_mesh)
        return {glm::vec3(m[3]), glm::vec3(0)};
    BoundingBox local = _mesh->GetBounds();
    // The stored box fits the unbent mesh, so it is widened for limbs that move out of it: an
    // extent of 1 becomes 2.5. This happens before the transform, in the mesh's own units.
    local.extents = local.extents * 2.0f + glm::vec3(0.5f);
    return local.Transformed(m);
}

void SkinnedMeshRenderer::Submit(DrawList& list, const CameraView&) {
    auto joints = JointMatrices();
    SubmitMesh(list, _folding, _mesh, SharedMaterials(), GetTransform().LocalToWorldMatrix(), Layer(), Sort(),
               joints);
}

void SkinnedMeshRenderer::Read(TemplateReader& reader) {
    Renderer::Read(reader);
    if (JsonFields::Has(reader, "mesh")) {
        try {
            _mesh = Model::LoadMesh(JsonFields::String(reader, "mesh", ""));
        } catch (const std::exception& e) {
            reader.Fail(e.what());
        }
    }
    reader.References("bones", _bones);
}

void SkinnedMeshRenderer::RemapReferences(ReferenceRemap& remap) {
    for (auto& bone : _bones)
        remap(bone);
    remap(_rootBone);
}

} // namespace Engine
