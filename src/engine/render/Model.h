#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;

/// A glTF 2.0 model turned into the engine's terms: meshes (with vertex colours, uvs and skin
/// weights), toon materials from the base colours, the node tree, and skins with their joints
/// and inverse bind matrices. glTF is right-handed; the model is mirrored in x on the way in,
/// so it looks the same in the engine's left-handed world and its front (+z) faces forward.
class Model : public Object {
public:
    struct Node {
        std::string name;
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1};
        int mesh = -1;
        int skin = -1;
        std::vector<int> children;
    };
    struct Skin {
        std::string name;
        std::vector<int> joints; ///< node indices, in the order of the bind poses
        std::vector<glm::mat4> inverseBindMatrices;
    };
    /// One animated property of one node, already in the engine's frame.
    struct Channel {
        enum class Target { Translation, Rotation, Scale };
        enum class Interpolation { Linear, Step, CubicSpline };
        int node = -1;
        Target target = Target::Translation;
        Interpolation interpolation = Interpolation::Linear;
        std::vector<float> times;
        /// 3 (or 4 for a rotation, x y z w) floats a key; cubic splines keep in-tangent, value,
        /// out-tangent for each key.
        std::vector<float> values;
    };
    /// A point of a clip that calls out to the game: `function` with a text.
    struct Marker {
        float time = 0;
        std::string function;
        std::string text;
    };
    /// A float property of a kind below the animated root, keyed as the engine's own values
    /// (not mirrored): how a clip moves what glTF has no channel for, such as canvas objects.
    struct Curve {
        std::string path;     ///< below the animated root; empty for the root itself
        std::string kind;     ///< "RectTransform", "Graphic", "Transform", "SceneObject"...
        std::string property; ///< "anchoredPosition.x", "color.a"...
        /// Four floats a key: time, value, in-slope, out-slope; times never go backwards.
        std::vector<float> keys;
    };
    /// A keyframed clip of the file. `extras` may carry "loop", "length", "events"
    /// (`[{"time", "function", "text"}]`) and "curves" (`[{"path", "kind", "property",
    /// "keys": [[time, value, in, out]...]}]`); a clip of curves alone needs no channel.
    struct Animation {
        std::string name;
        float length = 0;
        bool loop = true;
        std::vector<Channel> channels;
        std::vector<Marker> markers;
        std::vector<Curve> curves;
    };

    /// Reads a .gltf (JSON with embedded buffers) or .glb. Files beside the model are not
    /// read: everything must be inside it. Throws InvalidArgumentError naming `address`.
    static Ref<Model> Parse(std::span<const uint8_t> bytes, std::string_view address);
    /// The two halves of Parse: reading the file (any thread) and building the model (main).
    static Ref<Object> Decode(std::span<const uint8_t> bytes, std::string_view address);
    static Ref<Model> Build(Object& decoded, std::string_view address);

    /// Through the asset store: "Models/Bear.glb"; LoadMesh takes "Models/Bear.glb#Body" for a
    /// mesh by name (the first mesh without a name).
    static Ref<Model> Load(std::string_view address);
    static Ref<Mesh> LoadMesh(std::string_view addressAndMesh);

    const std::string& Address() const { return _address; }
    const std::vector<Ref<Mesh>>& Meshes() const { return _meshes; }
    /// For each mesh, one material per sub-mesh.
    const std::vector<std::vector<Ref<Material>>>& Materials() const { return _materials; }
    const std::vector<Node>& Nodes() const { return _nodes; }
    const std::vector<int>& Roots() const { return _roots; }
    const std::vector<Skin>& Skins() const { return _skins; }
    const std::vector<Animation>& Animations() const { return _animations; }
    const Animation* FindAnimation(std::string_view name) const;
    /// The node's names from its root down, joined by "/", as Instantiate names the objects.
    std::string NodePath(int node) const;
    Ref<Mesh> FindMesh(std::string_view name) const;

    /// Builds the node tree as scene objects under `parent` (or a root of the active scene):
    /// a mesh node gets a MeshFilter and MeshRenderer, a skinned one a SkinnedMeshRenderer
    /// bound to the joint objects. Returns the object that holds the roots.
    Ref<SceneObject> Instantiate(SceneObject* parent = nullptr) const;

    std::string ToString() const override { return _address; }

private:
    friend struct ModelReader;
    std::string _address;
    std::vector<Ref<Mesh>> _meshes;
    std::vector<std::vector<Ref<Material>>> _materials;
    std::vector<Node> _nodes;
    std::vector<int> _roots;
    std::vector<Skin> _skins;
    std::vector<Animation> _animations;
    std::vector<int> _parents;
};

} // namespace Engine
