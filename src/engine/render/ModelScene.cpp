// The model's scene side: loading through the asset store and building scene objects.
#include "engine/assets/AssetStore.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

// ModelInstance::Awake wraps this call in a collecting scope and later releases the gathered
// addresses, so the load has to keep going through the store.
Ref<Model> Model::Load(std::string_view address) { return AssetStore::Load<Model>(address); }

Ref<Mesh> Model::LoadMesh(std::string_view addressAndMesh) {
    size_t hash = addressAndMesh.find('#');
    // Without a '#', `hash` is npos and substr keeps the whole string as the address.
    std::string_view address = addressAndMesh.substr(0, hash);
    auto model = Load(address);
    if (model->Meshes().empty())
        throw InvalidArgumentError(Format("Model \"{0}\" has no mesh", address));
    if (hash == std::string_view::npos)
        return model->Meshes()[0];
    std::string_view name = addressAndMesh.substr(hash + 1);
    auto mesh = model->FindMesh(name);
    if (!mesh)
        throw InvalidArgumentError(Format("Model \"{0}\" has no mesh named \"{1}\"", address, name));
    return mesh;
}

// Two passes: the first creates an object for each node reachable from the roots, the second adds
// renderers. Skins refer to joints by node index, and a joint may be created after the mesh that
// uses it, so bones can only be bound once the whole tree stands.
Ref<SceneObject> Model::Instantiate(SceneObject* parent) const {
    // "Models/Bear.glb" gives "Bear"; with no '/', npos + 1 wraps to 0 and the name starts at the
    // beginning.
    std::string name = _address.substr(_address.find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.'));
    Ref<SceneObject> root = SceneObject::Create(name.empty() ? "Model" : name, parent);
    std::vector<SceneObject*> made(_nodes.size(), nullptr);
    std::vector<Ref<SceneObject>> keep;
    // Depth-first from the roots; a node reached twice (a malformed tree) is built once.
    std::vector<std::pair<int, SceneObject*>> pending;
    // The stack pops from its end, so roots and children are pushed in reverse to be created in
    // their listed order.
    for (auto it = _roots.rbegin(); it != _roots.rend(); ++it)
        pending.emplace_back(*it, root.Get());
    while (!pending.empty()) {
        auto [index, under] = pending.back();
        pending.pop_back();
        if (made[size_t(index)])
            continue;
        const Node& node = _nodes[size_t(index)];
        Ref<SceneObject> object = SceneObject::Create(node.name.empty() ? "Node" : node.name, under);
        object->GetTransform().SetLocalPose(node.position, node.rotation, node.scale);
        made[size_t(index)] = object.Get();
        keep.push_back(object);
        for (auto c = node.children.rbegin(); c != node.children.rend(); ++c)
            pending.emplace_back(*c, object.Get());
    }
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const Node& node = _nodes[i];
        if (!made[i] || node.mesh < 0)
            continue;
        const auto& mesh = _meshes[size_t(node.mesh)];
        const auto& materials = _materials[size_t(node.mesh)];
        if (node.skin >= 0) {
            auto& renderer = made[i]->AddComponent<SkinnedMeshRenderer>();
            renderer.SetSharedMesh(mesh);
            renderer.SetSharedMaterials(materials);
            std::vector<Weak<Transform>> bones;
            // An unreached joint still takes a null entry, because a bone's position in the list
            // must match its inverse bind matrix.
            for (int joint : _skins[size_t(node.skin)].joints)
                bones.emplace_back(made[size_t(joint)] ? &made[size_t(joint)]->GetTransform() : nullptr);
            renderer.SetBones(std::move(bones));
        } else {
            made[i]->AddComponent<MeshFilter>().SetSharedMesh(mesh);
            made[i]->AddComponent<MeshRenderer>().SetSharedMaterials(materials);
        }
    }
    return root;
}

} // namespace Engine
