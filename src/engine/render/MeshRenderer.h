#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/SubMeshFolding.h"

#include <string>
#include <vector>

namespace Engine {

class Transform;

/// Holds the mesh that the mesh renderer on the same object draws.
class MeshFilter : public Cloneable<MeshFilter, Component> {
public:
    const Ref<Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(Ref<Mesh> mesh) {
        _mesh = std::move(mesh);
        _own = false;
    }
    /// This filter's own copy of its mesh, made on first use, so edits touch no other filter.
    Ref<Mesh> GetMesh();
    void SetMesh(Ref<Mesh> mesh) { SetSharedMesh(std::move(mesh)); }

protected:
    /// "mesh": a model address, with "#name" for one of its meshes.
    void Read(TemplateReader& reader) override;

private:
    Ref<Mesh> _mesh;
    bool _own = false;
};

/// Draws the mesh of the MeshFilter on its object, one material for each sub-mesh (the last
/// material serves the sub-meshes beyond the list); sub-meshes whose materials differ only in
/// tint draw in one call (SubMeshFolding).
class MeshRenderer : public Cloneable<MeshRenderer, Renderer> {
public:
    BoundingBox Bounds() const override;
    void Submit(DrawList& list, const CameraView& view) override;

private:
    SubMeshFolding _folding;
};

/// Draws a mesh bent by a skeleton: each vertex follows up to four joints. The joints are
/// transforms (bound in the mesh's joint order); the animation code moves them.
class SkinnedMeshRenderer : public Cloneable<SkinnedMeshRenderer, Renderer> {
public:
    /// The most joints the skinning program draws; a vertex bound to a later one is lost.
    static constexpr size_t MaxJoints = 48;

    const Ref<Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(Ref<Mesh> mesh) { _mesh = std::move(mesh); }
    /// The joint transforms, in the order of the mesh's bind poses.
    const std::vector<Weak<Transform>>& Bones() const { return _bones; }
    void SetBones(std::vector<Weak<Transform>> bones) { _bones = std::move(bones); }
    /// The names of the bones, in order (empty for one that is gone).
    std::vector<std::string> BoneNames() const;
    /// Points each bone at the transform of the same name below `skeleton` (itself included),
    /// so a piece modelled on the same rig follows another figure's joints. A bone without a
    /// namesake keeps its binding; their number is returned.
    int BindToSkeleton(Transform& skeleton);
    /// The bone the skeleton hangs from, kept for whoever merges or rebinds skinned pieces.
    Transform* RootBone() const { return _rootBone.Get(); }
    void SetRootBone(Transform* bone) { _rootBone = Weak<Transform>(bone); }

    /// The matrices the skinning program reads: for each joint, from the mesh in its bind pose
    /// to the joint's current place, relative to this renderer's object.
    std::vector<glm::mat4> JointMatrices() const;

    BoundingBox Bounds() const override;
    void Submit(DrawList& list, const CameraView& view) override;

protected:
    void Read(TemplateReader& reader) override;
    void RemapReferences(ReferenceRemap& remap) override;

private:
    Ref<Mesh> _mesh;
    std::vector<Weak<Transform>> _bones;
    Weak<Transform> _rootBone;
    SubMeshFolding _folding;
};

} // namespace Engine
