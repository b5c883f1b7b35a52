#pragma once

namespace Engine {

/// Ken Perlin's improved gradient noise in two dimensions, scaled to about 0..1 (0.5 on every
/// whole-number point). The same input always gives the same value.
float PerlinNoise(float x, float y);

} // namespace Engine
