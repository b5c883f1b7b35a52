/*
 * Owns GL buffer objects and vertex arrays, making each name on its first upload or bind and
 * deleting it with its owner. Without an available device the GL work is skipped, so the objects
 * can be made, moved and destroyed then too. Order matters when a layout is set up: bind the
 * array, upload or bind the vertex buffer, then set the attributes, because GL records in the
 * bound array whichever vertex buffer is bound at that moment.
 */
#include "engine/render/GpuBuffer.h"

#include "engine/render/GraphicsDevice.h"

#include <epoxy/gl.h>

#include <utility>

namespace Engine {

namespace {
GLenum Target(GpuBuffer::Kind kind) {
    return kind == GpuBuffer::Kind::Vertex ? GL_ARRAY_BUFFER : GL_ELEMENT_ARRAY_BUFFER;
}
} // namespace

// The source is left with handle 0, so its destructor deletes nothing and the name has one owner.
GpuBuffer::GpuBuffer(GpuBuffer&& other) noexcept
    : _kind(other._kind), _handle(std::exchange(other._handle, 0)), _size(std::exchange(other._size, 0)),
      _capacity(std::exchange(other._capacity, 0)) {}

GpuBuffer& GpuBuffer::operator=(GpuBuffer&& other) noexcept {
    if (this != &other) {
        Free();
        _kind = other._kind;
        _handle = std::exchange(other._handle, 0);
        _size = std::exchange(other._size, 0);
        _capacity = std::exchange(other._capacity, 0);
    }
    return *this;
}

GpuBuffer::~GpuBuffer() { Free(); }

void GpuBuffer::Free() {
    if (_handle && GraphicsDevice::IsAvailable())
        glDeleteBuffers(1, &_handle);
    _handle = 0;
    _size = _capacity = 0;
}

void GpuBuffer::Upload(const void* data, size_t bytes, bool dynamic) {
    if (!GraphicsDevice::IsAvailable())
        return;
    if (!_handle) {
        glGenBuffers(1, &_handle);
        GraphicsDevice::CountBufferMade();
    }
    // An index buffer bound here also attaches to whichever vertex array is bound, so that array
    // must be the intended one.
    glBindBuffer(Target(_kind), _handle);
    // A dynamic upload of 1000 bytes reserves 1500: 1400 bytes then fit, while 1600 reserve 2400.
    // A static upload always reallocates to its exact size.
    if (bytes > _capacity || !dynamic) {
        // Growing by half again keeps a batch that creeps up from reallocating every frame.
        size_t capacity = dynamic ? bytes + bytes / 2 : bytes;
        glBufferData(Target(_kind), GLsizeiptr(capacity), nullptr,
                     dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        _capacity = capacity;
    }
    if (bytes)
        glBufferSubData(Target(_kind), 0, GLsizeiptr(bytes), data);
    _size = bytes;
}

void GpuBuffer::Bind() const {
    if (GraphicsDevice::IsAvailable())
        glBindBuffer(Target(_kind), _handle);
}

VertexArray::~VertexArray() {
    if (_handle && GraphicsDevice::IsAvailable())
        glDeleteVertexArrays(1, &_handle);
}

void VertexArray::Bind() {
    if (!GraphicsDevice::IsAvailable())
        return;
    if (!_handle)
        glGenVertexArrays(1, &_handle);
    glBindVertexArray(_handle);
}

void VertexArray::Unbind() {
    if (GraphicsDevice::IsAvailable())
        glBindVertexArray(0);
}

void VertexArray::Attribute(VertexSlot slot, int components, size_t stride, size_t offset,
                            bool normalizedBytes, int divisor) {
    if (!GraphicsDevice::IsAvailable())
        return;
    GLuint index = GLuint(slot);
    glEnableVertexAttribArray(index);
    // With a vertex buffer bound, GL reads this pointer as a byte offset into it.
    const void* pointer = reinterpret_cast<const void*>(offset);
    if (normalizedBytes)
        glVertexAttribPointer(index, components, GL_UNSIGNED_BYTE, GL_TRUE, GLsizei(stride), pointer);
    else
        glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, GLsizei(stride), pointer);
    glVertexAttribDivisor(index, GLuint(divisor));
}

void VertexArray::Constant(VertexSlot slot, float x, float y, float z, float w) {
    if (GraphicsDevice::IsAvailable())
        glVertexAttrib4f(GLuint(slot), x, y, z, w);
}

// A matrix takes four slots of 16 bytes each: from slot 7 and offset 0, slots 7 to 10 read at 0,
// 16, 32 and 48. Divisor 1 advances them once per instance.
void VertexArray::MatrixAttribute(VertexSlot firstSlot, size_t stride, size_t offset) {
    for (int column = 0; column < 4; ++column)
        Attribute(VertexSlot(uint32_t(firstSlot) + column), 4, stride, offset + column * 16, false, 1);
}

} // namespace Engine
