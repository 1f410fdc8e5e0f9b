/*
 * Builds the texts of four built-in shaders: GLSL ES 3.00 programs, one per keyword set and pass,
 * and the shader text that picks among them by index. Keywords become #defines in front of shared
 * GLSL pieces, and the #if branches in those pieces do the rest. Each Make function gathers its
 * programs in source.variants while it builds the pass blocks, then wraps the passes in the shader
 * text. An index is a program's place in variants, counted across the passes of one shader, so
 * programs may only be appended. The pieces also share encodings: normals are stored as n * 0.5 +
 * 0.5, and LDR light as 2^-light, so that multiplying into the target adds up the lights.
 */
#include "Tools/DataBuilder/DeferredShaderSources.h"

#include <string>
#include <utility>

namespace
{
// Shared by every program: the harmonics evaluation of the ambient (orvex_SH*), the light falloff
// over light space (the same formula in the forward and deferred paths, so their frames match)
// and the point lights' cube-map distance decoding.
const char kLightingPrelude[] =
    "precision highp float;\n"
    "uniform vec4 orvex_SHAr;\nuniform vec4 orvex_SHAg;\nuniform vec4 orvex_SHAb;\n"
    "uniform vec4 orvex_SHBr;\nuniform vec4 orvex_SHBg;\nuniform vec4 orvex_SHBb;\nuniform vec4 orvex_SHC;\n"
    "vec3 ShadeSH(vec3 n) {\n"
    "  vec4 n4 = vec4(n, 1.0);\n"
    "  vec3 x = vec3(dot(orvex_SHAr, n4), dot(orvex_SHAg, n4), dot(orvex_SHAb, n4));\n"
    "  vec4 b = n.xyzz * n.yzzx;\n"
    "  x += vec3(dot(orvex_SHBr, b), dot(orvex_SHBg, b), dot(orvex_SHBb, b));\n"
    "  x += orvex_SHC.rgb * (n.x * n.x - n.y * n.y);\n"
    "  return max(x, vec3(0.0));\n"
    "}\n"
    "// Light space: a point light's unit sphere, a spot light's projected cone.\n"
    "float LightFalloff(vec4 lightCoord) {\n"
    "#if defined(SPOT)\n"
    "  vec2 cone = lightCoord.xy / lightCoord.w;\n"
    "  float inside = (lightCoord.w > 0.0 && dot(cone, cone) < 0.25) ? 1.0 : 0.0;\n"
    "  return inside * clamp(1.0 - lightCoord.z * lightCoord.z, 0.0, 1.0);\n"
    "#elif defined(POINT)\n"
    "  return clamp(1.0 - dot(lightCoord.xyz, lightCoord.xyz), 0.0, 1.0);\n"
    "#else\n"
    "  return 1.0;\n"
    "#endif\n"
    "}\n"
    "vec4 EncodeDistance(float v) {\n"
    "  vec4 e = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * min(v, 0.9999));\n"
    "  return e - e.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);\n"
    "}\n"
    "float DecodeDistance(vec4 e) { return dot(e, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }\n";

// A local light's shadow at a world point: the spot light's perspective comparison map or the
// point light's cube map of distances; 1 without a shadow.
const char kLocalShadow[] =
    "#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)\n"
    "uniform highp sampler2DShadow _ShadowMapTexture;\n"
    "uniform mat4 _World2Shadow;\n"
    "uniform vec4 _LightShadowData;\n"
    "float LocalShadow(vec3 world) {\n"
    "  vec4 coord = _World2Shadow * vec4(world, 1.0);\n"
    "  return mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, coord.xyz / coord.w));\n"
    "}\n"
    "#elif defined(SHADOWS_CUBE)\n"
    "uniform highp samplerCube _ShadowMapTexture;\n"
    "uniform vec4 _LightPositionRange;\n"
    "uniform vec4 _LightShadowData;\n"
    "float LocalShadow(vec3 world) {\n"
    "  vec3 toPoint = world - _LightPositionRange.xyz;\n"
    "  float stored = DecodeDistance(texture(_ShadowMapTexture, toPoint));\n"
    "  return length(toPoint) * _LightPositionRange.w - 0.01 > stored ? _LightShadowData.x : 1.0;\n"
    "}\n"
    "#else\n"
    "float LocalShadow(vec3 world) { return 1.0; }\n"
    "#endif\n";

// The first probe's reflection along a world direction, decoded by its HDR terms (x scales,
// y raises the alpha of RGBM-encoded probes when w is 1); the same in the forward base pass and
// in the deferred reflections, so that their frames compare.
const char kProbeSampling[] =
    "uniform highp samplerCube orvex_SpecCube0;\n"
    "uniform vec4 orvex_SpecCube0_HDR;\n"
    "uniform vec4 orvex_SpecCube0_BoxMin;\n"
    "uniform vec4 orvex_SpecCube0_BoxMax;\n"
    "uniform vec4 orvex_SpecCube0_ProbePosition;\n"
    "vec3 DecodeProbe(vec4 c) {\n"
    "  float scale = orvex_SpecCube0_HDR.w == 1.0 ? pow(c.a, orvex_SpecCube0_HDR.y) : 1.0;\n"
    "  return c.rgb * (orvex_SpecCube0_HDR.x * scale);\n"
    "}\n"
    "// Box projection: the ray from the surface to the box's far side, seen from the probe.\n"
    "vec3 ProbeDirection(vec3 world, vec3 direction) {\n"
    "  if (orvex_SpecCube0_ProbePosition.w <= 0.0) return direction;\n"
    "  vec3 toMax = (orvex_SpecCube0_BoxMax.xyz - world) / direction;\n"
    "  vec3 toMin = (orvex_SpecCube0_BoxMin.xyz - world) / direction;\n"
    "  vec3 exits = max(toMax, toMin);\n"
    "  float t = min(min(exits.x, exits.y), exits.z);\n"
    "  return world + direction * t - orvex_SpecCube0_ProbePosition.xyz;\n"
    "}\n"
    "vec3 ProbeReflection(vec3 world, vec3 n, vec3 cameraPosition) {\n"
    "  vec3 direction = reflect(normalize(world - cameraPosition), n);\n"
    "  return DecodeProbe(textureLod(orvex_SpecCube0, ProbeDirection(world, direction), 0.0));\n"
    "}\n";

// The surface the Standard shader's passes share: Lambert over _Color x _MainTex.
const char kStandardSurface[] =
    "uniform vec4 _Color;\n"
    "uniform sampler2D _MainTex;\n"
    "uniform vec4 _MainTex_ST;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "in vec3 in_NORMAL0;\n"
    "in vec2 in_TEXCOORD0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform mat4 _Object2World;\n"
    "uniform mat4 _World2Object;\n"
    "out vec3 worldPosition;\n"
    "out vec3 worldNormal;\n"
    "out vec2 uv;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * in_POSITION0;\n"
    "  worldPosition = (_Object2World * in_POSITION0).xyz;\n"
    "  worldNormal = (vec4(in_NORMAL0, 0.0) * _World2Object).xyz;\n"
    "  uv = in_TEXCOORD0 * _MainTex_ST.xy + _MainTex_ST.zw;\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "in vec3 worldPosition;\n"
    "in vec3 worldNormal;\n"
    "in vec2 uv;\n"
    "vec3 Albedo() { return texture(_MainTex, uv).rgb * _Color.rgb; }\n"
    "vec3 SurfaceNormal() { return normalize(worldNormal); }\n"
    "#endif\n";

// The base pass adds the first probe's reflection scaled by "_Reflectivity" (0 by default).
const char kStandardForwardBase[] =
    "#ifdef FRAGMENT\n"
    "uniform vec4 _WorldSpaceLightPos0;\n"
    "uniform vec4 _WorldSpaceCameraPos;\n"
    "uniform float _Reflectivity;\n"
    "uniform vec4 _LightColor0;\n"
    "out vec4 fragColor;\n"
    "#if defined(SHADOWS_SCREEN) && defined(SHADOWS_NATIVE)\n"
    "uniform highp sampler2DShadow _ShadowMapTexture;\n"
    "uniform mat4 _World2Shadow;\n"
    "uniform vec4 _LightShadowData;\n"
    "float MainShadow() {\n"
    "  vec4 coord = _World2Shadow * vec4(worldPosition, 1.0);\n"
    "  return mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, coord.xyz / coord.w));\n"
    "}\n"
    "#elif defined(SHADOWS_SCREEN)\n"
    "uniform highp sampler2D _ShadowMapTexture;\n"
    "float MainShadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / vec2(textureSize(_ShadowMapTexture, 0))).r; }\n"
    "#else\n"
    "float MainShadow() { return 1.0; }\n"
    "#endif\n"
    "void main() {\n"
    "  vec3 n = SurfaceNormal();\n"
    "  float diffuse = max(dot(n, _WorldSpaceLightPos0.xyz), 0.0);\n"
    "  vec3 reflection = _Reflectivity > 0.0 ? _Reflectivity * ProbeReflection(worldPosition, n, _WorldSpaceCameraPos.xyz) : vec3(0.0);\n"
    "  fragColor = vec4(Albedo() * (ShadeSH(n) + _LightColor0.rgb * diffuse * MainShadow()) + reflection, 1.0);\n"
    "}\n"
    "#endif\n";

// One light added over the base pass. With _WorldSpaceLightPos0.w at 0 its xyz is used as a
// direction, and at 1 as a position the surface point is subtracted from. _LightMatrix0 takes the
// point into light space, where a point light's surface at half the radius gets 1 - 0.25 = 0.75.
// Ambient and reflection stay out, as they would be added again for each light. The alpha is 0 so
// that the additive blend leaves the target's alpha alone.
const char kStandardForwardAdd[] =
    "#ifdef FRAGMENT\n"
    "uniform vec4 _WorldSpaceLightPos0;\n"
    "uniform vec4 _LightColor0;\n"
    "uniform mat4 _LightMatrix0;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec3 n = SurfaceNormal();\n"
    "  vec3 toLight = _WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w;\n"
    "  float falloff = LightFalloff(_LightMatrix0 * vec4(worldPosition, 1.0));\n"
    "  float diffuse = max(dot(n, normalize(toLight)), 0.0);\n"
    "  fragColor = vec4(Albedo() * _LightColor0.rgb * (diffuse * falloff * LocalShadow(worldPosition)), 0.0);\n"
    "}\n"
    "#endif\n";

// Casters write depth with the light's bias; into a point light's cube map they write their
// distance from the light over its range.
const char kStandardShadowCaster[] =
    "uniform vec4 orvex_LightShadowBias;\n"
    "uniform vec4 _LightPositionRange;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform mat4 _Object2World;\n"
    "out vec3 worldPosition;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * in_POSITION0;\n"
    "  worldPosition = (_Object2World * in_POSITION0).xyz;\n"
    "#ifndef SHADOWS_CUBE\n"
    "  gl_Position.z = min(gl_Position.z + orvex_LightShadowBias.x * gl_Position.w, gl_Position.w);\n"
    "#endif\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "in vec3 worldPosition;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "#ifdef SHADOWS_CUBE\n"
    "  fragColor = EncodeDistance(length(worldPosition - _LightPositionRange.xyz) * _LightPositionRange.w);\n"
    "#else\n"
    "  fragColor = vec4(0.0);\n"
    "#endif\n"
    "}\n"
    "#endif\n";

// The G-buffer: albedo, the reflectivity the deferred reflections scale by, world normal, and the ambient start of the light target. In
// LDR the light target accumulates light multiplicatively as 2^-light (the lights blend with the
// destination colour), which the resolve turns back; in HDR it adds light as it is.
const char kStandardDeferred[] =
    "#ifdef FRAGMENT\n"
    "uniform float _Reflectivity;\n"
    "layout(location = 0) out vec4 gbuffer0;\n"
    "layout(location = 1) out vec4 gbuffer1;\n"
    "layout(location = 2) out vec4 gbuffer2;\n"
    "layout(location = 3) out vec4 gbuffer3;\n"
    "void main() {\n"
    "  vec3 n = SurfaceNormal();\n"
    "  vec3 albedo = Albedo();\n"
    "  vec3 ambient = albedo * ShadeSH(n);\n"
    "  gbuffer0 = vec4(albedo, 1.0);\n"
    "  gbuffer1 = vec4(_Reflectivity);\n"
    "  gbuffer2 = vec4(n * 0.5 + 0.5, 1.0);\n"
    "#ifdef ORVEX_HDR_ON\n"
    "  gbuffer3 = vec4(ambient, 1.0);\n"
    "#else\n"
    "  gbuffer3 = vec4(exp2(-ambient), 1.0);\n"
    "#endif\n"
    "}\n"
    "#endif\n";

// Stores the world normal moved from -1..1 to 0..1, so (0, 0, 1) becomes (0.5, 0.5, 1).
// kDeferredLight undoes this with * 2.0 - 1.0 when it reads _CameraNormalsTexture, so the two have
// to change together.
const char kStandardPrePassBase[] =
    "#ifdef FRAGMENT\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = vec4(SurfaceNormal() * 0.5 + 0.5, 0.0); }\n"
    "#endif\n";

// Draws the surface again with the light gathered for its pixel. The buffer is read at
// gl_FragCoord over its own size, so it must be as large as the target being drawn. In LDR the sum
// is decoded by -log2: lights of 1 and 2 multiply to 0.5 * 0.25 = 0.125, which gives 3. The floor
// of 1/65536 keeps log2 away from 0 and limits the light to 16. Albedo and ambient come in here
// because the pre-pass lights carry neither.
const char kStandardPrePassFinal[] =
    "#ifdef FRAGMENT\n"
    "uniform sampler2D _LightBuffer;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec3 light = texture(_LightBuffer, gl_FragCoord.xy / vec2(textureSize(_LightBuffer, 0))).rgb;\n"
    "#ifndef ORVEX_HDR_ON\n"
    "  light = -log2(max(light, vec3(1.0 / 65536.0)));\n"
    "#endif\n"
    "  vec3 n = SurfaceNormal();\n"
    "  fragColor = vec4(Albedo() * (ShadeSH(n) + light), 1.0);\n"
    "}\n"
    "#endif\n";

// One light over the pixels of its volume or screen rectangle: the world point rebuilt from the
// depth texture along the view ray (the quad's normals, or the volume's own view position), the
// normal from "_CameraNormalsTexture", the albedo from the G-buffer (deferred shading only).
const char kDeferredLight[] =
    "uniform float _LightAsQuad;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "in vec3 in_NORMAL0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform mat4 glstate_matrix_modelview0;\n"
    "out vec3 ray;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * in_POSITION0;\n"
    "  vec3 viewPosition = (glstate_matrix_modelview0 * in_POSITION0).xyz;\n"
    "  ray = mix(vec3(viewPosition.xy, -viewPosition.z), in_NORMAL0, _LightAsQuad);\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform highp sampler2D _CameraDepthTexture;\n"
    "uniform sampler2D _CameraNormalsTexture;\n"
    "uniform sampler2D _CameraGBufferTexture0;\n"
    "uniform vec4 _ZBufferParams;\n"
    "uniform vec4 _ProjectionParams;\n"
    "uniform mat4 _CameraToWorld;\n"
    "uniform vec4 _LightPos;\n"
    "uniform vec4 _LightDir;\n"
    "uniform vec4 _LightColor;\n"
    "uniform mat4 _LightMatrix0;\n"
    "#if defined(DIRECTIONAL) && defined(SHADOWS_SCREEN)\n"
    "uniform highp sampler2D _ShadowMapTexture;\n"
    "float LightShadow(vec3 world, vec2 screen) { return texture(_ShadowMapTexture, screen).r; }\n"
    "#else\n"
    "float LightShadow(vec3 world, vec2 screen) { return LocalShadow(world); }\n"
    "#endif\n"
    "in vec3 ray;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec2 screen = gl_FragCoord.xy / vec2(textureSize(_CameraNormalsTexture, 0));\n"
    "  float linearDepth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, screen).r + _ZBufferParams.y);\n"
    "  vec3 view = ray * (_ProjectionParams.z / ray.z) * linearDepth;\n"
    "  vec3 world = (_CameraToWorld * vec4(view, 1.0)).xyz;\n"
    "  vec3 n = normalize(texture(_CameraNormalsTexture, screen).xyz * 2.0 - 1.0);\n"
    "#ifdef DIRECTIONAL\n"
    "  vec3 toLight = -_LightDir.xyz;\n"
    "#else\n"
    "  vec3 toLight = _LightPos.xyz - world;\n"
    "#endif\n"
    "  float falloff = LightFalloff(_LightMatrix0 * vec4(world, 1.0));\n"
    "  vec3 light = _LightColor.rgb * (max(dot(n, normalize(toLight)), 0.0) * falloff * LightShadow(world, screen));\n"
    "#ifdef WITH_ALBEDO\n"
    "  light *= texture(_CameraGBufferTexture0, screen).rgb;\n"
    "#endif\n"
    "#ifdef ENCODE_LDR\n"
    "  fragColor = vec4(exp2(-light), 1.0);\n"
    "#else\n"
    "  fragColor = vec4(light, 1.0);\n"
    "#endif\n"
    "}\n"
    "#endif\n";

// Turns the LDR light buffer back into plain colour with the same -log2 and floor as
// kStandardPrePassFinal: 0.25 gives 2, and 0 gives 16. It applies no albedo or ambient, since the
// G-buffer pass and the lights have already put both into the buffer.
const char kDeferredResolve[] =
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform sampler2D _LightBuffer;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec3 encoded = texture(_LightBuffer, gl_FragCoord.xy / vec2(textureSize(_LightBuffer, 0))).rgb;\n"
    "  fragColor = vec4(-log2(max(encoded, vec3(1.0 / 65536.0))), 1.0);\n"
    "}\n"
    "#endif\n";

// One probe (or the default reflection) over the pixels of its box or the screen: the world point
// and normal from the G-buffer as the lights rebuild them; the alpha fades to 0 over the blend
// distance inside the box's faces ("orvex_SpecCube1_ProbePosition".w). Background pixels give
// nothing.
const char kDeferredReflectionProbe[] =
    "uniform float _LightAsQuad;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "in vec3 in_NORMAL0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform mat4 glstate_matrix_modelview0;\n"
    "out vec3 ray;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * in_POSITION0;\n"
    "  vec3 viewPosition = (glstate_matrix_modelview0 * in_POSITION0).xyz;\n"
    "  ray = mix(vec3(viewPosition.xy, -viewPosition.z), in_NORMAL0, _LightAsQuad);\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform highp sampler2D _CameraDepthTexture;\n"
    "uniform sampler2D _CameraGBufferTexture2;\n"
    "uniform vec4 _ZBufferParams;\n"
    "uniform vec4 _ProjectionParams;\n"
    "uniform mat4 _CameraToWorld;\n"
    "uniform vec4 _WorldSpaceCameraPos;\n"
    "uniform vec4 orvex_SpecCube1_ProbePosition;\n"
    "in vec3 ray;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec2 screen = gl_FragCoord.xy / vec2(textureSize(_CameraGBufferTexture2, 0));\n"
    "  float depth = texture(_CameraDepthTexture, screen).r;\n"
    "  if (depth >= 1.0) { fragColor = vec4(0.0); return; }\n"
    "  float linearDepth = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);\n"
    "  vec3 view = ray * (_ProjectionParams.z / ray.z) * linearDepth;\n"
    "  vec3 world = (_CameraToWorld * vec4(view, 1.0)).xyz;\n"
    "  vec3 n = normalize(texture(_CameraGBufferTexture2, screen).xyz * 2.0 - 1.0);\n"
    "  vec3 inside = min(world - orvex_SpecCube0_BoxMin.xyz, orvex_SpecCube0_BoxMax.xyz - world);\n"
    "  float weight = clamp(min(min(inside.x, inside.y), inside.z) / orvex_SpecCube1_ProbePosition.w + 1.0, 0.0, 1.0);\n"
    "  fragColor = vec4(ProbeReflection(world, n, _WorldSpaceCameraPos.xyz), weight);\n"
    "}\n"
    "#endif\n";

// Adds the reflections, scaled by the reflectivity of G-buffer RT1, to the light target: as they
// are in HDR, encoded as the lights encode in LDR (the target multiplies).
const char kDeferredReflectionCombine[] =
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform sampler2D _CameraReflectionsTexture;\n"
    "uniform sampler2D _CameraGBufferTexture1;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec2 screen = gl_FragCoord.xy / vec2(textureSize(_CameraGBufferTexture1, 0));\n"
    "  vec3 reflection = texture(_CameraReflectionsTexture, screen).rgb * texture(_CameraGBufferTexture1, screen).rgb;\n"
    "#ifdef ORVEX_HDR_ON\n"
    "  fragColor = vec4(reflection, 1.0);\n"
    "#else\n"
    "  fragColor = vec4(exp2(-reflection), 1.0);\n"
    "#endif\n"
    "}\n"
    "#endif\n";

// Gives {"SPOT", "SHADOWS_OFF"} as two lines, "#define SPOT 1" and "#define SHADOWS_OFF 1", then
// extra as it is. The lighting prelude follows directly, so extra must be empty or whole lines
// ending in a newline. Extra holds the defines that shape a program without being keywords it is
// selected by.
std::string Defines(const std::vector<std::string>& keywords, const char* extra)
{
    std::string text;
    for (const std::string& keyword : keywords)
        text += "#define " + keyword + " 1\n";
    return text + extra;
}

// Joins one program's source. Both stages are in the one text, each behind #ifdef VERTEX or
// FRAGMENT, neither of which is defined here. Surface may be empty; kStandardSurface already has
// the vertex main, so a body used with it may define only the fragment main.
std::string Program(const std::vector<std::string>& keywords, const char* extra, const char* surface, const char* body)
{
    // The order matters: #version has to open the text, the defines must precede the #if lines
    // that test them, and the prelude sets the float precision and declares DecodeDistance before
    // LocalShadow calls it. The body comes last because it calls functions of all the other
    // pieces, and GLSL needs them declared first.
    return std::string("#version 300 es\n") + Defines(keywords, extra) + kLightingPrelude + kLocalShadow + kProbeSampling +
           surface + body;
}

// A sub-program line per stage for each variant index, chosen by its keywords.
std::string ProgramBlock(const std::vector<std::pair<std::vector<std::string>, int>>& variants)
{
    std::string lines;
    // Both stages list the same indices, because one program text holds the vertex and the
    // fragment code.
    for (const char* stage : {"vp", "fp"})
    {
        lines += std::string("   Program \"") + stage + "\" {";
        for (const auto& [keywords, index] : variants)
        {
            lines += " SubProgram \"gles3 \" {";
            // The empty set gets no Keywords block at all, which makes it the variant without
            // keywords. The set {"SHADOWS_CUBE"} at index 9 comes out as: SubProgram "gles3 " {
            // Keywords { "SHADOWS_CUBE" } GpuProgramIndex 9 }.
            if (!keywords.empty())
            {
                lines += " Keywords {";
                for (const std::string& keyword : keywords)
                    lines += " \"" + keyword + "\"";
                lines += " }";
            }
            lines += " GpuProgramIndex " + std::to_string(index) + " }";
        }
        lines += " }\n";
    }
    return lines;
}

using KeywordSets = std::vector<std::vector<std::string>>;

// Adds one program per keyword set and returns the pass's program block.
std::string AddVariants(std::vector<GLES3ProgramVariant>& programs, const KeywordSets& sets, const char* extra,
                        const char* surface, const char* body)
{
    std::vector<std::pair<std::vector<std::string>, int>> block;
    for (const std::vector<std::string>& keywords : sets)
    {
        // The index is read before the push, so it is the place the program is about to take. As
        // programs already holds the earlier passes' variants, a second pass after three programs
        // starts at 3.
        block.emplace_back(keywords, int(programs.size()));
        // The keywords are stored with the program as well as in the block, so both describe the
        // same variant.
        programs.push_back(GLES3ProgramVariant{Program(keywords, extra, surface, body), keywords});
    }
    return ProgramBlock(block);
}

// A null lightMode leaves out the Tags line, for the passes of the hidden shaders that are told
// apart by their number. The state is pasted unchanged and may be empty.
std::string Pass(const char* lightMode, const char* state, const std::string& programs)
{
    std::string text = "  Pass {\n";
    if (lightMode != nullptr)
        text += std::string("   Tags { \"LightMode\" = \"") + lightMode + "\" }\n";
    return text + "   " + state + "\n" + programs + "  }\n";
}

// Pastes properties and passes unchanged, so properties must be a complete Properties block with
// its own newline, and passes a run of results from Pass in the order the pass numbers should
// have.
std::string ShaderText(const char* name, const char* properties, const std::string& passes)
{
    return std::string("Shader \"") + name + "\" {\n" + properties + " SubShader {\n" + passes + " }\n Fallback Off\n}\n";
}

// The light types with and without shadows. The type selects the branch of LightFalloff, and
// DIRECTIONAL also the use of _LightDir in kDeferredLight. SHADOWS_OFF is tested by no piece and
// simply ends in the #else branches. The spot light needs both shadow keywords, since LocalShadow
// samples its map only when SHADOWS_DEPTH and SHADOWS_NATIVE are defined together; with one of
// them it would return 1.
const KeywordSets kLightTypeShadowSets = {
    {"DIRECTIONAL", "SHADOWS_OFF"}, {"POINT", "SHADOWS_OFF"},  {"SPOT", "SHADOWS_OFF"},
    {"DIRECTIONAL", "SHADOWS_SCREEN"}, {"SPOT", "SHADOWS_DEPTH", "SHADOWS_NATIVE"}, {"POINT", "SHADOWS_CUBE"},
};

// Doubles the sets: first all of them unchanged, then each again with the HDR keyword, so six sets
// become twelve and set i has its HDR twin at i + 6. The keyword is added at the end, which
// MakeDeferredShading relies on when it looks at back().
KeywordSets WithHDR(const KeywordSets& sets)
{
    KeywordSets all = sets;
    // Takes each set by value because it is extended, and walks sets rather than all, which grows
    // inside the loop.
    for (std::vector<std::string> keywords : sets)
    {
        keywords.push_back("ORVEX_HDR_ON");
        all.push_back(keywords);
    }
    return all;
}

// Builds the lit shader with a pass for each rendering path. Its fifteen programs are numbered in
// the order of the calls below: 0-2 base, 3-7 added lights, 8-9 shadow casters, 10-11 G-buffer, 12
// pre-pass normals and 13-14 the final pre-pass.
BuiltinVariantShaderSource MakeStandard()
{
    BuiltinVariantShaderSource source{kStandardResourceName, kStandardLocalID, nullptr, {}};
    std::string passes;
    // The main light without shadows, with shadows read from a screen-sized texture, and with
    // shadows compared directly in the shadow map through _World2Shadow. None of these sets
    // defines SHADOWS_DEPTH or SHADOWS_CUBE, so LocalShadow stays the constant one and
    // _ShadowMapTexture is not declared twice.
    passes += Pass("ForwardBase", "",
                   AddVariants(source.variants, {{"SHADOWS_OFF"}, {"SHADOWS_SCREEN"}, {"SHADOWS_SCREEN", "SHADOWS_NATIVE"}},
                               "", kStandardSurface, kStandardForwardBase));
    // Each light is added to what the base pass drew. Depth is already there from that pass, so it
    // is not written again.
    passes += Pass("ForwardAdd", "ZWrite Off Blend One One",
                   AddVariants(source.variants,
                               {{"POINT", "SHADOWS_OFF"}, {"DIRECTIONAL", "SHADOWS_OFF"}, {"SPOT", "SHADOWS_OFF"},
                                {"SPOT", "SHADOWS_DEPTH", "SHADOWS_NATIVE"}, {"POINT", "SHADOWS_CUBE"}},
                               "", kStandardSurface, kStandardForwardAdd));
    // The surface is empty because the caster brings its own vertex main; kStandardSurface would
    // define a second one. The cube variant stores distance over range, so 5 units from a light of
    // range 10 is encoded as 0.5, and anything at or past the range as 0.9999. LocalShadow
    // compares against the same scale, less a bias of 0.01.
    passes += Pass("ShadowCaster", "", AddVariants(source.variants, {{}, {"SHADOWS_CUBE"}}, "", "", kStandardShadowCaster));
    // The set without keywords is the LDR one and writes the ambient as 2^-ambient. It has to
    // match the encoding of the lights and reflections that are blended onto the same target
    // later.
    passes += Pass("Deferred", "", AddVariants(source.variants, {{}, {"ORVEX_HDR_ON"}}, "", kStandardSurface, kStandardDeferred));
    passes += Pass("PrePassBase", "", AddVariants(source.variants, {{}}, "", kStandardSurface, kStandardPrePassBase));
    passes += Pass("PrePassFinal", "",
                   AddVariants(source.variants, {{}, {"ORVEX_HDR_ON"}}, "", kStandardSurface, kStandardPrePassFinal));
    // Static so that the characters source.text points at outlive this call. It is set on the
    // first call only, after all the passes have been added.
    static const std::string text =
        ShaderText("Standard",
                   " Properties { _Color (\"Color\", Color) = (1,1,1,1) _MainTex (\"Albedo\", 2D) = \"white\" {} "
                   "_Reflectivity (\"Reflectivity\", Float) = 0 }\n",
                   passes);
    source.text = text.c_str();
    return source;
}

// Builds the G-buffer lighting shader: pass 0 for the lights with programs 0-11, pass 1 for the
// LDR resolve with program 12. A light's program finds the world point by stretching the view ray
// until its z is _ProjectionParams.z and scaling by linear depth: with 100 there, a ray of (1, 0,
// 2) and a linear depth of 0.1, the view point is (50, 0, 100) * 0.1 = (5, 0, 10).
BuiltinVariantShaderSource MakeDeferredShading()
{
    BuiltinVariantShaderSource source{kDeferredShadingResourceName, kDeferredShadingLocalID, nullptr, {}};
    std::vector<std::pair<std::vector<std::string>, int>> block;
    // Does the work of AddVariants by hand, because the extra defines differ from variant to
    // variant while AddVariants takes one text for all of them.
    for (const std::vector<std::string>& keywords : WithHDR(kLightTypeShadowSets))
    {
        // Only the last keyword is looked at, which holds because WithHDR appends it there.
        // Calling back() also needs a set that isn't empty, as all the sets of
        // kLightTypeShadowSets are.
        const bool hdr = keywords.back() == "ORVEX_HDR_ON";
        block.emplace_back(keywords, int(source.variants.size()));
        // Both kinds multiply by the G-buffer albedo, as the resolve no longer can. Only the
        // variants without the HDR keyword encode their light as 2^-light.
        source.variants.push_back(GLES3ProgramVariant{
            Program(keywords, hdr ? "#define WITH_ALBEDO 1\n" : "#define WITH_ALBEDO 1\n#define ENCODE_LDR 1\n", "",
                    kDeferredLight),
            keywords});
    }
    // The blend factors are properties because this one pass serves both encodings: LDR output has
    // to be multiplied with the target, and HDR output added to it.
    std::string passes = Pass(nullptr, "ZWrite Off Blend [_SrcBlend] [_DstBlend]", ProgramBlock(block));
    // The resolve ignores depth and is limited by stencil instead. Reference and read mask are the
    // same value, so a pixel passes when all of those bits are set, whatever the others hold: with
    // a value of 128, a stencil of 192 passes and 64 does not.
    passes += Pass(nullptr,
                   "ZTest Always Cull Off ZWrite Off Stencil { Ref [_StencilNonBackground] ReadMask "
                   "[_StencilNonBackground] Comp Equal }",
                   AddVariants(source.variants, {{}}, "", "", kDeferredResolve));
    static const std::string text = ShaderText(
        "Hidden/Internal-DeferredShading",
        " Properties { _LightTexture0 (\"\", any) = \"\" {} _LightTextureB0 (\"\", 2D) = \"\" {} _ShadowMapTexture (\"\", any) = \"\" {} "
        "_SrcBlend (\"\", Float) = 1 _DstBlend (\"\", Float) = 1 }\n",
        passes);
    source.text = text.c_str();
    return source;
}

// Builds the light shader of the pre-pass, where the pass number rather than a keyword tells LDR
// from HDR. Pass 0 has programs 0-5 and pass 1 programs 6-11, over the same keyword sets.
// WITH_ALBEDO is left undefined because kStandardPrePassFinal multiplies by the albedo; defining
// it here would apply it twice.
BuiltinVariantShaderSource MakePrePassLighting()
{
    BuiltinVariantShaderSource source{kPrePassLightingResourceName, kPrePassLightingLocalID, nullptr, {}};
    // DstColor Zero multiplies the output with the target, which adds the exponents: 2^-1 * 2^-2 =
    // 2^-3. The blend and ENCODE_LDR only work as a pair.
    std::string passes = Pass(nullptr, "ZWrite Off Blend DstColor Zero",
                              AddVariants(source.variants, kLightTypeShadowSets, "#define ENCODE_LDR 1\n", "", kDeferredLight));
    // Plain light with an additive blend, so neither the define nor a decode is needed.
    passes += Pass(nullptr, "ZWrite Off Blend One One",
                   AddVariants(source.variants, kLightTypeShadowSets, "", "", kDeferredLight));
    static const std::string text = ShaderText(
        "Hidden/Internal-PrePassLighting",
        " Properties { _LightTexture0 (\"\", any) = \"\" {} _LightTextureB0 (\"\", 2D) = \"\" {} _ShadowMapTexture (\"\", any) = \"\" {} }\n",
        passes);
    source.text = text.c_str();
    return source;
}
// Builds the reflection shader in two steps: pass 0 gathers the probes with program 0, and pass 1
// brings the result into the light target with programs 1 and 2. The second reads the first's
// output as _CameraReflectionsTexture.
BuiltinVariantShaderSource MakeDeferredReflections()
{
    BuiltinVariantShaderSource source{kDeferredReflectionsResourceName, kDeferredReflectionsLocalID, nullptr, {}};
    // The probe's weight goes out as alpha for the blend to use. It is the distance to the nearest
    // face over the blend distance, plus 1, clamped: with a blend distance of 2, a point 1 unit
    // outside BoxMin..BoxMax gets -0.5 + 1 = 0.5, and a point within them gets 1.
    std::string passes = Pass(nullptr, "ZWrite Off Blend [_SrcBlend] [_DstBlend]",
                              AddVariants(source.variants, {{}}, "", "", kDeferredReflectionProbe));
    // The variant without keywords writes 2^-reflection and needs multiplying factors, the HDR one
    // needs adding factors. A pixel with no reflection writes 1 in LDR and 0 in HDR, which leaves
    // the target's colour as it was in either case.
    passes += Pass(nullptr, "ZTest Always Cull Off ZWrite Off Blend [_SrcBlend] [_DstBlend]",
                   AddVariants(source.variants, {{}, {"ORVEX_HDR_ON"}}, "", "", kDeferredReflectionCombine));
    static const std::string text = ShaderText(
        "Hidden/Internal-DeferredReflections",
        " Properties { _SrcBlend (\"\", Float) = 1 _DstBlend (\"\", Float) = 0 }\n", passes);
    source.text = text.c_str();
    return source;
}
}  // namespace

// Builds the four shaders on the first call and returns the same list from then on. The first call
// must come after this file's globals are constructed, since the Make functions read
// kLightTypeShadowSets. The text pointers stay valid as long as the list does, because the strings
// behind them are completed before it and so destroyed after it.
const std::vector<BuiltinVariantShaderSource>& GetBuiltinVariantShaderSources()
{
    static const std::vector<BuiltinVariantShaderSource> sources = {MakeStandard(), MakeDeferredShading(),
                                                                    MakePrePassLighting(), MakeDeferredReflections()};
    return sources;
}
