#include "engine/render/BuiltinShaders.h"
#include "engine/render/SubMeshFolding.h"

#include "engine/render/Color32.h"
#include "engine/render/Shader.h"

namespace Engine {

namespace {

// Vertex stage of the unlit meshes: world position, normal, colour and uv.
constexpr const char* MeshVertex = R"(
uniform vec4 _MainTex_ST;
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec4 v_Color;
out vec2 v_UV;
void main() {
    vec4 world = WfWorldPosition();
    v_WorldPos = world.xyz;
    v_Normal = WfWorldNormal();
    v_Color = wf_Color * WfInstanceColor();
    v_UV = wf_TexCoord0 * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = wf_MatrixVP * world;
}
)";

// Soft toon light: the sun's term goes through a smooth step instead of a hard band, the
// shadowed side takes a warm tint rather than grey, and a rim brightens silhouettes. Ambient
// colours act as multipliers of the shadow tint, so white ambient leaves the tint as it is.
// A baked lightmap, where the object has one, multiplies the sun's term by its alpha (the sun
// that reached the surface: cast shadows fall into the shadow tint) and the light by its
// colour (the sky light that got in). The lightmap, the point lights and the picture are
// compiled in only for the draws that have them (WF_LIGHTMAP, WF_POINT_LIGHTS, WF_UNTEXTURED
// leaves the picture out): a software rasteriser works through every branch for every pixel,
// whether any pixel takes it or not. A material whose rim has the usual fourth power draws with
// WF_RIM_FOURTH_POWER (the material's rim power is 4, see Material::SetPass): two squarings in place of a
// general power.
//
// What depends only on the normal is worked out a vertex: the tint, the sun's angle and the
// shadow tint under the sky's and ground's light, for the front and the back of a face, since
// a two-sided face shows its back lit as if it faced the other way; a pass that culls back faces
// (WF_CULL_BACK) shows only fronts, and leaves the back out. Only the smooth step of the sun's
// angle, the clouds, the rim's power and the mix are left to each pixel; the rim's way to the
// eye stays exact: the way to the eye is affine in the world position, so it is worked out a
// vertex and interpolates exactly, and is only made unit length at the pixel.
constexpr const char* ToonVertex = R"(
uniform vec4 _MainTex_ST;
uniform vec4 wf_LightmapST;
uniform mat4 _CloudCameraView;
uniform mat4 _CloudCameraProjection;
uniform float _CloudSpeed;
uniform vec4 _CloudMovementDirection;
uniform vec4 _Color;
uniform vec4 _ColorRecolor;
uniform vec4 _ShadowColor;
uniform vec3 wf_LightDirection;
uniform vec4 wf_AmbientSky;
uniform vec4 wf_AmbientEquator;
uniform vec4 wf_AmbientGround;
uniform float LIGHT_PROBES_ON;
uniform float _LightProbeInfluence;
out vec3 v_ToEye;
out vec4 v_Normal;
out vec4 v_Tint;
out vec3 v_ShadowFront;
#ifndef WF_CULL_BACK
out vec3 v_ShadowBack;
#endif
out vec2 v_UV;
out vec2 v_LightmapUV;
out vec2 v_CloudUV;
vec3 Ambient(vec3 n) {
    float up = n.y;
    return up >= 0.0 ? mix(wf_AmbientEquator.rgb, wf_AmbientSky.rgb, up)
                     : mix(wf_AmbientEquator.rgb, wf_AmbientGround.rgb, -up);
}
void main() {
    vec4 world = WfWorldPosition();
    vec3 n = WfWorldNormal();
    v_ToEye = wf_CameraPosition - world.xyz;
    v_Normal = vec4(n, dot(n, -wf_LightDirection));
    // A recolour (alpha above 0) replaces the authored colour of a colour slot.
    vec4 color = wf_Color * WfInstanceColor();
    v_Tint = _ColorRecolor.a > 0.0 ? vec4(_ColorRecolor.rgb, _Color.a * color.a) : _Color * color;
    // In an area lit by its probes, a material's probe influence says how much of the area's
    // light reaches it: at 0 its own shadow tint alone shades it.
    float probes = LIGHT_PROBES_ON > 0.5 ? _LightProbeInfluence : 1.0;
    v_ShadowFront = _ShadowColor.rgb * mix(vec3(1.0), Ambient(n), probes);
#ifndef WF_CULL_BACK
    v_ShadowBack = _ShadowColor.rgb * mix(vec3(1.0), Ambient(-n), probes);
#endif
    v_UV = wf_TexCoord0 * _MainTex_ST.xy + _MainTex_ST.zw;
    v_LightmapUV = wf_TexCoord1 * wf_LightmapST.xy + wf_LightmapST.zw;
    // Where the cloud picture lies over this point: the cloud camera's x and y, undivided, are
    // affine in the world position, so they interpolate exactly and need no work per pixel. The
    // point goes through one matrix and then the other: multiplying the matrices first would
    // be a product of two matrices for every vertex.
    vec4 cloudClip = _CloudCameraProjection * (_CloudCameraView * world);
    v_CloudUV = cloudClip.xy * 0.5 + 0.5 + _CloudMovementDirection.xy * (_CloudSpeed * 0.05 * wf_Time.y);
    gl_Position = wf_MatrixVP * world;
}
)";

constexpr const char* ToonFragment = R"(
in vec3 v_ToEye;
in vec4 v_Normal;
in vec4 v_Tint;
in vec3 v_ShadowFront;
#ifndef WF_CULL_BACK
in vec3 v_ShadowBack;
#endif
in vec2 v_UV;
in vec2 v_LightmapUV;
in vec2 v_CloudUV;
uniform sampler2D _MainTex;
uniform sampler2D wf_Lightmap;
uniform float _RampThreshold;
uniform float _RampSoftness;
uniform vec4 _RimColor;
uniform float _RimPower;
uniform vec4 _EmissionColor;
uniform float _CloudsEnabled;
uniform float _CloudStrength;
uniform sampler2D _CloudTex;
void main() {
#ifdef WF_UNTEXTURED
    vec4 albedo = v_Tint;
#else
    vec4 albedo = texture(_MainTex, v_UV) * v_Tint;
#endif
#ifdef WF_CULL_BACK
    const float side = 1.0;
    vec3 shadow = v_ShadowFront;
#else
    float side = gl_FrontFacing ? 1.0 : -1.0;
    vec3 shadow = gl_FrontFacing ? v_ShadowFront : v_ShadowBack;
#endif
    float ramp = smoothstep(_RampThreshold - _RampSoftness, _RampThreshold + _RampSoftness, v_Normal.w * side);
#ifdef WF_LIGHTMAP
    vec4 baked = texture(wf_Lightmap, v_LightmapUV);
    ramp *= baked.a;
#endif
    // Cloud shadows: the cloud picture, seen from a camera above the scene, drifts over the
    // ground and takes away some of the sun where it lies.
    if (_CloudsEnabled > 0.5)
        ramp *= 1.0 - 0.6 * _CloudStrength * texture(_CloudTex, fract(v_CloudUV)).r;
    // Lit side: the sun's colour; shaded side: the shadow tint under the sky's and ground's light.
    vec3 light = mix(shadow, wf_LightColor.rgb * wf_LightColor.a, ramp);
#ifdef WF_LIGHTMAP
    light *= baked.rgb;
#endif
    vec3 toEye = v_ToEye;
#ifdef WF_POINT_LIGHTS
    vec3 worldPos = wf_CameraPosition - toEye;
    vec3 n = normalize(v_Normal.xyz) * side;
    for (int i = 0; i < 4; ++i) {
        vec4 p = wf_PointLightPositions[i];
        if (p.w <= 0.0) continue;
        vec3 d = p.xyz - worldPos;
        float fall = clamp(1.0 - length(d) / p.w, 0.0, 1.0);
        float lit = smoothstep(0.0, 0.3, dot(n, normalize(d)));
        light += wf_PointLightColors[i].rgb * wf_PointLightColors[i].a * fall * fall * lit;
    }
#endif
    float facing = dot(v_Normal.xyz, toEye) * inversesqrt(max(dot(toEye, toEye), 1e-8)) * side;
    float edge = 1.0 - clamp(facing, 0.0, 1.0);
#ifdef WF_RIM_FOURTH_POWER
    edge *= edge;
    float rim = edge * edge * (0.35 + 0.65 * ramp);
#else
    float rim = pow(edge, _RimPower) * (0.35 + 0.65 * ramp);
#endif
    vec3 color = albedo.rgb * light + _RimColor.rgb * _RimColor.a * rim + _EmissionColor.rgb;
    wf_FragColor = vec4(color, albedo.a);
}
)";

constexpr const char* OutlineVertex = R"(
uniform float _OutlineWidth;
void main() {
    vec4 world = WfWorldPosition();
    vec3 n = WfWorldNormal();
    // Pushed out along the normal by a width that stays even on screen at any distance.
    float distance = length(wf_CameraPosition - world.xyz);
    float width = _OutlineWidth * (0.5 + 0.1 * distance);
    world.xyz += n * width;
    // Then set back along its own line of sight, which leaves it where it is on screen: the
    // shell still shows round the model, where nothing of it lies just behind, but no longer
    // over its own skin, where the shells of small parts standing off it (a fringe, a brow,
    // an ear, the eyes seen from the side) would show as dark smudges.
    vec3 away = world.xyz - wf_CameraPosition;
    world.xyz += away / max(length(away), 0.0001) * width * 3.0;
    gl_Position = wf_MatrixVP * world;
}
)";

constexpr const char* OutlineFragment = R"(
uniform vec4 _OutlineColor;
void main() { wf_FragColor = _OutlineColor; }
)";

constexpr const char* UnlitFragment = R"(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec4 v_Color;
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() { wf_FragColor = texture(_MainTex, v_UV) * _Color * v_Color; }
)";

// A leaf of a book that turns over: one picture on its front ("_MainTex") and another on its
// back ("_BackTex"), each with its own scale and offset. The back is seen from the other side,
// so its picture is mirrored about the spine, which lies on the picture's vertical centre line:
// the strip of the picture right of that line that "_BackTex_ST" names is shown as the strip
// left of it. A face that stands up from the book is a little darker, as a page in the light of
// the reader's lamp is.
constexpr const char* PageCurlVertex = R"(
uniform vec4 _MainTex_ST;
uniform vec4 _BackTex_ST;
out vec2 v_Front;
out vec2 v_Back;
out vec3 v_ViewNormal;
out vec4 v_Color;
void main() {
    vec4 world = WfWorldPosition();
    v_Color = wf_Color * WfInstanceColor();
    v_Front = wf_TexCoord0 * _MainTex_ST.xy + _MainTex_ST.zw;
    vec2 back = wf_TexCoord0 * _BackTex_ST.xy + _BackTex_ST.zw;
    v_Back = vec2(1.0 - back.x, back.y);
    v_ViewNormal = mat3(wf_MatrixV) * WfWorldNormal();
    gl_Position = wf_MatrixVP * world;
}
)";

// The side whose normal faces the camera shows the front: a bent leaf's normals say which side
// is seen better than the winding, which a mirrored or skinned mesh may turn around. A page's
// picture is clear round its edges (the margin, the rounded corners, the gap at the spine): there
// the leaf leaves what lies under it, neither covering it with nothing nor hiding it by depth.
// Its pictures are captures, drawn over clear, whose colours are already multiplied by their
// cover: the leaf gives them out so, for blending that adds them as they are.
constexpr const char* PageCurlFragment = R"(
in vec2 v_Front;
in vec2 v_Back;
in vec3 v_ViewNormal;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform sampler2D _BackTex;
uniform vec4 _Color;
void main() {
    vec3 n = normalize(v_ViewNormal);
    bool front = n.z < 0.0;
    vec4 c = front ? texture(_MainTex, v_Front) : texture(_BackTex, v_Back);
    if (c.a * _Color.a * v_Color.a < 1.0 / 255.0)
        discard;
    float lit = mix(0.78, 1.0, abs(n.z));
    vec4 tint = _Color * v_Color;
    wf_FragColor = vec4(c.rgb * lit * tint.rgb * tint.a, c.a * tint.a);
}
)";

// Sprites, lines and canvas geometry: positions are already where they are drawn. With
// WF_SCROLLING_UV the picture is shifted by (_UMod, _VMod) of its size; a picture that repeats
// wraps round, so a band moves for ever.
constexpr const char* SpriteVertex = R"(
uniform vec4 _MainTex_ST;
#ifdef WF_SCROLLING_UV
uniform float _UMod;
uniform float _VMod;
#endif
out vec4 v_Color;
out vec2 v_UV;
out vec2 v_Local;
void main() {
    vec4 world = WfWorldPosition();
    v_Color = wf_Color * WfInstanceColor();
    v_UV = wf_TexCoord0 * _MainTex_ST.xy + _MainTex_ST.zw;
#ifdef WF_SCROLLING_UV
    v_UV += vec2(_UMod, _VMod);
#endif
    v_Local = world.xy;
    gl_Position = wf_MatrixVP * world;
}
)";

// A draw of the plain white picture (a backdrop, a table, a tint over the screen) takes the
// colour alone (WF_UNTEXTURED): the same pixels, where a software rasteriser filters a picture
// of one pixel as dearly as any other, over the whole screen. A pixel with no cover is discarded
// only where that keeps it from writing depth or stencil or from adding its colour; blended by
// its alpha and writing neither (WF_CLEAR_CHANGES_NOTHING) it leaves what lies beneath as it is,
// or within a level where it has almost no cover.
constexpr const char* SpriteFragment = R"(
in vec4 v_Color;
in vec2 v_UV;
in vec2 v_Local;
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() {
#ifdef WF_UNTEXTURED
    vec4 c = _Color * v_Color;
#else
    vec4 c = texture(_MainTex, v_UV) * _Color * v_Color;
#endif
#ifndef WF_CLEAR_CHANGES_NOTHING
    if (c.a <= 0.002) discard;
#endif
    wf_FragColor = c;
}
)";

// Writes only the stencil where the mask picture is opaque enough.
constexpr const char* MaskFragment = R"(
in vec4 v_Color;
in vec2 v_UV;
in vec2 v_Local;
uniform sampler2D _MainTex;
uniform float _Cutoff;
void main() {
    if (texture(_MainTex, v_UV).a * v_Color.a < _Cutoff) discard;
    wf_FragColor = vec4(1.0);
}
)";

// Canvas geometry, optionally clipped by a rectangle in canvas units (xMin, yMin, xMax, yMax).
// The clip (WF_CLIP_RECT) and the grey (WF_GREYSCALE) are compiled in only for the materials that
// ask for them, and a pixel with no cover is discarded as in SpriteFragment.
constexpr const char* UiFragment = R"(
in vec4 v_Color;
in vec2 v_UV;
in vec2 v_Local;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _ClipRect;
uniform float _UseClipRect;
uniform float _Greyscale;
void main() {
#ifdef WF_UNTEXTURED
    vec4 c = _Color * v_Color;
#else
    vec4 c = texture(_MainTex, v_UV) * _Color * v_Color;
#endif
#ifdef WF_PREMULTIPLIED
    float cover = _Color.a * v_Color.a;
#endif
#ifdef WF_CLIP_RECT
    if (_UseClipRect > 0.5) {
        vec2 inside = step(_ClipRect.xy, v_Local) * step(v_Local, _ClipRect.zw);
        c.a *= inside.x * inside.y;
#ifdef WF_PREMULTIPLIED
        cover *= inside.x * inside.y;
#endif
    }
#endif
#ifdef WF_GREYSCALE
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(c.rgb, vec3(grey), _Greyscale);
#endif
#ifndef WF_CLEAR_CHANGES_NOTHING
    if (c.a <= 0.002) discard;
#endif
#ifdef WF_PREMULTIPLIED
    // The picture's colours are already multiplied by its own cover; the tint's and the clip's
    // multiply them as they multiply its cover.
    c.rgb *= cover;
#endif
    wf_FragColor = c;
}
)";

constexpr const char* GreyscaleFragment = R"(
in vec4 v_Color;
in vec2 v_UV;
in vec2 v_Local;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Amount;
void main() {
    vec4 c = texture(_MainTex, v_UV) * v_Color;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(c.rgb, vec3(grey), _Amount) * _Color.rgb;
    c.a *= _Color.a;
    if (c.a <= 0.002) discard;
    wf_FragColor = c;
}
)";

constexpr const char* WaterVertex = R"(
uniform float _WaveHeight;
uniform float _WaveLength;
uniform float _WaveSpeed;
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec4 v_Color;
out vec2 v_UV;
void main() {
    vec4 world = WfWorldPosition();
    v_UV = wf_TexCoord0;
    float k = 6.2831853 / max(_WaveLength, 0.01);
    float t = wf_Time.y * _WaveSpeed;
    float w1 = sin(world.x * k + t), w2 = sin(world.z * k * 0.8 + t * 1.3);
    world.y += (w1 + w2) * 0.5 * _WaveHeight;
    vec3 slope = vec3(cos(world.x * k + t) * k, 0.0, cos(world.z * k * 0.8 + t * 1.3) * k * 0.8) * 0.5 * _WaveHeight;
    v_Normal = normalize(vec3(-slope.x, 1.0, -slope.z));
    v_WorldPos = world.xyz;
    v_Color = wf_Color * WfInstanceColor();
    gl_Position = wf_MatrixVP * world;
}
)";

constexpr const char* WaterFragment = R"(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec4 v_Color;
in vec2 v_UV;
uniform vec4 _ShallowColor;
uniform float _ShoreSoftness;
uniform vec4 _DeepColor;
uniform vec4 _FoamColor;
void main() {
    vec3 n = normalize(v_Normal);
    vec3 view = normalize(wf_CameraPosition - v_WorldPos);
    float facing = clamp(dot(n, view), 0.0, 1.0);
    vec4 c = mix(_DeepColor, _ShallowColor, facing);
    float ndl = smoothstep(-0.2, 0.6, dot(n, -wf_LightDirection));
    c.rgb *= mix(0.8, 1.0, ndl) * wf_LightColor.rgb;
    // Soft glints where the sun catches the wave tops.
    vec3 h = normalize(view - wf_LightDirection);
    float glint = smoothstep(0.97, 0.995, dot(n, h));
    c.rgb = mix(c.rgb, _FoamColor.rgb, glint * _FoamColor.a);
    // With _ShoreSoftness above 0 the water is a round pond across its uv square, its shore
    // fading into the ground; 0 keeps a full sheet for seas and rivers.
    float shore = _ShoreSoftness > 0.0 ? 1.0 - smoothstep(1.0 - _ShoreSoftness, 1.0, length(v_UV * 2.0 - 1.0)) : 1.0;
    c.rgb = mix(_ShallowColor.rgb * 1.1, c.rgb, smoothstep(0.0, 0.6, shore));
    wf_FragColor = vec4(c.rgb, c.a * v_Color.a * shore);
}
)";

// A full-screen triangle; the direction of each pixel picks the gradient colour.
// The sky lies on the far plane, behind everything, and is drawn after the opaque world where
// it is still bare. The way through a point of the screen is affine in the point, near plane to
// far plane, for a perspective view as for an orthographic one, so the corners' ways
// interpolate to each pixel's exactly.
constexpr const char* SkyVertex = R"(
uniform mat4 wf_MatrixInvVP;
out vec2 v_Ndc;
out vec3 v_Way;
void main() {
    v_Ndc = wf_Position.xy;
    vec4 nearPoint = wf_MatrixInvVP * vec4(wf_Position.xy, -1.0, 1.0);
    vec4 farPoint = wf_MatrixInvVP * vec4(wf_Position.xy, 1.0, 1.0);
    v_Way = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(wf_Position.xy, 1.0, 1.0);
}
)";

constexpr const char* SkyFragment = R"(
in vec2 v_Ndc;
in vec3 v_Way;
uniform float wf_Orthographic;
uniform vec4 _TopColor;
uniform vec4 _HorizonColor;
uniform vec4 _BottomColor;
uniform float _Exponent;
uniform vec4 _SunColor;
void main() {
    vec3 dir = normalize(v_Way);
    float h = wf_Orthographic > 0.5 ? v_Ndc.y * 0.5 + 0.25 : dir.y;
    // Above the horizon the gradient runs to the top colour, below it four times as fast to the
    // bottom colour: one power for whichever half the pixel is in, since a software rasteriser
    // works out both sides of a choice for every pixel.
    bool up = h >= 0.0;
    float along = pow(clamp(up ? h : -h * 4.0, 0.0, 1.0), up ? _Exponent : 0.6);
    vec3 c = mix(_HorizonColor.rgb, up ? _TopColor.rgb : _BottomColor.rgb, along);
    // The sun's glow, the 64th power of its angle by six squarings.
    float sun = clamp(dot(dir, -wf_LightDirection), 0.0, 1.0);
    sun *= sun;
    sun *= sun;
    sun *= sun;
    sun *= sun;
    sun *= sun;
    sun *= sun;
    c += _SunColor.rgb * _SunColor.a * sun * (1.0 - wf_Orthographic);
    wf_FragColor = vec4(c, 1.0);
}
)";

// A soft dark disc laid on the ground under a character; uv 0..1 across the disc.
constexpr const char* BlobFragment = R"(
in vec4 v_Color;
in vec2 v_UV;
in vec2 v_Local;
uniform vec4 _Color;
uniform float _Softness;
void main() {
    float r = length(v_UV * 2.0 - 1.0);
    float a = 1.0 - smoothstep(1.0 - _Softness, 1.0, r);
    a *= _Color.a * v_Color.a;
    if (a <= 0.002) discard;
    wf_FragColor = vec4(_Color.rgb * v_Color.rgb, a);
}
)";

constexpr const char* ColoredFragment = R"(
in vec4 v_Color;
in vec2 v_UV;
in vec2 v_Local;
uniform vec4 _Color;
void main() { wf_FragColor = v_Color * _Color; }
)";

// Screen-space anti-aliasing: blends across edges found from luminance contrast.
constexpr const char* FxaaFragment = R"(
in vec4 v_Color;
in vec2 v_UV;
in vec2 v_Local;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 px = _MainTex_TexelSize.xy;
    vec3 nw = texture(_MainTex, v_UV + vec2(-px.x, px.y)).rgb;
    vec3 ne = texture(_MainTex, v_UV + vec2(px.x, px.y)).rgb;
    vec3 sw = texture(_MainTex, v_UV + vec2(-px.x, -px.y)).rgb;
    vec3 se = texture(_MainTex, v_UV + vec2(px.x, -px.y)).rgb;
    vec4 m = texture(_MainTex, v_UV);
    float lNW = Luma(nw), lNE = Luma(ne), lSW = Luma(sw), lSE = Luma(se), lM = Luma(m.rgb);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * px;
    vec3 a = 0.5 * (texture(_MainTex, v_UV + dir * (1.0 / 3.0 - 0.5)).rgb +
                    texture(_MainTex, v_UV + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(_MainTex, v_UV - dir * 0.5).rgb + texture(_MainTex, v_UV + dir * 0.5).rgb);
    float lB = Luma(b);
    wf_FragColor = vec4((lB < lMin || lB > lMax) ? a : b, m.a);
}
)";

// A dark veil over the screen with clear holes where the mask texture is bright: the spots of
// a tutorial are drawn into the mask, and their soft edges fade the veil. The veil is laid over
// the whole picture the mask was drawn for, so its uv is the mask's.
constexpr const char* VeilFragment = R"(
in vec4 v_Color;
in vec2 v_UV;
in vec2 v_Local;
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() {
    float hole = clamp(texture(_MainTex, v_UV).a * 1.6, 0.0, 1.0);
    float a = _Color.a * v_Color.a * (1.0 - hole);
    if (a <= 0.002) discard;
    wf_FragColor = vec4(_Color.rgb, a);
}
)";

constexpr const char* BlitFragment = R"(
in vec4 v_Color;
in vec2 v_UV;
in vec2 v_Local;
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() { wf_FragColor = texture(_MainTex, v_UV) * _Color; }
)";

/// The open part of an iris: a disc filling its quad, opaque inside and fading over its rim, so
/// the closing circle has a soft edge at any size.
constexpr const char* IrisHighlightFragment = R"(
in vec4 v_Color;
in vec2 v_UV;
in vec2 v_Local;
uniform vec4 _Color;
uniform float _Softness;
void main() {
    float d = length(v_UV - vec2(0.5)) * 2.0;
    float open = 1.0 - smoothstep(1.0 - _Softness, 1.0, d);
    if (open <= 0.0) discard;
    wf_FragColor = vec4(_Color.rgb, open);
}
)";

/// Lays an iris over the picture: the veil colour wherever the overlay is not open.
constexpr const char* IrisOverlayFragment = R"(
in vec4 v_Color;
in vec2 v_UV;
in vec2 v_Local;
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() {
    float open = texture(_MainTex, v_UV).a;
    wf_FragColor = vec4(_Color.rgb, _Color.a * (1.0 - open));
}
)";

/// Washes a picture out to white, laid over it with its cover: "_WhiteValue" runs from 0 (the
/// picture as it is) to 10 (all white), evenly in between. It reads nothing of the picture, so a
/// camera with it as its effect draws no picture of its own for it.
constexpr const char* FadeToWhiteFragment = R"(
in vec4 v_Color;
in vec2 v_UV;
in vec2 v_Local;
uniform float _WhiteValue;
void main() {
    wf_FragColor = vec4(1.0, 1.0, 1.0, clamp(_WhiteValue / 10.0, 0.0, 1.0));
}
)";

/// Black outside the box "_BoxingCoords" (left, right, bottom, top, as fractions of the target)
/// and nothing inside it, so drawn over a composed frame it leaves only the picture in the box.
constexpr const char* BlackBorderFragment = R"(
in vec4 v_Color;
in vec2 v_UV;
in vec2 v_Local;
uniform vec4 _BoxingCoords;
void main() {
    vec2 p = v_Local;
    bool inside = p.x >= _BoxingCoords.x && p.x <= _BoxingCoords.y && p.y >= _BoxingCoords.z &&
                  p.y <= _BoxingCoords.w;
    if (inside) discard;
    wf_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
}
)";

PropertyValue Vec(const Color& c) { return c.ToVec4(); }

RenderState Opaque() { return {}; }

RenderState Blended(BlendMode blend = BlendMode::Alpha) {
    RenderState s;
    s.blend = blend;
    s.depthWrite = false;
    s.cull = CullMode::Off;
    return s;
}

RenderState Overlay() {
    RenderState s = Blended();
    s.depthTest = CompareFunction::Always;
    return s;
}

RenderState FullScreen() {
    RenderState s;
    s.depthWrite = false;
    s.depthTest = CompareFunction::Always;
    s.cull = CullMode::Off;
    return s;
}

std::vector<ShaderPropertyDefault> ToonProperties() {
    return {{"_Color", Vec(Color::White())},
            {"_MainTex", Ref<Texture>()},
            {"_MainTex_ST", glm::vec4(1, 1, 0, 0)},
            {"_ShadowColor", Vec(Color::Hex(0xC4B2D4))}, // lilac shade keeps shadows warm and soft
            {"_RampThreshold", 0.05f},
            {"_RampSoftness", 0.3f},
            {"_RimColor", Vec(Color(1.0f, 0.96f, 0.86f, 0.2f))},
            {"_RimPower", 4.0f},
            {"_EmissionColor", Vec(Color(0, 0, 0, 0))},
            {"_ColorRecolor", Vec(Color(0, 0, 0, 0))},
            {"_OutlineColor", Vec(Color::Hex(0x5A3E36))},
            {"_OutlineWidth", 0.035f},
            {"_CloudTex", Ref<Texture>(), "black"},
            {"_LightProbeInfluence", 1.0f}};
}

std::vector<ShaderPropertyDefault> SpriteProperties() {
    return {{"_Color", Vec(Color::White())},
            {"_MainTex", Ref<Texture>()},
            {"_MainTex_ST", glm::vec4(1, 1, 0, 0)}};
}

Ref<Shader> Make(std::string name, std::vector<ShaderPass> passes,
                 std::vector<ShaderPropertyDefault> properties, std::string renderType, int queue,
                 std::map<std::string, std::string> tags = {}) {
    tags["RenderType"] = std::move(renderType);
    return New<Shader>(std::move(name), std::move(passes), std::move(properties), std::move(tags), queue);
}

/// The toon passes tint by "_Color" times the vertex colour, or by a recolour in its place: a
/// tint the sub-mesh folding can move into the vertex colours (see SubMeshFolding).
const std::map<std::string, std::string> ToonTint{{SubMeshFolding::TintTag, SubMeshFolding::ToonTint}};

} // namespace

std::vector<Ref<Shader>> BuiltinShaders::Create() {
    std::vector<Ref<Shader>> all;
    RenderState outlineState;
    outlineState.cull = CullMode::Front;

    all.push_back(Make("Wrenfold/ToonLit", {{"Toon", ToonVertex, ToonFragment, Opaque()}}, ToonProperties(),
                       "Opaque", RenderQueue::Geometry, ToonTint));
    all.push_back(Make("Wrenfold/ToonLitOutline",
                       {{"Toon", ToonVertex, ToonFragment, Opaque()},
                        {"Outline", OutlineVertex, OutlineFragment, outlineState}},
                       ToonProperties(), "Opaque", RenderQueue::Geometry, ToonTint));
    all.push_back(Make("Wrenfold/Outline", {{"Outline", OutlineVertex, OutlineFragment, outlineState}},
                       ToonProperties(), "Opaque", RenderQueue::Geometry));
    all.push_back(Make("Wrenfold/Unlit", {{"", MeshVertex, UnlitFragment, Opaque()}}, SpriteProperties(),
                       "Opaque", RenderQueue::Geometry));
    RenderState transparentMesh = Blended();
    transparentMesh.cull = CullMode::Back;
    // Blended parts of models (the mouth drawn on a quad): toon-lit, drawn after the opaque ones.
    all.push_back(Make("Wrenfold/ToonLitTransparent", {{"Toon", ToonVertex, ToonFragment, transparentMesh}},
                       ToonProperties(), "Transparent", RenderQueue::Transparent));
    all.push_back(Make("Wrenfold/UnlitTransparent", {{"", MeshVertex, UnlitFragment, transparentMesh}},
                       SpriteProperties(), "Transparent", RenderQueue::Transparent));
    all.push_back(Make("Wrenfold/Sprite", {{"", SpriteVertex, SpriteFragment, Blended()}}, SpriteProperties(),
                       "Transparent", RenderQueue::Transparent));

    RenderState mask = Blended();
    mask.colorMask = 0;
    auto maskProperties = SpriteProperties();
    maskProperties.push_back({"_Cutoff", 0.2f});
    all.push_back(Make("Wrenfold/SpriteMask", {{"", SpriteVertex, MaskFragment, mask}}, maskProperties,
                       "Transparent", RenderQueue::Transparent));

    auto uiProperties = SpriteProperties();
    uiProperties.push_back({"_ClipRect", glm::vec4(-1e6f, -1e6f, 1e6f, 1e6f)});
    uiProperties.push_back({"_UseClipRect", 0.0f});
    uiProperties.push_back({"_Greyscale", 0.0f});
    all.push_back(Make("Wrenfold/UI", {{"", SpriteVertex, UiFragment, Overlay()}}, uiProperties,
                       "Transparent", RenderQueue::Transparent));
    // The same without blending, for a graphic that hides what lies under it (see
    // `Graphic::OpaqueMaterial`): the same pixels, written without reading those beneath.
    RenderState opaqueUi = Overlay();
    opaqueUi.blend = BlendMode::Off;
    all.push_back(Make("Wrenfold/UIOpaque", {{"", SpriteVertex, UiFragment, opaqueUi}}, uiProperties,
                       "Transparent", RenderQueue::Transparent));

    // The same for a picture drawn over clear, as a capture or a camera's picture is: its colours
    // are already multiplied by its cover, so they are added as they are, not multiplied again.
    // Blended so, where the picture is partly clear (a soft edge, a pixel that filtering mixes
    // with a clear one) it lets through what lies under it instead of darkening it.
    RenderState premultipliedUi = Overlay();
    premultipliedUi.blend = BlendMode::Premultiplied;
    all.push_back(
        Make("Wrenfold/UIPremultiplied",
             {{"", SpriteVertex, std::string("#define WF_PREMULTIPLIED\n") + UiFragment, premultipliedUi}},
             uiProperties, "Transparent", RenderQueue::Transparent));

    auto scrollingProperties = uiProperties;
    scrollingProperties.push_back({"_UMod", 0.0f});
    scrollingProperties.push_back({"_VMod", 0.0f});
    all.push_back(Make("Wrenfold/ScrollingUVs",
                       {{"", std::string("#define WF_SCROLLING_UV\n") + SpriteVertex, UiFragment, Overlay()}},
                       scrollingProperties, "Transparent", RenderQueue::Transparent));

    // Drawn after the blended pages it turns over, and blended over them as they are, so that the
    // clear parts of its pictures show the pages under it; testing and writing depth so that a
    // leaf rolled over itself shows its nearer part.
    RenderState leaf = Blended(BlendMode::Premultiplied);
    leaf.depthWrite = true;
    all.push_back(Make("Wrenfold/PageCurl", {{"", PageCurlVertex, PageCurlFragment, leaf}},
                       {{"_Color", Vec(Color::White())},
                        {"_MainTex", Ref<Texture>()},
                        {"_MainTex_ST", glm::vec4(1, 1, 0, 0)},
                        {"_BackTex", Ref<Texture>()},
                        {"_BackTex_ST", glm::vec4(1, 1, 0, 0)}},
                       "Transparent", RenderQueue::Transparent + 100));

    all.push_back(Make("Wrenfold/TutorialOverlay", {{"", SpriteVertex, VeilFragment, Overlay()}},
                       uiProperties, "Transparent", RenderQueue::Transparent));
    all.push_back(Make("Wrenfold/Additive",
                       {{"", SpriteVertex, SpriteFragment, Blended(BlendMode::Additive)}}, SpriteProperties(),
                       "Transparent", RenderQueue::Transparent));

    auto greyProperties = SpriteProperties();
    greyProperties.push_back({"_Amount", 1.0f});
    all.push_back(Make("Wrenfold/Greyscale", {{"", SpriteVertex, GreyscaleFragment, Blended()}},
                       greyProperties, "Transparent", RenderQueue::Transparent));

    all.push_back(Make("Wrenfold/Water", {{"", WaterVertex, WaterFragment, transparentMesh}},
                       {{"_ShallowColor", Vec(Color::Hex(0x7FD8E0).WithAlpha(0.85f))},
                        {"_DeepColor", Vec(Color::Hex(0x3A9FC8).WithAlpha(0.95f))},
                        {"_FoamColor", Vec(Color(1, 1, 0.95f, 0.8f))},
                        {"_ShoreSoftness", 0.0f},
                        {"_WaveHeight", 0.05f},
                        {"_WaveLength", 3.0f},
                        {"_WaveSpeed", 1.0f}},
                       "Transparent", RenderQueue::Transparent - 10));

    RenderState behind = FullScreen();
    behind.depthTest = CompareFunction::LessEqual;
    all.push_back(Make("Wrenfold/SkyGradient", {{"", SkyVertex, SkyFragment, behind}},
                       {{"_TopColor", Vec(Color::Hex(0x5AAEF0))},
                        {"_HorizonColor", Vec(Color::Hex(0xFFF0D8))},
                        {"_BottomColor", Vec(Color::Hex(0xF4C99A))},
                        {"_Exponent", 0.45f},
                        {"_SunColor", Vec(Color(1.0f, 0.95f, 0.8f, 0.6f))}},
                       "Background", RenderQueue::Background));

    RenderState blob = Blended();
    blob.offsetFactor = -1;
    blob.offsetUnits = -2; // lies on the ground without fighting it
    all.push_back(Make("Wrenfold/BlobShadow", {{"", SpriteVertex, BlobFragment, blob}},
                       {{"_Color", Vec(Color::Hex(0x4A3050).WithAlpha(0.4f))}, {"_Softness", 0.55f}},
                       "Transparent", RenderQueue::Transparent - 100));

    RenderState line = Blended();
    all.push_back(Make("Wrenfold/Line", {{"", SpriteVertex, SpriteFragment, line}}, SpriteProperties(),
                       "Transparent", RenderQueue::Transparent));
    all.push_back(Make("Wrenfold/Colored", {{"", SpriteVertex, ColoredFragment, Blended()}},
                       {{"_Color", Vec(Color::White())}}, "Transparent", RenderQueue::Overlay));
    all.push_back(Make("Wrenfold/Blit", {{"", SpriteVertex, BlitFragment, FullScreen()}}, SpriteProperties(),
                       "Opaque", RenderQueue::Overlay));
    // A picture drawn over clear (colours already multiplied by their cover) laid over what the
    // target holds, as drawing its layers there one by one would have.
    RenderState over = FullScreen();
    over.blend = BlendMode::Premultiplied;
    all.push_back(Make("Wrenfold/BlitPremultiplied", {{"", SpriteVertex, BlitFragment, over}},
                       SpriteProperties(), "Transparent", RenderQueue::Overlay));
    RenderState iris = Blended();
    iris.depthTest = CompareFunction::Always;
    all.push_back(Make("Wrenfold/IrisHighlight", {{"", SpriteVertex, IrisHighlightFragment, FullScreen()}},
                       {{"_Color", Vec(Color::White())},
                        {"_Softness", 0.04f},
                        {"_MainTex", Ref<Texture>()},
                        {"_MainTex_ST", glm::vec4(1, 1, 0, 0)}},
                       "Transparent", RenderQueue::Overlay));
    all.push_back(Make("Wrenfold/IrisOverlay", {{"", SpriteVertex, IrisOverlayFragment, iris}},
                       {{"_Color", Vec(Color::Hex(0x1D1420))},
                        {"_MainTex", Ref<Texture>()},
                        {"_MainTex_ST", glm::vec4(1, 1, 0, 0)}},
                       "Transparent", RenderQueue::Overlay));
    RenderState washed = Blended();
    washed.depthTest = CompareFunction::Always;
    all.push_back(Make("Wrenfold/FadeToWhite", {{"", SpriteVertex, FadeToWhiteFragment, washed}},
                       {{"_WhiteValue", 0.0f}}, "Transparent", RenderQueue::Overlay));
    all.push_back(Make("Wrenfold/BlackBorderDrawer", {{"", SpriteVertex, BlackBorderFragment, FullScreen()}},
                       {{"_MainTex", Ref<Texture>()},
                        {"_MainTex_ST", glm::vec4(1, 1, 0, 0)},
                        {"_BoxingCoords", glm::vec4(0, 1, 0, 1)}},
                       "Transparent", RenderQueue::Overlay));
    all.push_back(Make("Wrenfold/FXAA", {{"", SpriteVertex, FxaaFragment, FullScreen()}},
                       {{"_MainTex", Ref<Texture>()},
                        {"_MainTex_ST", glm::vec4(1, 1, 0, 0)},
                        {"_MainTex_TexelSize", glm::vec4(1.0f / 1152, 1.0f / 784, 1152, 784)}},
                       "Opaque", RenderQueue::Overlay));
    return all;
}

} // namespace Engine
