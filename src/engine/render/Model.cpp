/*
 * Turns the bytes of a glTF document, text or binary, into meshes, materials, textures, nodes,
 * skins and animations. Decode only parses into a holder object, Build makes the engine's objects
 * from it, and Parse runs one after the other. The order inside Build matters: textures come
 * before the materials that use them, and bind poses are set before coarse copies are attached,
 * because setting them raises a mesh's revision. Positions, normals, nodes, bind matrices and
 * animation keys all pass through the same mirroring of x, so they keep fitting together. Data
 * that fails a check ends the load with an exception that names the address.
 */
#include "engine/render/Model.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"

#include <tiny_gltf.h>

#include <cstring>

namespace Engine {

namespace {

/// Refuses every file outside the model, so a model cannot make the loader read elsewhere.
bool NoFile(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err)
        *err = "the model refers to a file outside itself (" + path + ")";
    return false;
}
// Tells the loader that no path exists, for the steps that ask before they read.
bool NoFileExists(const std::string&, void*) { return false; }
// Hands the path back unchanged, so nothing in it is expanded.
std::string SamePath(const std::string& path, void*) { return path; }
bool NoWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err)
        *err = "writing is not allowed";
    return false;
}

/// Mirrors x: from glTF's right-handed frame to the engine's left-handed one. Mirroring x rather
/// than z keeps a model's front (+z in glTF) on the engine's forward axis.
glm::vec3 Mirror(glm::vec3 v) { return {-v.x, v.y, v.z}; }
// The mirror is its own inverse: the right-hand s takes a mirrored point back to glTF's frame, m
// moves it there, and the left-hand s mirrors the result. A move of 5 along x becomes -5, while a
// pure scale comes out unchanged.
glm::mat4 Mirror(const glm::mat4& m) {
    glm::mat4 s(1);
    s[0][0] = -1;
    return s * m * s;
}
/// A rotation (x, y, z, w) seen in the mirror: (x, -y, -z, w).
glm::quat Mirror(glm::quat q) { return glm::quat(q.w, q.x, -q.y, -q.z); }

} // namespace

// Reads parts of one document and checks the indices and sizes it follows. It holds a reference
// and a view, so the document and the address text must outlive it.
struct ModelReader {
    const tinygltf::Model& gltf;
    std::string_view address;

    // Does not return, so the code after a failed check can count on the condition it tested.
    [[noreturn]] void Fail(const std::string& message) const {
        throw InvalidArgumentError(Format("Model \"{0}\": {1}", address, message));
    }

    // Follows each channel to its sampler and copies the keys and values into the engine's form.
    // Channels that aim at nothing the engine has are skipped, while damaged ones fail the whole
    // model. The extras then supply what glTF has no field for: looping, length, events and float
    // curves.
    Model::Animation ReadAnimation(const tinygltf::Animation& a) const {
        Model::Animation out;
        out.name = a.name;
        float last = 0;
        for (const auto& c : a.channels) {
            // The sampler is checked before the target, so a bad sampler fails the model even on a
            // channel that would have been skipped.
            if (c.sampler < 0 || size_t(c.sampler) >= a.samplers.size())
                Fail(Format("animation \"{0}\" names a sampler that does not exist", a.name));
            if (c.target_node < 0 || size_t(c.target_node) >= gltf.nodes.size())
                continue; // a channel without a node animates nothing the engine has
            Model::Channel channel;
            channel.node = c.target_node;
            // Translation and scale have three numbers a key; only rotation changes this to four.
            int components = 3;
            if (c.target_path == "translation")
                channel.target = Model::Channel::Target::Translation;
            else if (c.target_path == "rotation")
                channel.target = Model::Channel::Target::Rotation, components = 4;
            else if (c.target_path == "scale")
                channel.target = Model::Channel::Target::Scale;
            else
                continue; // morph weights are not drawn
            const auto& sampler = a.samplers[size_t(c.sampler)];
            // Another name, such as LINEAR, leaves the channel at its default interpolation.
            if (sampler.interpolation == "STEP")
                channel.interpolation = Model::Channel::Interpolation::Step;
            else if (sampler.interpolation == "CUBICSPLINE")
                channel.interpolation = Model::Channel::Interpolation::CubicSpline;
            channel.times = Floats(sampler.input, 1);
            channel.values = Floats(sampler.output, components);
            // A cubic spline stores an in-tangent, a value and an out-tangent for each key. Five
            // rotation keys therefore need 5 * 4 * 3 = 60 floats as a spline and 20 otherwise.
            size_t perKey = size_t(components) *
                            (channel.interpolation == Model::Channel::Interpolation::CubicSpline ? 3 : 1);
            if (channel.times.empty() || channel.values.size() != channel.times.size() * perKey)
                Fail(
                    Format("animation \"{0}\" has a channel whose keys and values differ in number", a.name));
            // Equal neighbouring times are accepted; only a step backwards fails.
            for (size_t k = 1; k < channel.times.size(); ++k)
                if (channel.times[k] < channel.times[k - 1])
                    Fail(Format("animation \"{0}\" has key times that go backwards", a.name));
            // Steps one vector at a time, not one key at a time, so the tangents of a spline are
            // mirrored along with its values. The signs match the Mirror functions: x for a
            // translation, y and z for a rotation. A scale is left as it is.
            for (size_t v = 0; v < channel.values.size(); v += size_t(components)) {
                float* f = &channel.values[v];
                if (components == 3 && channel.target == Model::Channel::Target::Translation)
                    f[0] = -f[0];
                else if (components == 4)
                    f[1] = -f[1], f[2] = -f[2];
            }
            last = std::max(last, channel.times.back());
            out.channels.push_back(std::move(channel));
        }
        // The length is settled in three steps: the last key, then the extras' "length" in its
        // place, then the curves, which can only extend it. With keys ending at 1.2, a given
        // length of 2 and a curve ending at 2.5, the clip lasts 2.5. ReadCurves must therefore run
        // after the length is read.
        out.length = last;
        if (a.extras.IsObject()) {
            if (a.extras.Has("loop") && a.extras.Get("loop").IsBool())
                out.loop = a.extras.Get("loop").Get<bool>();
            if (a.extras.Has("length") && a.extras.Get("length").IsNumber())
                out.length = float(a.extras.Get("length").GetNumberAsDouble());
            if (a.extras.Has("events") && a.extras.Get("events").IsArray()) {
                const auto& events = a.extras.Get("events");
                for (size_t i = 0; i < events.ArrayLen(); ++i) {
                    const auto& e = events.Get(int(i));
                    // A field that is absent or of the wrong type keeps the marker's default; the
                    // marker is added all the same.
                    Model::Marker marker;
                    if (e.Has("time") && e.Get("time").IsNumber())
                        marker.time = float(e.Get("time").GetNumberAsDouble());
                    if (e.Has("function") && e.Get("function").IsString())
                        marker.function = e.Get("function").Get<std::string>();
                    if (e.Has("text") && e.Get("text").IsString())
                        marker.text = e.Get("text").Get<std::string>();
                    out.markers.push_back(std::move(marker));
                }
            }
            if (a.extras.Has("curves"))
                ReadCurves(a.name, a.extras.Get("curves"), out);
        }
        return out;
    }

    /// The clip's float curves; a curve that is not whole fails the model, naming the clip.
    void ReadCurves(const std::string& clip, const tinygltf::Value& curves, Model::Animation& out) const {
        // Fetches a field that a curve must have, and fails the model when it is absent or not a
        // string.
        auto text = [&](const tinygltf::Value& v, const char* field) {
            if (!v.Has(field) || !v.Get(field).IsString())
                Fail(Format("animation \"{0}\" has a curve without its {1}", clip, field));
            return v.Get(field).Get<std::string>();
        };
        if (!curves.IsArray())
            Fail(Format("animation \"{0}\" has curves that are not a list", clip));
        for (size_t i = 0; i < curves.ArrayLen(); ++i) {
            const auto& c = curves.Get(int(i));
            if (!c.IsObject())
                Fail(Format("animation \"{0}\" has a curve that is not an object", clip));
            Model::Curve curve;
            // The path alone is optional and becomes empty when absent; the kind and property
            // below are required.
            curve.path = c.Has("path") && c.Get("path").IsString() ? c.Get("path").Get<std::string>() : "";
            curve.kind = text(c, "kind");
            curve.property = text(c, "property");
            if (!c.Has("keys") || !c.Get("keys").IsArray() || c.Get("keys").ArrayLen() == 0)
                Fail(Format("animation \"{0}\" has a curve of {1} without keys", clip, curve.property));
            const auto& keys = c.Get("keys");
            for (size_t k = 0; k < keys.ArrayLen(); ++k) {
                const auto& key = keys.Get(int(k));
                if (!key.IsArray() || key.ArrayLen() != 4)
                    Fail(Format("animation \"{0}\": a key of {1} is not [time, value, in, out]", clip,
                                curve.property));
                // Keys are stored flat, four floats each, so key k starts at index k * 4 with its
                // time.
                for (int f = 0; f < 4; ++f) {
                    if (!key.Get(f).IsNumber())
                        Fail(Format("animation \"{0}\": a key of {1} holds something that is no number", clip,
                                    curve.property));
                    curve.keys.push_back(float(key.Get(f).GetNumberAsDouble()));
                }
                // Compares the times of neighbouring keys: for k = 2 these are entries 8 and 4.
                if (k > 0 && curve.keys[k * 4] < curve.keys[(k - 1) * 4])
                    Fail(Format("animation \"{0}\" has key times of {1} that go backwards", clip,
                                curve.property));
            }
            // The last key's time lies four from the end: with three keys there are 12 floats, and
            // it is entry 8. The check for an empty key list above keeps this index valid.
            out.length = std::max(out.length, curve.keys[curve.keys.size() - 4]);
            out.curves.push_back(std::move(curve));
        }
    }

    /// The accessor's elements as floats, `components` each, normalised integers scaled to 0..1.
    std::vector<float> Floats(int accessorIndex, int components) const {
        // An index of -1, meaning absent, fails here too, so callers test for optional attributes
        // before they ask.
        if (accessorIndex < 0 || size_t(accessorIndex) >= gltf.accessors.size())
            Fail("an accessor index is out of range");
        const auto& a = gltf.accessors[size_t(accessorIndex)];
        int have = tinygltf::GetNumComponentsInType(uint32_t(a.type));
        // The count must match exactly, because callers step through the result in groups of
        // `components`.
        if (have != components)
            Fail(Format("accessor {0} has {1} components, {2} expected", accessorIndex, have, components));
        std::vector<float> out(a.count * size_t(components), 0.0f);
        if (a.bufferView < 0)
            return out; // all zeros, as the format says
        const auto& view = gltf.bufferViews.at(size_t(a.bufferView));
        const auto& buffer = gltf.buffers.at(size_t(view.buffer));
        int size = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
        if (size <= 0)
            Fail("an accessor has an unknown component type");
        // A stride of zero means the elements are packed: three floats take 12 bytes. With a
        // stride of 32, the 20 bytes between two such elements belong to other attributes.
        size_t stride = view.byteStride ? view.byteStride : size_t(size * components);
        size_t start = view.byteOffset + a.byteOffset;
        // The last element needs only its own size, not a full stride. Three elements of 12 bytes
        // at a stride of 32 end at 2 * 32 + 12 = 76 bytes after the start. The count is tested
        // first because count - 1 would wrap round at zero.
        if (a.count > 0 && start + (a.count - 1) * stride + size_t(size * components) > buffer.data.size())
            Fail(Format("accessor {0} reads past its buffer", accessorIndex));
        for (size_t i = 0; i < a.count; ++i)
            for (int c = 0; c < components; ++c) {
                const unsigned char* p = &buffer.data[start + i * stride + size_t(c * size)];
                float v = 0;
                switch (a.componentType) {
                // Multi-byte values are copied out with memcpy, since their place in the buffer
                // need not be aligned for the type.
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, p, 4); break;
                // A normalised byte of 255 becomes 1 and 51 becomes 0.2; without the flag they
                // stay 255 and 51, as joint numbers need.
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = a.normalized ? *p / 255.0f : float(*p); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, p, 2);
                    v = a.normalized ? s / 65535.0f : float(s);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    uint32_t u;
                    std::memcpy(&u, p, 4);
                    v = float(u);
                    break;
                }
                // Signed bytes and shorts end here as well.
                default: Fail("an accessor has a component type this reader does not take");
                }
                out[i * size_t(components) + size_t(c)] = v;
            }
        return out;
    }

    std::vector<uint32_t> Indices(int accessorIndex, size_t vertexCount) const {
        std::vector<float> raw = Floats(accessorIndex, 1);
        std::vector<uint32_t> out(raw.size());
        for (size_t i = 0; i < raw.size(); ++i) {
            out[i] = uint32_t(raw[i]);
            // The limit is the vertex count of the index's own part. The check comes before Build
            // adds the part's offset, so an index cannot reach into another part's vertices.
            if (out[i] >= vertexCount)
                Fail("an index is past the vertices of its mesh");
        }
        return out;
    }

    // Returns a material in every case, so a mesh's material list stays in step with its
    // sub-meshes. A part that names none gets an opaque default.
    Ref<Material> ReadMaterial(int index, std::vector<Ref<Texture2D>>& textures) const {
        if (index < 0 || size_t(index) >= gltf.materials.size())
            return New<Material>("Wrenfold/ToonLit");
        const auto& m = gltf.materials[size_t(index)];
        // A blended material needs a blending shader: the opaque one would draw its clear
        // pixels as a solid quad.
        bool blended = m.alphaMode == "BLEND";
        auto material = New<Material>(blended ? "Wrenfold/ToonLitTransparent" : "Wrenfold/ToonLit");
        material->SetName(m.name);
        const auto& f = m.pbrMetallicRoughness.baseColorFactor;
        // A factor without exactly four numbers leaves the shader's own colour.
        if (f.size() == 4)
            material->SetMainColor(Color(float(f[0]), float(f[1]), float(f[2]), float(f[3])));
        // A texture is found in two steps: the material names a glTF texture, which names an
        // image. `textures` follows the order of the images and holds null for one that was not
        // usable; the material then keeps no picture of its own.
        int texture = m.pbrMetallicRoughness.baseColorTexture.index;
        if (texture >= 0 && size_t(texture) < gltf.textures.size()) {
            int source = gltf.textures[size_t(texture)].source;
            if (source >= 0 && size_t(source) < textures.size() && textures[size_t(source)])
                material->SetMainTexture(textures[size_t(source)]);
        }
        // The queue has to go with the blending shader, so that the material is sorted among the
        // transparent ones.
        if (blended)
            material->SetRenderQueue(RenderQueue::Transparent);
        return material;
    }
};

/// The glTF document as the library read it; decoding runs off the main thread, building the
/// engine's objects (materials look shaders up) on it.
class DecodedModel : public Object {
public:
    tinygltf::Model gltf;
};

Ref<Object> Model::Decode(std::span<const uint8_t> bytes, std::string_view address) {
    tinygltf::TinyGLTF loader;
    // The callbacks must be in place before loading starts, since the loader turns to them when a
    // document names an outside file.
    loader.SetFsCallbacks({&NoFileExists, &SamePath, &NoFile, &NoWrite, nullptr});
    auto decoded = New<DecodedModel>();
    std::string err, warn;
    // A binary document starts with the four letters "glTF"; other input is parsed as JSON text.
    // The size test keeps the comparison within shorter input.
    bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    bool ok = binary ? loader.LoadBinaryFromMemory(&decoded->gltf, &err, &warn, bytes.data(),
                                                   unsigned(bytes.size()), "")
                     : loader.LoadASCIIFromString(&decoded->gltf, &err, &warn,
                                                  reinterpret_cast<const char*>(bytes.data()),
                                                  unsigned(bytes.size()), "");
    // The loader may leave its error text empty, in which case the warning is shown.
    if (!ok)
        throw InvalidArgumentError(
            Format("Model \"{0}\" cannot be read: {1}", address, err.empty() ? warn : err));
    return decoded;
}

// Does both steps on the calling thread; a caller that wants decoding elsewhere uses Decode and
// Build itself.
Ref<Model> Model::Parse(std::span<const uint8_t> bytes, std::string_view address) {
    return Build(*Decode(bytes, address), address);
}

// Takes the plain Object that Decode returned, so the parser's types stay out of the interface;
// the cast checks that it really is a decoded model. Nothing is handed out until all parts are
// read, so an exception leaves no half-built model with the caller.
Ref<Model> Model::Build(Object& decodedObject, std::string_view address) {
    auto* decoded = dynamic_cast<DecodedModel*>(&decodedObject);
    if (!decoded)
        throw InvalidArgumentError(Format("Model \"{0}\" was not decoded as a model", address));
    const tinygltf::Model& gltf = decoded->gltf;
    ModelReader reader{gltf, address};
    auto model = New<Model>();
    model->_address = address;

    std::vector<Ref<Texture2D>> textures;
    for (const auto& image : gltf.images) {
        // An image that is not four channels of 8 bits still takes a place in the list, as null.
        // Leaving it out would shift the later images and give materials the wrong picture.
        if (image.width <= 0 || image.height <= 0 || image.component != 4 || image.bits != 8) {
            textures.emplace_back();
            continue;
        }
        auto texture = New<Texture2D>(image.width, image.height);
        texture->SetName(image.name);
        // Image rows come top first; textures keep the bottom row first. glTF's v runs down,
        // so the flip and the uv flip below cancel into the same picture.
        std::vector<uint8_t> rows(image.image.size());
        // Four bytes a pixel. In an image three rows high, row 0 is copied to row 2, row 1 stays,
        // and row 2 goes to row 0.
        size_t row = size_t(image.width) * 4;
        for (int y = 0; y < image.height; ++y)
            std::memcpy(&rows[size_t(image.height - 1 - y) * row], &image.image[size_t(y) * row], row);
        texture->SetPixelData(0, 0, image.width, image.height, rows);
        texture->Apply(true, true); // only drawn: the memory copy goes once it is on the GPU
        textures.push_back(texture);
    }

    for (const auto& m : gltf.meshes) {
        auto mesh = New<Mesh>();
        mesh->SetName(m.name);
        std::vector<glm::vec3> positions, normals;
        std::vector<Color> colors;
        std::vector<glm::vec2> uvs;
        // The second set places the surface in a baked lightmap; kept only when a part has it.
        std::vector<glm::vec2> lightmapUvs;
        // Parts without the second set are filled with zeros to keep the list in step, so the
        // list's length cannot tell whether any part had it.
        bool hasLightmapUvs = false;
        std::vector<BoneWeight> weights;
        std::vector<std::vector<uint32_t>> subMeshes;
        std::vector<Ref<Material>> materials;
        // The parts of a glTF mesh become sub-meshes over one shared vertex list, each with its
        // own index list and material.
        for (const auto& primitive : m.primitives) {
            // The library leaves the mode at -1 when the document gives none, and glTF's default
            // is triangles.
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1)
                reader.Fail("only triangle lists are drawn");
            auto find = [&](const char* name) {
                auto it = primitive.attributes.find(name);
                return it == primitive.attributes.end() ? -1 : it->second;
            };
            if (find("POSITION") < 0)
                reader.Fail(Format("mesh \"{0}\" has a part without positions", m.name));
            // The number of vertices from earlier parts. After a part with 24 vertices, index 5 of
            // the next part becomes 29.
            uint32_t base = uint32_t(positions.size());
            auto p = reader.Floats(find("POSITION"), 3);
            size_t n = p.size() / 3;
            for (size_t i = 0; i < n; ++i)
                positions.push_back(Mirror(glm::vec3(p[i * 3], p[i * 3 + 1], p[i * 3 + 2])));
            // Adds exactly n entries to an attribute's list, from the accessor or from the
            // fallback. This keeps the list as long as the positions even when only some parts
            // have the attribute, which SetArrays relies on.
            auto fill = [&](int accessor, int components, auto&& put, auto&& fallback) {
                std::vector<float> v =
                    accessor >= 0 ? reader.Floats(accessor, components) : std::vector<float>();
                if (!v.empty() && v.size() / size_t(components) != n)
                    reader.Fail(Format("mesh \"{0}\" has attributes of different lengths", m.name));
                for (size_t i = 0; i < n; ++i)
                    v.empty() ? fallback() : put(&v[i * size_t(components)]);
            };
            fill(
                find("NORMAL"), 3,
                [&](const float* f) { normals.push_back(Mirror(glm::vec3(f[0], f[1], f[2]))); },
                [&] { normals.push_back(glm::vec3(0, 1, 0)); });
            // Colours may have three or four components, and Floats accepts only the exact number,
            // so the accessor's type is looked up first. Three components get an alpha of 1.
            int colorAccessor = find("COLOR_0");
            int colorComponents = colorAccessor >= 0 ? tinygltf::GetNumComponentsInType(uint32_t(
                                                           gltf.accessors.at(size_t(colorAccessor)).type))
                                                     : 4;
            fill(
                colorAccessor, colorComponents,
                [&](const float* f) {
                    colors.push_back({f[0], f[1], f[2], colorComponents == 4 ? f[3] : 1.0f});
                },
                [&] { colors.push_back(Color::White()); });
            fill(
                find("TEXCOORD_0"), 2, [&](const float* f) { uvs.push_back({f[0], 1.0f - f[1]}); },
                [&] { uvs.push_back({0, 0}); });
            hasLightmapUvs = hasLightmapUvs || find("TEXCOORD_1") >= 0;
            fill(
                find("TEXCOORD_1"), 2, [&](const float* f) { lightmapUvs.push_back({f[0], 1.0f - f[1]}); },
                [&] { lightmapUvs.push_back({0, 0}); });
            int jointsAccessor = find("JOINTS_0"), weightsAccessor = find("WEIGHTS_0");
            // Joint numbers mean nothing without their weights, so skinning is read only when both
            // are there.
            if (jointsAccessor >= 0 && weightsAccessor >= 0) {
                auto j = reader.Floats(jointsAccessor, 4), w = reader.Floats(weightsAccessor, 4);
                if (j.size() != n * 4 || w.size() != n * 4)
                    reader.Fail(Format("mesh \"{0}\" has skin weights of the wrong length", m.name));
                for (size_t i = 0; i < n; ++i)
                    weights.push_back({glm::vec4(j[i * 4], j[i * 4 + 1], j[i * 4 + 2], j[i * 4 + 3]),
                                       glm::vec4(w[i * 4], w[i * 4 + 1], w[i * 4 + 2], w[i * 4 + 3])});
            } else if (!weights.empty()) {
                // Gives this part's vertices the default record, whose whole weight lies on joint
                // 0, once an earlier part has brought skin weights.
                weights.resize(positions.size());
            }
            std::vector<uint32_t> indices;
            // Without an index list the vertices are taken in order, three a triangle.
            if (primitive.indices >= 0)
                indices = reader.Indices(primitive.indices, n);
            else
                for (uint32_t i = 0; i < n; ++i)
                    indices.push_back(i);
            if (indices.size() % 3)
                reader.Fail(Format("mesh \"{0}\" has a part that is not whole triangles", m.name));
            // The offset is added only now, since Indices checks against the part's own vertices.
            for (auto& i : indices)
                i += base;
            // Mirroring turns the winding around: swap two corners so fronts stay fronts.
            for (size_t t = 0; t + 2 < indices.size(); t += 3)
                std::swap(indices[t + 1], indices[t + 2]);
            // The index list and the material are added together, so the same number finds both.
            subMeshes.push_back(std::move(indices));
            materials.push_back(reader.ReadMaterial(primitive.material, textures));
        }
        if (!hasLightmapUvs)
            lightmapUvs.clear();
        mesh->SetArrays({std::move(positions), std::move(normals), std::move(colors), std::move(uvs),
                         std::move(lightmapUvs), std::move(weights), std::move(subMeshes)});
        model->_meshes.push_back(mesh);
        model->_materials.push_back(std::move(materials));
    }

    for (const auto& n : gltf.nodes) {
        Node node;
        node.name = n.name;
        node.mesh = n.mesh;
        node.skin = n.skin;
        node.children = n.children;
        // A node gives its place either as a matrix or as separate translation, rotation and
        // scale; what is left out keeps the node's default.
        if (n.matrix.size() == 16) {
            glm::mat4 m;
            // glTF lists matrices column by column, as glm stores them: entry 12 goes to m[3][0],
            // the x of the translation.
            for (int i = 0; i < 16; ++i)
                m[i / 4][i % 4] = float(n.matrix[size_t(i)]);
            // The matrix is mirrored whole before it is taken apart, so position, scale and
            // rotation all come out in the engine's frame.
            m = Mirror(m);
            node.position = glm::vec3(m[3]);
            // The length of each column is the scale along that axis. Dividing it out leaves the
            // unit columns that quat_cast needs.
            node.scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                          glm::length(glm::vec3(m[2]))};
            glm::mat3 r(glm::vec3(m[0]) / node.scale.x, glm::vec3(m[1]) / node.scale.y,
                        glm::vec3(m[2]) / node.scale.z);
            node.rotation = glm::quat_cast(r);
        } else {
            if (n.translation.size() == 3)
                node.position = Mirror(glm::vec3(n.translation[0], n.translation[1], n.translation[2]));
            // glTF stores x, y, z, w, but the glm constructor takes w first, hence entry 3 in
            // front.
            if (n.rotation.size() == 4)
                node.rotation = Mirror(glm::quat(float(n.rotation[3]), float(n.rotation[0]),
                                                 float(n.rotation[1]), float(n.rotation[2])));
            // Scale needs no mirroring, because the two sign changes cancel on the diagonal.
            if (n.scale.size() == 3)
                node.scale = glm::vec3(n.scale[0], n.scale[1], n.scale[2]);
        }
        // Checked here because the child numbers later index the parent list directly.
        for (int child : node.children)
            if (child < 0 || size_t(child) >= gltf.nodes.size())
                reader.Fail("a node names a child that does not exist");
        // Only the upper end is tested, since a negative number means that the node has no mesh or
        // no skin.
        if (node.mesh >= int(gltf.meshes.size()) || node.skin >= int(gltf.skins.size()))
            reader.Fail(Format("node \"{0}\" names a mesh or skin that does not exist", n.name));
        model->_nodes.push_back(std::move(node));
    }

    constexpr size_t MaxJoints = SkinnedMeshRenderer::MaxJoints;
    for (const auto& s : gltf.skins) {
        Skin skin;
        skin.name = s.name;
        skin.joints = s.joints;
        // Refused at load, because the skinning program could not draw the joints beyond its
        // limit.
        if (skin.joints.size() > MaxJoints)
            reader.Fail(Format("skin \"{0}\" has {1} joints; at most {2} are drawn", s.name,
                               skin.joints.size(), MaxJoints));
        for (int j : skin.joints)
            if (j < 0 || size_t(j) >= gltf.nodes.size())
                reader.Fail(Format("skin \"{0}\" names a joint that does not exist", s.name));
        // Without matrices each joint gets the identity, glTF's rule for a skin that leaves them
        // out. Either way there is one matrix a joint, in the order of the joint list, which
        // JointMatrices pairs with the bones.
        if (s.inverseBindMatrices >= 0) {
            auto f = reader.Floats(s.inverseBindMatrices, 16);
            if (f.size() != skin.joints.size() * 16)
                reader.Fail(Format("skin \"{0}\" has the wrong number of bind matrices", s.name));
            for (size_t i = 0; i < skin.joints.size(); ++i) {
                glm::mat4 m;
                for (int k = 0; k < 16; ++k)
                    m[k / 4][k % 4] = f[i * 16 + size_t(k)];
                // The bind matrices need the same mirroring as the vertices and nodes, or the
                // product of joint and bind pose would no longer cancel at rest.
                skin.inverseBindMatrices.push_back(Mirror(m));
            }
        } else {
            skin.inverseBindMatrices.assign(skin.joints.size(), glm::mat4(1));
        }
        model->_skins.push_back(std::move(skin));
    }
    // A skinned mesh carries the bind poses of the first skin that uses it.
    for (const auto& node : model->_nodes)
        if (node.mesh >= 0 && node.skin >= 0 && model->_meshes[size_t(node.mesh)]->BindPoses().empty())
            model->_meshes[size_t(node.mesh)]->SetBindPoses(
                model->_skins[size_t(node.skin)].inverseBindMatrices);

    // A mesh's copy with fewer segments, drawn when the mesh is small on screen.
    for (size_t i = 0; i < gltf.meshes.size(); ++i) {
        const auto& extras = gltf.meshes[i].extras;
        if (!extras.IsObject() || !extras.Has("coarse"))
            continue;
        const auto& value = extras.Get("coarse");
        // A value that is not a whole number becomes -1, which the next test refuses together with
        // numbers out of range and a mesh that names itself.
        int copy = value.IsInt() ? value.GetNumberAsInt() : -1;
        if (copy < 0 || size_t(copy) >= model->_meshes.size() || size_t(copy) == i)
            reader.Fail(
                Format("mesh \"{0}\" names a coarse copy that is not another mesh", gltf.meshes[i].name));
        const auto& coarse = model->_meshes[size_t(copy)];
        // A copy that no skin uses has no bind poses of its own. It takes those of the full mesh,
        // so the same joints can bend it.
        if (coarse->BindPoses().empty())
            coarse->SetBindPoses(model->_meshes[i]->BindPoses());
        // SetCoarseCopy notes the mesh's present revision, and CoarseCopy returns null once that
        // changes. The mesh's own bind poses therefore have to be set before this point.
        model->_meshes[i]->SetCoarseCopy(coarse);
    }

    // The document lists only children, so the way up is worked out here; -1 marks a node without
    // a parent. NodePath climbs this list.
    model->_parents.assign(model->_nodes.size(), -1);
    for (size_t i = 0; i < model->_nodes.size(); ++i)
        for (int child : model->_nodes[i].children)
            model->_parents[size_t(child)] = int(i);
    for (const auto& a : gltf.animations)
        model->_animations.push_back(reader.ReadAnimation(a));

    // A document without a default scene uses its first one.
    int scene = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
    if (size_t(scene) < gltf.scenes.size())
        model->_roots = gltf.scenes[size_t(scene)].nodes;
    else
        for (size_t i = 0; i < model->_nodes.size(); ++i)
            model->_roots.push_back(int(i));
    // A scene's node numbers come straight from the document, so they are checked before anyone
    // follows them.
    for (int root : model->_roots)
        if (root < 0 || size_t(root) >= model->_nodes.size())
            reader.Fail("the scene names a node that does not exist");
    return model;
}

// Compares names in the order of the document, so the first of two namesakes is found. The pointer
// leads into the model's own list and is good only while the model lives; null means that no clip
// has the name.
const Model::Animation* Model::FindAnimation(std::string_view name) const {
    for (const auto& animation : _animations)
        if (animation.name == name)
            return &animation;
    return nullptr;
}

// Climbs from the node to its root and puts each name in front of the path so far: "Hand" becomes
// "Arm/Hand", then "Body/Arm/Hand". A node without a name appears as "Node", and a number outside
// the list gives an empty path.
std::string Model::NodePath(int node) const {
    std::string path;
    size_t steps = 0; // a malformed tree with a cycle ends after every node was named once
    for (int at = node; at >= 0 && size_t(at) < _nodes.size() && steps++ < _nodes.size();
         at = _parents[size_t(at)]) {
        std::string name = _nodes[size_t(at)].name.empty() ? "Node" : _nodes[size_t(at)].name;
        path = path.empty() ? name : name + "/" + path;
    }
    return path;
}

// The first mesh of that name, shared with the model rather than copied, so an edit shows wherever
// it is used; null when there is none.
Ref<Mesh> Model::FindMesh(std::string_view name) const {
    for (const auto& mesh : _meshes)
        if (mesh->Name() == name)
            return mesh;
    return nullptr;
}

} // namespace Engine
