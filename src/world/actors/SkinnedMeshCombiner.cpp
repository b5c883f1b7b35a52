/*
 * Merges the active skinned renderers under a parent object into one renderer on the avatar's
 * node, and can undo that. Enable gathers the pieces, gives each a material slot and a table of
 * shared joints, passes both to Gathered, and hides the pieces once the merge is known to fit.
 * Disable shows them again, and has to come before the next Enable, because inactive pieces are
 * not gathered. Scene objects are held weakly, so pieces or avatars that have gone are skipped. A
 * list shared by the whole process lets EnableAll and DisableAll reach the registered combiners.
 */
#include "world/actors/SkinnedMeshCombiner.h"

#include "framework/general/Assert.h"
#include "framework/scene/Physical.h"

#include "engine/core/Diagnostics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <memory>

namespace Client::Batching {

namespace {
/// Every combiner whose avatar is alive; the avatar's deletion takes it out.
std::vector<SkinnedMeshCombiner*>& Combiners() {
    static std::vector<SkinnedMeshCombiner*> combiners;
    return combiners;
}

/// The active renderers below the object, in hierarchy order; inactive objects are not searched.
void ActiveRenderers(Engine::SceneObject& object, std::vector<Engine::SkinnedMeshRenderer*>& out) {
    // An inactive object cuts off its whole branch, so an active renderer under an inactive parent
    // is left out too.
    if (!object.ActiveSelf())
        return;
    for (auto* renderer : object.GetComponents<Engine::SkinnedMeshRenderer>())
        out.push_back(renderer);
    for (const auto& child : object.Children())
        ActiveRenderers(*child, out);
}

/// The geometry of the combined mesh as it is gathered, piece by piece.
struct Gathered {
    // The weights, vertices, normals, uvs and colours run in parallel, by vertex; triangles is
    // indexed by material slot instead. Append has to keep the vertex arrays in step, or later
    // pieces would read another piece's data.
    std::vector<Engine::BoneWeight> weights;
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uvs;
    std::vector<Engine::Color> colours;
    std::vector<std::vector<uint32_t>> triangles;

    /// Appends a piece: its weights moved onto the combined joints, all its sub-meshes into
    /// the one of its material.
    void Append(const Engine::Mesh& mesh, size_t subMesh, const std::vector<float>& joints) {
        // Weights store joint indices as floats. An index outside the piece's table falls back to
        // joint 0 instead of reading past its end.
        auto joint = [&](float index) {
            return index >= 0 && size_t(index) < joints.size() ? joints[size_t(index)] : 0.0f;
        };
        for (auto weight : mesh.BoneWeights()) {
            weight.joints = {joint(weight.joints.x), joint(weight.joints.y), joint(weight.joints.z),
                             joint(weight.joints.w)};
            weights.push_back(weight);
        }
        // Slots can be reached in any order or shared by several pieces, so the list only ever
        // grows here.
        triangles.resize(std::max(triangles.size(), subMesh + 1));
        // Has to be read before this piece's vertices are added. After a first piece of 100
        // vertices, index 3 of the second becomes 103.
        auto vertexOffset = uint32_t(vertices.size());
        for (int s = 0; s < mesh.SubMeshCount(); ++s)
            for (uint32_t index : mesh.Triangles(s))
                triangles[subMesh].push_back(index + vertexOffset);
        vertices.insert(vertices.end(), mesh.Vertices().begin(), mesh.Vertices().end());
        normals.insert(normals.end(), mesh.Normals().begin(), mesh.Normals().end());
        uvs.insert(uvs.end(), mesh.Uv().begin(), mesh.Uv().end());
        // Every vertex has a colour; a mesh without any is white.
        if (mesh.Colors().size() == mesh.Vertices().size())
            colours.insert(colours.end(), mesh.Colors().begin(), mesh.Colors().end());
        else
            colours.insert(colours.end(), mesh.Vertices().size(), Engine::Color(1, 1, 1, 1));
        // Pads a piece that lacks uvs or normals with zeros, so that the next piece's entries
        // start at its own first vertex.
        uvs.resize(vertices.size());
        normals.resize(vertices.size());
    }

    /// Moves the geometry into `mesh`, with `bindPoses` and one sub-mesh for each material.
    void MoveInto(Engine::Mesh& mesh, std::vector<glm::mat4> bindPoses, size_t materials) {
        // Makes the sub-mesh count equal the material count. The arrays are moved out below, so a
        // Gathered serves for one call only.
        triangles.resize(materials);
        mesh.SetArrays({std::move(vertices),
                        std::move(normals),
                        std::move(colours),
                        std::move(uvs),
                        {},
                        std::move(weights),
                        std::move(triangles)});
        mesh.SetBindPoses(std::move(bindPoses));
    }
};
} // namespace

SkinnedMeshCombiner::SkinnedMeshCombiner(Tech::Vexel::Physical& physical, Engine::SceneObject& parentObject,
                                         Engine::Transform* lightProbeAnchorOverride,
                                         Engine::Transform* rootBone,
                                         std::vector<Engine::SkinnedMeshRenderer*> excludedRenderers)
    : _physical(&physical), _lightProbeAnchorOverride(lightProbeAnchorOverride), _parentObject(&parentObject),
      _rootBone(rootBone) {
    for (auto* renderer : excludedRenderers)
        _excludedRenderers.emplace_back(renderer);
    Combiners().push_back(this);
    // The handler can outlive this combiner, so it holds its own share of the flag and looks at
    // that before touching `this`. If the avatar goes first, the destructor's erase simply finds
    // nothing.
    physical.Deleted.Add([this, alive = _alive](Tech::Flow::Transient&) {
        if (*alive)
            std::erase(Combiners(), this);
    });
}

SkinnedMeshCombiner::~SkinnedMeshCombiner() {
    *_alive = false;
    std::erase(Combiners(), this);
}

size_t SkinnedMeshCombiner::Count() { return Combiners().size(); }

Engine::SkinnedMeshRenderer* SkinnedMeshCombiner::FinalRenderer() const { return _finalRenderer.Get(); }

// Adds the renderer that will draw the merged mesh. The flag is set before the checks, so only the
// first call does any work: the avatar needs its scene node by then, or later calls to Enable
// return without merging.
void SkinnedMeshCombiner::Initialize() {
    if (_initialized)
        return;
    _initialized = true;
    auto* physical = _physical.Get();
    if (!physical || !physical->HasSceneNode())
        return;
    auto& node = physical->SceneNode();
    _sceneNode = Engine::Weak<Engine::SceneObject>(&node);
    Tech::General::Assert::True(
        node.GetComponent<Engine::SkinnedMeshRenderer>() == nullptr,
        "The combiner cannot work with an existing skinned mesh renderer on the parent "
        "object {0}",
        node.ToString());
    _finalRenderer =
        Engine::Weak<Engine::SkinnedMeshRenderer>(&node.AddComponent<Engine::SkinnedMeshRenderer>());
}

void SkinnedMeshCombiner::Enable() {
    Initialize();
    auto* node = _sceneNode.Get();
    auto* final = _finalRenderer.Get();
    // A second Enable without a Disable between is reported and changes nothing, so the list of
    // hidden objects stays intact.
    if (_enabled) {
        Engine::Diagnostics::Report(Engine::Severity::Error, "Batching",
                                    "can't enable combiner when already combined! " +
                                        (node ? node->ToString() : std::string()));
        return;
    }
    auto* parent = _parentObject.Get();
    if (!node || !final || !parent)
        return;
    _enabled = true;
    std::vector<Engine::Weak<Engine::Transform>> bones;
    std::vector<glm::mat4> bindPoses;
    std::vector<Engine::Ref<Engine::Material>> materials;
    // The pieces' coarser copies, where their models made them, are combined alongside into
    // the copy drawn when the child is small on screen.
    Gathered whole, coarse;
    bool anyCoarse = false;

    std::vector<Engine::SkinnedMeshRenderer*> renderers;
    ActiveRenderers(*parent, renderers);
    // Hiding waits until the joint count is known, so that giving up leaves the pieces as they
    // were.
    std::vector<Engine::SceneObject*> toHide;
    for (auto* renderer : renderers) {
        // The combined renderer may itself lie under the parent; its earlier result must not be
        // merged into the new one.
        if (renderer == final || !renderer->SharedMesh())
            continue;
        bool excluded = std::any_of(_excludedRenderers.begin(), _excludedRenderers.end(),
                                    [&](const auto& weak) { return weak.Get() == renderer; });
        if (excluded)
            continue;
        toHide.push_back(&renderer->Owner());
        auto material = renderer->SharedMaterial();
        auto found = std::find(materials.begin(), materials.end(), material);
        // The slot is the material's place in the list, taken before a new one is added. Pieces
        // with materials A, B, A get slots 0, 1, 0, and so two sub-meshes.
        size_t subMesh = size_t(found - materials.begin());
        if (found == materials.end())
            materials.push_back(material);
        const auto& mesh = *renderer->SharedMesh();
        // The pieces hang on one skeleton: a bone with the same bind pose is one joint for all,
        // so the whole child stays within the joints the skinning program draws.
        std::vector<float> joints(mesh.BindPoses().size());
        // Builds the table from this piece's joints to the combined ones. Both bone and bind pose
        // must match: the same bone with another bind pose gets its own joint, since sharing would
        // deform one of the pieces wrongly. Two pieces of 30 joints with 20 in common come to 40,
        // not 60.
        for (size_t j = 0; j < joints.size(); ++j) {
            auto* bone = j < renderer->Bones().size() ? renderer->Bones()[j].Get() : nullptr;
            const auto& bindPose = mesh.BindPoses()[j];
            size_t at = 0;
            while (at < bones.size() && (bones[at].Get() != bone || bindPoses[at] != bindPose))
                ++at;
            if (at == bones.size()) {
                bones.emplace_back(bone);
                bindPoses.push_back(bindPose);
            }
            joints[j] = float(at);
        }
        whole.Append(mesh, subMesh, joints);
        auto copy = mesh.CoarseCopy();
        anyCoarse = anyCoarse || copy;
        // A piece without a coarse copy adds its full mesh, so that nothing is missing from the
        // coarse result. The copy goes through the same joint table, so its weights must index
        // joints in the full mesh's order.
        coarse.Append(copy ? *copy : mesh, subMesh, joints);
        _hiddenObjects.emplace_back(&renderer->Owner());
    }
    // Nothing has been hidden yet, so undoing means dropping the list and switching off the
    // combined renderer.
    if (bones.size() > Engine::SkinnedMeshRenderer::MaxJoints) {
        // Drawn as one, the pieces bound to the later joints would vanish; they stay apart.
        Engine::Diagnostics::Report(Engine::Severity::Warning, "Batching",
                                    node->ToString() + " has " + std::to_string(bones.size()) +
                                        " joints, more than one mesh draws; its pieces stay apart");
        _enabled = false;
        _hiddenObjects.clear();
        final->SetEnabled(false);
        return;
    }
    for (auto* object : toHide)
        object->SetActive(false);
    final->SetBones(std::move(bones));
    auto combined = Engine::New<Engine::Mesh>();
    combined->SetName(node->Name() + "_combined");
    Engine::Ref<Engine::Mesh> coarseCombined;
    if (anyCoarse) {
        coarseCombined = Engine::New<Engine::Mesh>();
        coarseCombined->SetName(combined->Name());
        // The bind poses are copied here and moved only for the full mesh below; the other order
        // would leave the coarse mesh without any.
        coarse.MoveInto(*coarseCombined, bindPoses, materials.size());
    }
    whole.MoveInto(*combined, std::move(bindPoses), materials.size());
    final->SetSharedMesh(combined);
    if (auto* root = _rootBone.Get())
        final->SetRootBone(root);
    final->SetSharedMaterials(materials);
    combined->RecalculateBounds();
    auto bounds = combined->GetBounds();
    // Animated limbs can reach beyond the box of the stored vertices, so it grows by half about
    // its centre: an extent of 0.4 becomes 0.6. The coarse copy takes the same box.
    bounds.extents *= 1.5f;
    combined->SetBounds(bounds);
    if (coarseCombined) {
        coarseCombined->SetBounds(bounds);
        combined->SetCoarseCopy(coarseCombined);
    }
    final->SetEnabled(true);
    _materials = std::move(materials);
}

// Shows the hidden pieces that still exist and switches off the combined renderer. Its old mesh
// stays on it until the next Enable builds a new one from whatever is worn then.
void SkinnedMeshCombiner::Disable() {
    if (!_enabled)
        return;
    _enabled = false;
    for (auto& weak : _hiddenObjects)
        if (auto* object = weak.Get())
            object->SetActive(true);
    _hiddenObjects.clear();
    if (auto* final = _finalRenderer.Get())
        final->SetEnabled(false);
}

void SkinnedMeshCombiner::EnableAll() {
    // Loops over a copy, so that the shared list can grow during a call without upsetting the
    // iteration. Combiners already enabled are skipped, as Enable would report them as errors.
    for (auto* combiner : std::vector<SkinnedMeshCombiner*>(Combiners()))
        if (!combiner->Enabled())
            combiner->Enable();
}

void SkinnedMeshCombiner::DisableAll() {
    for (auto* combiner : std::vector<SkinnedMeshCombiner*>(Combiners()))
        combiner->Disable();
}

} // namespace Client::Batching
