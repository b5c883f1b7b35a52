#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Color32.h"

namespace Engine {
class Mesh;
class Texture2D;
} // namespace Engine

namespace Engine::Testing {

/// Small vertex-coloured shapes for drawing tests: content comes from models in the app, but a
/// test needs a fixture it can reason about pixel by pixel.
Ref<Mesh> MakeSphere(float radius, int rings, int segments, const Color& top, const Color& bottom);
/// A flat square on y = 0, facing up.
Ref<Mesh> MakeGround(float size, const Color& color);
/// A round picture: a filled disc with a soft edge on a transparent square.
Ref<Texture2D> MakeDiscTexture(int size, const Color& color);
/// A 4 x 4 lightmap whose left half is in shade (no sun, half the sky light) and whose right
/// half is fully lit.
Ref<Texture2D> HalfShadedLightmap();

} // namespace Engine::Testing
