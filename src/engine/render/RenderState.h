#pragma once

#include <cstdint>

namespace Engine {

enum class BlendMode : uint8_t {
    Off,
    Alpha,         ///< straight alpha: src * a + dst * (1 - a)
    Premultiplied, ///< src + dst * (1 - a)
    Additive,      ///< src * a + dst
    Multiply,      ///< src * dst
};

enum class CompareFunction : uint8_t {
    Never,
    Less,
    Equal,
    LessEqual,
    Greater,
    NotEqual,
    GreaterEqual,
    Always
};

enum class CullMode : uint8_t { Off, Front, Back };

enum class StencilOp : uint8_t { Keep, Zero, Replace, IncrementSaturate, DecrementSaturate, Invert };

/// Stencil test and write; masks (sprite masks, canvas masks) nest through the reference value.
struct StencilState {
    bool enabled = false;
    uint8_t reference = 0;
    uint8_t readMask = 0xFF;
    uint8_t writeMask = 0xFF;
    CompareFunction compare = CompareFunction::Always;
    StencilOp pass = StencilOp::Keep;
    StencilOp fail = StencilOp::Keep;
    StencilOp depthFail = StencilOp::Keep;

    bool operator==(const StencilState&) const = default;
};

/// The fixed-function state one shader pass draws with.
struct RenderState {
    BlendMode blend = BlendMode::Off;
    bool depthWrite = true;
    CompareFunction depthTest = CompareFunction::LessEqual;
    CullMode cull = CullMode::Back;
    /// Bits 1, 2, 4, 8 for red, green, blue, alpha.
    uint8_t colorMask = 0xF;
    float offsetFactor = 0, offsetUnits = 0;
    StencilState stencil;

    bool operator==(const RenderState&) const = default;
};

enum class PrimitiveType : uint8_t { Triangles, Lines, LineStrip, Points };

} // namespace Engine
