#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderState.h"
#include "engine/render/ShaderProperty.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ShaderProgram;

/// Draw order buckets: lower draws first. Opaque geometry front to back, then transparent
/// geometry back to front.
namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
} // namespace RenderQueue

/// One way of drawing: GLSL ES 3.00 bodies (after the shared preludes) and fixed state.
struct ShaderPass {
    std::string name;
    std::string vertexSource;
    std::string fragmentSource;
    RenderState state;
};

/// Program variants the renderer asks for. All but the first two leave out of a program what the
/// draw does not use, or what changes none of its pixels; a pass whose sources never test their
/// define ignores them, so it compiles no copy for them.
enum ShaderVariant : uint32_t {
    VariantNone = 0,
    VariantInstanced = 1,
    VariantSkinned = 2,
    /// The view is lit by point lights (WF_POINT_LIGHTS).
    VariantPointLights = 4,
    /// The object has a baked lightmap (WF_LIGHTMAP).
    VariantLightmap = 8,
    /// The material's main picture is the plain white one (WF_UNTEXTURED).
    VariantUntextured = 16,
    /// The material's toon rim has the usual fourth power (WF_RIM_FOURTH_POWER): two squarings
    /// a pixel in place of a logarithm and an exponential.
    VariantRimFourthPower = 32,
    /// The material clips to a rectangle in the program (WF_CLIP_RECT, "_UseClipRect" set).
    VariantClipRect = 64,
    /// The material turns its picture towards grey (WF_GREYSCALE, "_Greyscale" not zero).
    VariantGreyscale = 128,
    /// The pass blends straight alpha and writes neither depth nor stencil, so a pixel with no
    /// cover changes nothing it draws over, and one with almost none at most a level of its
    /// colour (WF_CLEAR_CHANGES_NOTHING): a software rasteriser shades a program that may
    /// discard a pixel as dearly as one that tests a clip.
    VariantClearChangesNothing = 256,
};

/// A named drawing recipe: passes, tags (such as "RenderType" for replacement drawing),
/// a render queue and the defaults of its properties. Programs compile on first use.
class Shader : public Object {
public:
    Shader(std::string name, std::vector<ShaderPass> passes,
           std::vector<ShaderPropertyDefault> properties = {}, std::map<std::string, std::string> tags = {},
           int renderQueue = RenderQueue::Geometry);
    ~Shader() override;

    const std::string& Name() const { return _name; }
    int PassCount() const { return int(_passes.size()); }
    const ShaderPass& Pass(int index) const { return _passes.at(size_t(index)); }
    /// The value of a tag, or empty.
    std::string Tag(std::string_view name) const;
    int DefaultRenderQueue() const { return _renderQueue; }
    const ShaderPropertyDefault* FindDefault(PropertyId id) const;

    /// The program of a pass for a variant and the material's keywords; compiled and kept.
    const ShaderProgram& Program(int pass, uint32_t variant, const std::vector<std::string>& keywords);

    std::string ToString() const override { return _name; }

    /// Registered shaders by name; the built-in ones register on first look-up.
    /// Throws InvalidArgumentError for an unknown name.
    static Ref<Shader> Find(std::string_view name);
    /// Null for an unknown name.
    static Ref<Shader> TryFind(std::string_view name);
    static void Register(const Ref<Shader>& shader);

    /// Variants every draw takes on from the view being drawn (the view's point lights).
    static void SetViewVariant(uint32_t variant);
    static uint32_t ViewVariant();

    /// Values every material sees where it sets nothing itself.
    static void SetGlobal(std::string_view name, PropertyValue value);
    static void SetGlobal(PropertyId id, PropertyValue value);
    static const PropertyValue* FindGlobal(PropertyId id);

    /// Keywords switched for everything drawn (an area's way of lighting). Each is a global
    /// float of its own name, 1 while on and 0 while off, that shaders read as a uniform, so
    /// switching one compiles nothing.
    static void EnableGlobalKeyword(std::string_view keyword);
    static void DisableGlobalKeyword(std::string_view keyword);
    static bool IsGlobalKeywordEnabled(std::string_view keyword);

private:
    struct Compiled;

    std::string _name;
    std::vector<ShaderPass> _passes;
    std::vector<ShaderPropertyDefault> _properties;
    std::vector<PropertyId> _propertyIds;
    std::map<std::string, std::string> _tags;
    int _renderQueue;
    std::vector<std::unique_ptr<Compiled>> _compiled;
    /// For each pass, the variants its sources respond to.
    std::vector<uint32_t> _variantsUsed;
};

} // namespace Engine
