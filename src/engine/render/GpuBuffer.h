#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

/// Fixed attribute slots shared by every shader, so any mesh fits any program.
enum class VertexSlot : uint32_t {
    Position = 0,
    Normal = 1,
    Color = 2,
    TexCoord0 = 3,
    TexCoord1 = 4,
    Joints = 5,
    Weights = 6,
    InstanceMatrix = 7, ///< four slots, 7 to 10
    InstanceColor = 11,
};

/// One GL buffer object (vertices or indices), grown as needed; move-only.
class GpuBuffer {
public:
    enum class Kind : uint8_t { Vertex, Index };

    explicit GpuBuffer(Kind kind) : _kind(kind) {}
    GpuBuffer(const GpuBuffer&) = delete;
    GpuBuffer& operator=(const GpuBuffer&) = delete;
    GpuBuffer(GpuBuffer&& other) noexcept;
    GpuBuffer& operator=(GpuBuffer&& other) noexcept;
    ~GpuBuffer();

    /// Replaces the contents. `dynamic` hints that it is rewritten every frame.
    void Upload(const void* data, size_t bytes, bool dynamic = false);
    void Bind() const;
    size_t Size() const { return _size; }
    uint32_t Handle() const { return _handle; }

private:
    void Free();

    Kind _kind;
    uint32_t _handle = 0;
    size_t _size = 0;
    size_t _capacity = 0;
};

/// A vertex array object: remembers which buffers feed which slots.
class VertexArray {
public:
    VertexArray() = default;
    VertexArray(const VertexArray&) = delete;
    VertexArray& operator=(const VertexArray&) = delete;
    ~VertexArray();

    void Bind();
    static void Unbind();

    /// With the array bound: feeds `slot` from the bound vertex buffer. Components are floats,
    /// or normalised bytes when `normalizedBytes`; `integer` keeps unsigned bytes as integers.
    static void Attribute(VertexSlot slot, int components, size_t stride, size_t offset,
                          bool normalizedBytes = false, int divisor = 0);
    /// The value a slot reads while no buffer feeds it.
    static void Constant(VertexSlot slot, float x, float y, float z, float w);
    /// Feeds four slots from a column-major mat4 per instance.
    static void MatrixAttribute(VertexSlot firstSlot, size_t stride, size_t offset);

private:
    uint32_t _handle = 0;
};

} // namespace Engine
