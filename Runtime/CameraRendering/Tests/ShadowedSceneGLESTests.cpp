// A directional light's shadow map drawn and sampled through a camera's forward path on
// llvmpipe: a square floor and a smaller square above it, lit straight from above, so that the
// shadow is the occluder's square on the floor.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderLoops/ScreenSpaceShadows.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/DynamicVBO.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/GLES/Tests/VertexColorDrawing.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/RendererScene/GraphicsSettings.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/RendererScene/UpdateAllRenderers.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Tests/StoredBytesWriter.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"
#include "Tools/DataBuilder/BuiltinShaderPrograms.h"

namespace
{
// The shader programs below write the same value out as vec3(0.2), so the two must change
// together. Both expected colours, lit and shadowed, start from it.
constexpr float kAmbient = 0.2f;
// The share of the light that a shadow takes away. At 0.8 a shadowed point keeps 1 - 0.8 = 0.2 of
// the light, which is the value the receivers expect in _LightShadowData.x.
constexpr float kStrength = 0.8f;
constexpr float kFloorHalf = 4.0f;
constexpr float kOccluderHalf = 1.0f;
// Must stay below the local light's height of 6, because the expected shadow size divides by the
// light's height minus this one, and below the camera at height 7, which looks down on the square.
constexpr float kOccluderHeight = 2.0f;

// The GpuProgramIndex numbers are positions in the program list that NewShadowedShader builds: 0
// unshadowed, 1 sampling the light's map directly, 2 the caster, 3 reading a screen-sized shadow
// texture. The keywords here must match those stored with the program at the same position, in the
// vertex and the fragment block alike.
const char kShadowedShaderText[] =
    "Shader \"Test/Shadowed\" {\n"
    " SubShader {\n"
    "  Pass {\n"
    "   Tags { \"LightMode\" = \"ForwardBase\" }\n"
    "   Cull Off\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { Keywords { \"SHADOWS_OFF\" } GpuProgramIndex 0 }"
    " SubProgram \"gles3 \" { Keywords { \"SHADOWS_SCREEN\" \"SHADOWS_NATIVE\" } GpuProgramIndex 1 }"
    " SubProgram \"gles3 \" { Keywords { \"SHADOWS_SCREEN\" } GpuProgramIndex 3 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { Keywords { \"SHADOWS_OFF\" } GpuProgramIndex 0 }"
    " SubProgram \"gles3 \" { Keywords { \"SHADOWS_SCREEN\" \"SHADOWS_NATIVE\" } GpuProgramIndex 1 }"
    " SubProgram \"gles3 \" { Keywords { \"SHADOWS_SCREEN\" } GpuProgramIndex 3 } }\n"
    "  }\n"
    "  Pass {\n"
    "   Tags { \"LightMode\" = \"ShadowCaster\" }\n"
    "   Cull Off\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 2 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 2 } }\n"
    "  }\n"
    " }\n"
    " Fallback Off\n"
    "}\n";

// White albedo on an upward surface: ambient plus the light, attenuated by the map.
const char kShadowedBaseProgram[] =
    "precision highp float;\n"
    "uniform vec4 _WorldSpaceLightPos0;\n"
    "uniform vec4 _LightColor0;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform mat4 _Object2World;\n"
    "out vec3 worldPosition;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; worldPosition = (_Object2World * in_POSITION0).xyz; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "in vec3 worldPosition;\n"
    "out vec4 fragColor;\n"
    "#ifdef SHADOWS_NATIVE\n"
    "uniform highp sampler2DShadow _ShadowMapTexture;\n"
    "uniform mat4 _World2Shadow;\n"
    "uniform vec4 _LightShadowData;\n"
    "float Attenuation() {\n"
    "  vec4 coord = _World2Shadow * vec4(worldPosition, 1.0);\n"
    "  return mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, coord.xyz / coord.w));\n"
    "}\n"
    "#elif defined(SHADOWS_SCREEN)\n"
    "uniform highp sampler2D _ShadowMapTexture;\n"
    "float Attenuation() { return texture(_ShadowMapTexture, gl_FragCoord.xy / vec2(textureSize(_ShadowMapTexture, 0))).r; }\n"
    "#else\n"
    "float Attenuation() { return 1.0; }\n"
    "#endif\n"
    "void main() {\n"
    "  float diffuse = max(dot(vec3(0.0, 1.0, 0.0), _WorldSpaceLightPos0.xyz), 0.0);\n"
    "  fragColor = vec4(vec3(0.2) + _LightColor0.rgb * diffuse * Attenuation(), 1.0);\n"
    "}\n"
    "#endif\n";

// The bias is multiplied by w so that after the perspective divide it is a constant depth offset,
// pushing casters away from the light. The min() with w holds the biased depth at the far plane,
// as a vertex beyond it would be clipped and its shadow lost. The colour output carries nothing;
// receivers compare against the depth.
const char kShadowCasterProgram[] =
    "precision highp float;\n"
    "uniform vec4 orvex_LightShadowBias;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * in_POSITION0;\n"
    "  gl_Position.z = min(gl_Position.z + orvex_LightShadowBias.x * gl_Position.w, gl_Position.w);\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = vec4(0.0); }\n"
    "#endif\n";

// The same floor lit by a local light in the additive pass: ambient from the base pass, the light
// by its direction, attenuated by its perspective map; no falloff, so the expected values stay
// simple.
const char kSpotShaderText[] =
    "Shader \"Test/SpotShadowed\" {\n"
    " SubShader {\n"
    "  Pass {\n"
    "   Tags { \"LightMode\" = \"ForwardBase\" }\n"
    "   Cull Off\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 0 } }\n"
    "  }\n"
    "  Pass {\n"
    "   Tags { \"LightMode\" = \"ForwardAdd\" }\n"
    "   Cull Off ZWrite Off Blend One One\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { Keywords { \"SHADOWS_OFF\" } GpuProgramIndex 1 }"
    " SubProgram \"gles3 \" { Keywords { \"SHADOWS_DEPTH\" \"SHADOWS_NATIVE\" } GpuProgramIndex 2 }"
    " SubProgram \"gles3 \" { Keywords { \"SHADOWS_CUBE\" } GpuProgramIndex 4 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { Keywords { \"SHADOWS_OFF\" } GpuProgramIndex 1 }"
    " SubProgram \"gles3 \" { Keywords { \"SHADOWS_DEPTH\" \"SHADOWS_NATIVE\" } GpuProgramIndex 2 }"
    " SubProgram \"gles3 \" { Keywords { \"SHADOWS_CUBE\" } GpuProgramIndex 4 } }\n"
    "  }\n"
    "  Pass {\n"
    "   Tags { \"LightMode\" = \"ShadowCaster\" }\n"
    "   Cull Off\n"
    "   Program \"vp\" { SubProgram \"gles3 \" { GpuProgramIndex 3 }"
    " SubProgram \"gles3 \" { Keywords { \"SHADOWS_CUBE\" } GpuProgramIndex 5 } }\n"
    "   Program \"fp\" { SubProgram \"gles3 \" { GpuProgramIndex 3 }"
    " SubProgram \"gles3 \" { Keywords { \"SHADOWS_CUBE\" } GpuProgramIndex 5 } }\n"
    "  }\n"
    " }\n"
    " Fallback Off\n"
    "}\n";

// A point light's cube map holds each caster texel's distance from the light over its range,
// spread over the four 8-bit channels.
const char kDistanceEncoding[] =
    "vec4 EncodeDistance(float v) {\n"
    "  vec4 e = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * min(v, 0.9999));\n"
    "  return e - e.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);\n"
    "}\n"
    "float DecodeDistance(vec4 e) { return dot(e, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0)); }\n";

// Writes distance instead of depth, scaled by _LightPositionRange.w just as the receiver in
// kSpotAddProgram scales it. With the light 6 above the floor and a range of 30, the floor's
// centre gives 6 / 30 = 0.2 and the occluder's centre 4 / 30 = 0.133. The two programs must keep
// the same scale and encoding.
const char kCubeCasterProgram[] =
    "precision highp float;\n"
    "uniform vec4 _LightPositionRange;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform mat4 _Object2World;\n"
    "out vec3 worldPosition;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; worldPosition = (_Object2World * in_POSITION0).xyz; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "in vec3 worldPosition;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = EncodeDistance(length(worldPosition - _LightPositionRange.xyz) * _LightPositionRange.w); }\n"
    "#endif\n";

// The base pass of the spot shader puts down the ambient term alone. The additive pass then blends
// One One on top, so a floor pixel ends as 0.2 plus the attenuated light, the same sum the
// directional shader makes in a single pass.
const char kAmbientProgram[] =
    "precision highp float;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = vec4(vec3(0.2), 1.0); }\n"
    "#endif\n";

// Here _WorldSpaceLightPos0 is used as a position, so the direction to the light differs from
// pixel to pixel. The cube variant subtracts 0.01 from the scaled distance before comparing, which
// at a range of 30 is 0.3 units: the floor does not shadow itself, while the occluder, 2 units
// above, still shadows it (0.2 - 0.01 > 0.133). Alpha is written as 0 so the additive blend leaves
// the target's alpha alone.
const char kSpotAddProgram[] =
    "precision highp float;\n"
    "uniform vec4 _WorldSpaceLightPos0;\n"
    "uniform vec4 _LightColor0;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform mat4 _Object2World;\n"
    "out vec3 worldPosition;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; worldPosition = (_Object2World * in_POSITION0).xyz; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "in vec3 worldPosition;\n"
    "out vec4 fragColor;\n"
    "#ifdef SHADOWS_NATIVE\n"
    "uniform highp sampler2DShadow _ShadowMapTexture;\n"
    "uniform mat4 _World2Shadow;\n"
    "uniform vec4 _LightShadowData;\n"
    "float Attenuation() {\n"
    "  vec4 coord = _World2Shadow * vec4(worldPosition, 1.0);\n"
    "  return mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, coord.xyz / coord.w));\n"
    "}\n"
    "#elif defined(SHADOWS_CUBE)\n"
    "uniform highp samplerCube _ShadowMapTexture;\n"
    "uniform vec4 _LightPositionRange;\n"
    "uniform vec4 _LightShadowData;\n"
    "float Attenuation() {\n"
    "  vec3 toPoint = worldPosition - _LightPositionRange.xyz;\n"
    "  float stored = DecodeDistance(texture(_ShadowMapTexture, toPoint));\n"
    "  return length(toPoint) * _LightPositionRange.w - 0.01 > stored ? _LightShadowData.x : 1.0;\n"
    "}\n"
    "#else\n"
    "float Attenuation() { return 1.0; }\n"
    "#endif\n"
    "void main() {\n"
    "  float diffuse = max(dot(vec3(0.0, 1.0, 0.0), normalize(_WorldSpaceLightPos0.xyz - worldPosition)), 0.0);\n"
    "  fragColor = vec4(_LightColor0.rgb * diffuse * Attenuation(), 0.0);\n"
    "}\n"
    "#endif\n";

// Puts a program's source together in the order GLSL ES needs: the version line has to come first,
// the defines before the #ifdefs that test them, and a float precision before the distance
// functions, since fragment shaders have no default one for float. The distance functions go into
// every variant, including those that do not call them.
std::string Variant(const char* program, const char* defines)
{
    return std::string("#version 300 es\n") + defines + "precision highp float;\n" + kDistanceEncoding + program;
}

// Builds the shader by way of its stored form: the program variants are packed into a blob,
// compressed, written out with the shader text as serialized bytes and read back by a transfer,
// after which the two load steps run in order. The caller owns the result; the fixture destroys it
// in TearDown.
Shader* NewShadowedShader()
{
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The order of the entries is what GpuProgramIndex in kShadowedShaderText counts. A new
    // variant belongs at the end, or the indices in the text must be renumbered. The last entry
    // defines SHADOWS_SCREEN without SHADOWS_NATIVE, which makes the base program take its second
    // Attenuation(), a lookup by pixel position.
    const std::vector<uint8_t> blob = MakeGLES3SubProgramBlob(std::vector<GLES3ProgramVariant>{
        {Variant(kShadowedBaseProgram, "#define SHADOWS_OFF 1\n"), {"SHADOWS_OFF"}},
        {Variant(kShadowedBaseProgram, "#define SHADOWS_SCREEN 1\n#define SHADOWS_NATIVE 1\n"),
         {"SHADOWS_SCREEN", "SHADOWS_NATIVE"}},
        {Variant(kShadowCasterProgram, ""), {}},
        {Variant(kShadowedBaseProgram, "#define SHADOWS_SCREEN 1\n"), {"SHADOWS_SCREEN"}},
    });
    std::vector<uint8_t> compressed;
    CompressSubProgramBlob(blob, compressed);
    StoredBytesWriter writer;
    writer.Text("Test/Shadowed").Text(kShadowedShaderText).Text("");
    // The number written is the size of the uncompressed blob, not of the compressed bytes that
    // follow it. The stream is read back by position, so the order of these writes must not
    // change.
    writer.U32(static_cast<uint32_t>(blob.size())).Bytes(compressed).U32(0).Flag(true);
    ReadTransferBytes<StreamReadTransfer>(*shader, writer.Result());
    shader->AfterLoadPrepare();
    shader->AfterLoad(kAfterLoadFromFile);
    return shader;
}

// Follows the same route as NewShadowedShader for the three-pass shader of local lights. One
// shader serves both the spot and the point light; the keywords decide which map the receivers
// sample and which caster fills it.
Shader* NewSpotShadowedShader()
{
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Positions 0 to 5 match GpuProgramIndex in kSpotShaderText. The plain caster at 3 writes
    // depth for a spot light's map, and the one at 5, stored under SHADOWS_CUBE, writes encoded
    // distances for a point light's cube, read in turn by the receiver at 4.
    const std::vector<uint8_t> blob = MakeGLES3SubProgramBlob(std::vector<GLES3ProgramVariant>{
        {Variant(kAmbientProgram, ""), {}},
        {Variant(kSpotAddProgram, "#define SHADOWS_OFF 1\n"), {"SHADOWS_OFF"}},
        {Variant(kSpotAddProgram, "#define SHADOWS_DEPTH 1\n#define SHADOWS_NATIVE 1\n"), {"SHADOWS_DEPTH", "SHADOWS_NATIVE"}},
        {Variant(kShadowCasterProgram, ""), {}},
        {Variant(kSpotAddProgram, "#define SHADOWS_CUBE 1\n"), {"SHADOWS_CUBE"}},
        {Variant(kCubeCasterProgram, ""), {"SHADOWS_CUBE"}},
    });
    std::vector<uint8_t> compressed;
    CompressSubProgramBlob(blob, compressed);
    StoredBytesWriter writer;
    writer.Text("Test/SpotShadowed").Text(kSpotShaderText).Text("");
    writer.U32(static_cast<uint32_t>(blob.size())).Bytes(compressed).U32(0).Flag(true);
    ReadTransferBytes<StreamReadTransfer>(*shader, writer.Result());
    shader->AfterLoadPrepare();
    shader->AfterLoad(kAfterLoadFromFile);
    return shader;
}

// A quaternion as (x, y, z, w), built from half the angle. 90 degrees gives (0.707, 0, 0, 0.707),
// which turns forward, +z, into straight down, -y, and local +y into world +z. The light uses it
// to shine down and the sprites to lie flat.
Quaternionf AboutX(float degrees)
{
    const float half = degrees * 0.5f * 3.14159265f / 180.0f;
    return Quaternionf(std::sin(half), 0.0f, 0.0f, std::cos(half));
}

// Owns a small lit scene on a real GLES device along with the global managers that scene needs. A
// test first adjusts the light or the shadow settings, then calls DrawFrame and hands its pixels
// to CompareWithTheOccludersSquare. The order matters, because DrawFrame also records the light
// colour from which the comparison computes its expected values.
class ShadowedSceneGLES : public GfxDeviceGLESTest
{
protected:
    void SetUp() override
    {
        GfxDeviceGLESTest::SetUp();
        // The base class may have skipped the test or failed to bring up a device. The return
        // leaves the globals below untouched in that case.
        if (IsSkipped() || HasFatalFailure())
            return;
        SetGfxDevice(m_Device);
        SetCurrentRendererQuery([] { return 11; });
        CreateTextureIDMap();
        // Made anew once this device is current, and again in TearDown, so that no vertex format
        // carries over from one test's device to another's.
        DestroyMeshVertexFormatManager();
        CreateMeshVertexFormatManager();
        CreateDefaultJobScheduler();
        // The cameras' idea of the screen has to equal the surface being captured, as FloorPoint
        // maps captured pixels back through the camera's matrices. TearDown puts back 200 by 100.
        SetTestScreenSize(GLESDeviceTestShell::Width(), GLESDeviceTestShell::Height());
        // The screen-space collection finds its hidden shader in the built-in resource file.
        if (GetPersistentManagerPtr() == nullptr)
            CreatePersistentManager();
        // Written into the test's own folder and mapped to its library path before the resources
        // are initialized, so that the path already leads to an existing file.
        ASSERT_TRUE(WriteBuiltinResourceFile(m_Folder.Child(kBuiltinResourceFileName)));
        GetPersistentManager().SetPathRemap("library/orvex default resources", m_Folder.Child(kBuiltinResourceFileName));
        GetBuiltinResourceManager().InitializeResources();
        // The context gets a plain pointer and the fixture keeps ownership, so TearDown takes the
        // pointer out of the context before deleting the object.
        m_Quality = static_cast<QualitySettings*>(Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Quality->Reset();
        SetManagerInContext(kQualitySettings, m_Quality);
        // A reference to the current level, edited in place. The shadow distance has to reach the
        // whole floor: its far corners at (4, 0, 4) and (-4, 0, 4) are about 13.6 from the camera,
        // well inside 40.
        QualitySetting& level = m_Quality->GetLevelsForEditing()[size_t(m_Quality->GetCurrentIndex())];
        level.shadows = 1;
        level.shadowDistance = 40.0f;
        level.shadowProjection = 0;
        level.shadowCascades = 1;
        level.shadowResolution = 3;

        m_Shader = NewShadowedShader();
        // Stops at an unsupported shader here, so that it does not surface later as pixels of the
        // wrong colour.
        ASSERT_TRUE(m_Shader->IsSupported());
        // Has to exist before AddSquare runs, which assigns it to the renderers by its instance
        // ID.
        m_Material = Material::CreateMaterial(m_Shader, 0);
        // The floor comes first because AddSquare files its sprites by order of creation: the
        // first in m_Sprite, the next in m_OccluderSprite.
        m_Floor = AddSquare("Floor", kFloorHalf, 0.0f);
        m_Occluder = AddSquare("Occluder", kOccluderHalf, kOccluderHeight);

        Camera* camera = NewCamera("Camera");
        // From (0, 7, -7), pitched down by 45 degrees, the view axis runs along (0, -1, 1) and
        // meets the floor at the origin, so the occluder and its shadow sit in the middle of the
        // picture.
        CameraTransformOf(*camera).SetPosition(Vector3f(0.0f, 7.0f, -7.0f));
        CameraTransformOf(*camera).SetRotation(AboutX(45.0f));
        camera->SetClearFlags(kCameraClearSolidColor);
        camera->SetBackgroundColor(ColorRGBA(0, 0, 0, 1));
        camera->SetRenderingPath(kRenderPathForward);
        camera->SetNear(0.5f);
        camera->SetFar(40.0f);
        m_Camera = camera;

        m_LightObject = CreateGameObjectWithTransform("Sun");
        static_cast<Transform*>(m_LightObject->GetTransform())->SetRotation(AboutX(90.0f));
        m_Light = static_cast<Light*>(ProduceComponent(*m_LightObject, Light::kClassID, nullptr));
        ASSERT_NE(m_Light, nullptr);
        SharedLightData& data = m_Light->GetWritableLightData();
        data.m_Type = kLightDirectional;
        data.m_Shadows.m_Type = 1;
        data.m_Shadows.m_Strength = kStrength;
        data.m_Shadows.m_Resolution = 3;
        // Grey, because the comparison uses the red channel alone. At 0.6 the lit sum 0.2 + 0.6
        // stays below 1, so saturation does not hide an error.
        m_Light->SetColor(ColorRGBA(0.6f, 0.6f, 0.6f, 1.0f));
        m_Light->SetIntensity(1.0f);
        m_LightObject->SetActive(true);
    }
    // Undoes SetUp from the users down to what they use: scene objects, then sprites, materials
    // and shaders, then the managers, and the device last, since the steps before it may still
    // release resources on it.
    void TearDown() override
    {
        // Without a device there is no scene to take apart, and the base TearDown alone runs.
        if (m_Device != nullptr)
        {
            for (GameObject* object : {m_Floor, m_Occluder, m_LightObject})
                if (object != nullptr)
                    DestroyObjectImmediate(object, true);
            DestroyTestObjects();
            // Materials stand before the shaders they were made from. The spot pair is null unless
            // UseSpotLight ran.
            for (Object* object : {static_cast<Object*>(m_Sprite), static_cast<Object*>(m_OccluderSprite),
                                   static_cast<Object*>(m_Material), static_cast<Object*>(m_Shader),
                                   static_cast<Object*>(m_SpotMaterial), static_cast<Object*>(m_SpotShader)})
                if (object != nullptr)
                    DestroyObjectImmediate(object, true);
            // The pool keeps render textures between frames, so it is emptied while the device
            // that made them is still current.
            GetRenderBufferManager().Cleanup();
            Material::ForgetCachedMaterials();
            Shader::ShutdownShaders();
            SetManagerInContext(kQualitySettings, nullptr);
            DeleteObject(m_Quality);
            SetManagerInContext(kGraphicsSettings, nullptr);
            if (m_Graphics != nullptr)
                DeleteObject(m_Graphics);
            // The material of the shadow collection exists only once something has asked for it,
            // hence the check. It goes before the built-in resources are unloaded, because its
            // shader comes from there.
            if (Material* collect = GetCollectShadowsMaterialIfMade())
                DestroyObjectImmediate(collect, true);
            GetBuiltinResourceManager().UnloadAllResources();
            Shader::SetDefault(nullptr);
            DestroyGlobalJobScheduler();
            DestroyMeshVertexFormatManager();
            CreateMeshVertexFormatManager();
            DestroyTextureIDMap();
            SetCurrentRendererQuery(nullptr);
            SetGfxDevice(nullptr);
            SetTestScreenSize(200, 100);
        }
        GfxDeviceGLESTest::TearDown();
    }

    // A horizontal square sprite of half edge `half` at height y.
    GameObject* AddSquare(const char* name, float half, float y)
    {
        auto* sprite = static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        sprite->SetName(name);
        // The bounds culling and the shadow fitting see: the rectangle at one unit per pixel.
        sprite->SetPixelsToUnits(1.0f);
        sprite->SetRect(Rectf(0.0f, 0.0f, 2.0f * half, 2.0f * half));
        SharedSpriteRenderData& data = sprite->EditSharedRenderData();
        // Corners in the sprite's own xy plane, centred on the origin, so the transform's position
        // is the middle of the square. The 90-degree turn below maps local y to world z: the
        // floor's corner (-4, 4, 0) ends up at (-4, 0, 4).
        const SpriteVertex corners[4] = {{Vector3f(-half, -half, 0), Vector2f(0, 0)}, {Vector3f(-half, half, 0), Vector2f(0, 1)},
                                         {Vector3f(half, half, 0), Vector2f(1, 1)}, {Vector3f(half, -half, 0), Vector2f(1, 0)}};
        data.vertices.append(corners, corners + 4);
        // Two triangles that share the diagonal from corner 0 to corner 2. The test shaders use
        // Cull Off, so the winding does not matter from above or below.
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        data.indices.append(indices, indices + 6);
        (m_Sprite == nullptr ? m_Sprite : m_OccluderSprite) = sprite;
        GameObject* object = CreateGameObjectWithTransform(name);
        auto* transform = static_cast<Transform*>(object->GetTransform());
        transform->SetPosition(Vector3f(0.0f, y, 0.0f));
        transform->SetRotation(AboutX(90.0f));
        auto* renderer = static_cast<SpriteRenderer*>(ProduceComponent(*object, SpriteRenderer::kClassID, nullptr));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(m_Material->GetInstanceID(), 0);
        renderer->SetSprite(sprite->GetInstanceID());
        // Sprites are flat and by default neither cast nor receive; these squares do both.
        renderer->SetCastShadows(1);
        renderer->SetReceiveShadows(true);
        // Remembered so that UseSpotLight can give the squares another material. The pointers are
        // not owned; the renderers go with their game objects.
        m_Renderers.push_back(renderer);
        return object;
    }

    // Draws one complete frame and returns it as RGBA bytes, four per pixel. It also refreshes
    // m_LightColor, so it has to run before the comparison.
    std::vector<uint8_t> DrawFrame()
    {
        GfxDeviceGLES& device = Device();
        DynamicVBO::BeginMainThreadFrame();
        device.BeginFrame();
        device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0, 0, 0, 1}, 1.0f, 0);
        // Runs before the cameras, so that they see the changes made to the squares since the last
        // frame.
        UpdateAllRenderers();
        GetRenderManager().RenderCameras(0);
        const int width = GLESDeviceTestShell::Width();
        const int height = GLESDeviceTestShell::Height();
        // Filled with 0x5A, that is 90, instead of 0, so that a pixel the capture failed to write
        // does not look like the black background.
        std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0x5A);
        EXPECT_TRUE(device.CaptureScreenshot(0, 0, width, height, pixels.data()));
        int row = -1;
        IsBuiltinVectorParam("_LightColor0", &row);
        // The colour is taken from the device after rendering, as the shaders received it, and not
        // assumed to be the 0.6 set on the light. The expected values thus follow whatever
        // conversion the light's colour went through.
        m_LightColor = device.GetBuiltinParamValues().GetVector(row).x;
        device.EndFrame();
        device.EndDynamicVBOFrame(uint16_t(DynamicVBO::GetFrameNumber()));
        return pixels;
    }

    // Where the pixel's view ray meets the floor plane, and whether the occluder is in the way.
    bool FloorPoint(int x, int y, Vector3f& point, bool& occluded) const
    {
        const float width = float(GLESDeviceTestShell::Width());
        const float height = float(GLESDeviceTestShell::Height());
        Matrix4x4f clipToWorld;
        InvertMatrix4x4Full(m_Camera->GetWorldToClipMatrix(), clipToWorld);
        // Goes through the pixel's centre, hence the 0.5, and maps to the range -1 to 1. In a
        // picture 4 pixels wide, x = 0 gives 0.5 / 4 * 2 - 1 = -0.75. Row 0 gets the lowest ny, so
        // the captured rows are taken to run from the bottom up.
        const float nx = (float(x) + 0.5f) / width * 2.0f - 1.0f;
        const float ny = (float(y) + 0.5f) / height * 2.0f - 1.0f;
        // MultiplyPoint3 yields x, y and z without the perspective divide, so w is worked out from
        // the matrix's last row and divided by here.
        auto unproject = [&clipToWorld](float cx, float cy, float cz) {
            const float w = clipToWorld.Get(3, 0) * cx + clipToWorld.Get(3, 1) * cy + clipToWorld.Get(3, 2) * cz +
                            clipToWorld.Get(3, 3);
            return clipToWorld.MultiplyPoint3(Vector3f(cx, cy, cz)) / w;
        };
        // Depth -1 is the near plane and 1 the far plane in GL clip space; the difference of the
        // two points is the pixel's view ray.
        const Vector3f nearPoint = unproject(nx, ny, -1.0f);
        const Vector3f direction = unproject(nx, ny, 1.0f) - nearPoint;
        // A level or rising ray does not meet the floor ahead of the camera, and a level one would
        // divide by zero below. The two output arguments are left unset in this case.
        if (direction.y >= 0.0f)
            return false;
        // Solves for height 0 along the ray. A ray that starts at height 6 and falls by 12 meets
        // the floor at t = 6 / 12 = 0.5, and the occluder's plane at (2 - 6) / -12 = 0.33, which
        // is nearer and so may hide the floor.
        const float t = -nearPoint.y / direction.y;
        point = nearPoint + direction * t;
        const float tOccluder = (kOccluderHeight - nearPoint.y) / direction.y;
        const Vector3f onOccluder = nearPoint + direction * tOccluder;
        // The occluder is taken 0.05 larger on each side, so that pixels its edge covers only in
        // part are left out as well.
        occluded = std::fabs(onOccluder.x) <= kOccluderHalf + 0.05f && std::fabs(onOccluder.z) <= kOccluderHalf + 0.05f;
        return std::fabs(point.x) < kFloorHalf && std::fabs(point.z) < kFloorHalf;
    }

    // Gives the current level itself, not a copy, so a change made through it holds for the frames
    // drawn afterwards.
    QualitySetting& Quality() { return m_Quality->GetLevelsForEditing()[size_t(m_Quality->GetCurrentIndex())]; }
    void UseScreenSpaceShadows(int32_t cascades)
    {
        // Created on the first call and reused by later ones, as when a test goes through several
        // cascade counts. Tests that do not call this run without graphics settings in the
        // context.
        if (m_Graphics == nullptr)
        {
            m_Graphics = static_cast<GraphicsSettings*>(
                Object::Produce(GraphicsSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            SetManagerInContext(kGraphicsSettings, m_Graphics);
        }
        m_Graphics->SetUseScreenSpaceShadows(true);
        Quality().shadowCascades = cascades;
    }

    // The counts of one comparison. The inShadow count holds pixels that geometry says should be
    // shadowed, whatever colour they had, so it shows that the shadow was in view, not that it was
    // drawn correctly.
    struct Agreement
    {
        int checked = 0;
        int agreeing = 0;
        int inShadow = 0;
    };
    // The floor pixels away from the shadow's edge, compared with the lit and shadowed values.
    Agreement CompareWithTheOccludersSquare(const std::vector<uint8_t>& pixels, const Vector3f* lightPosition = nullptr) const
    {
        // A null lightPosition stands for the sun shining straight down. Otherwise it is the
        // position of a local light on the vertical axis through the occluder's centre, higher
        // than the occluder.
        const int width = GLESDeviceTestShell::Width();
        const int height = GLESDeviceTestShell::Height();
        Agreement result;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                Vector3f point;
                bool occluded = false;
                if (!FloorPoint(x, y, point, occluded) || occluded)
                    continue;
                // Shining straight down, the light's shadow is the occluder's square; from a point
                // above its centre the square grows with the distance. Pixels within about two
                // pixels of its edge are left out.
                float shadowHalf = kOccluderHalf;
                float diffuse = 1.0f;
                if (lightPosition != nullptr)
                {
                    // Similar triangles from the light through the occluder's edge: at height 6
                    // over an occluder at 2, the half edge 1 grows to 1 * 6 / (6 - 2) = 1.5 on the
                    // floor.
                    shadowHalf = kOccluderHalf * lightPosition->y / (lightPosition->y - kOccluderHeight);
                    // The light's height over its distance is the cosine between the floor's
                    // normal and the direction to the light, the same value the additive shader
                    // gets from its dot product. Straight below it is 1; at (3, 0, 0) it is 6 /
                    // 6.71 = 0.89.
                    diffuse = lightPosition->y / Magnitude(*lightPosition - point);
                }
                // Clamped to 1 as the colour target does. With a light colour of 0.6 and diffuse
                // 1, lit is (0.2 + 0.6) * 255 = 204 and shadowed is (0.2 + 0.2 * 0.6) * 255 =
                // 81.6, far more apart than the tolerance of 3.
                const float lit = std::min(kAmbient + m_LightColor * diffuse, 1.0f) * 255.0f;
                const float shadowed = (kAmbient + (1.0f - kStrength) * m_LightColor * diffuse) * 255.0f;
                // Signed distance to the border of an axis-aligned square, negative inside. The
                // skipped band widens with z, because a pixel covers more floor the farther it
                // lies from the camera: 0.096 at z = -4 and 0.144 at z = 4.
                const float outside = std::max(std::fabs(point.x), std::fabs(point.z)) - shadowHalf;
                if (std::fabs(outside) < 0.12f + 0.006f * point.z)
                    continue;
                const bool expectShadow = outside < 0.0f;
                const float red = float(pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]);
                ++result.checked;
                result.inShadow += expectShadow ? 1 : 0;
                if (std::fabs(red - (expectShadow ? shadowed : lit)) <= 3.0f)
                    ++result.agreeing;
            }
        return result;
    }

    // The sun becomes a spot light 6 above the floor's centre, shining down, drawn in the
    // additive pass of the spot shader.
    void UseSpotLight(int32_t type = kLightSpot)
    {
        m_SpotShader = NewSpotShadowedShader();
        ASSERT_TRUE(m_SpotShader->IsSupported());
        m_SpotMaterial = Material::CreateMaterial(m_SpotShader, 0);
        // Replaces the material assigned in SetUp, whose shader has no additive pass. The old
        // material stays alive until TearDown.
        for (SpriteRenderer* renderer : m_Renderers)
            renderer->SetMaterial(m_SpotMaterial->GetInstanceID(), 0);
        // Only the position changes; the light keeps the downward rotation from SetUp.
        static_cast<Transform*>(m_LightObject->GetTransform())->SetPosition(m_SpotPosition);
        SharedLightData& data = m_Light->GetWritableLightData();
        data.m_Type = type;
        // Half of 120 degrees at height 6 covers a circle of radius 6 * tan(60) = 10.4 on the
        // floor, and the floor's corners are 5.7 from its centre, so the cone's edge stays off the
        // floor.
        data.m_SpotAngle = 120.0f;
        data.m_Range = 30.0f;
        // The casters' shader adds the bias to the clip depth; in a perspective map the floor
        // lies only about 0.03 of it behind the occluder.
        data.m_Shadows.m_Bias = 0.01f;
        // The fields above were written straight into the light's data, so the values derived from
        // them are brought up to date before the next frame.
        m_Light->RefreshDerivedData();
        Quality().pixelLightCount = 4;
    }

    // Holds the built-in resource file. As a member it outlives TearDown, so the file is still
    // there while the resources are being unloaded.
    TemporaryFolder m_Folder;
    std::vector<SpriteRenderer*> m_Renderers;
    Shader* m_SpotShader = nullptr;
    Material* m_SpotMaterial = nullptr;
    // Places the light and is also passed to the comparison, so the drawn and the expected shadow
    // start from the same point.
    const Vector3f m_SpotPosition{0.0f, 6.0f, 0.0f};
    GraphicsSettings* m_Graphics = nullptr;
    QualitySettings* m_Quality = nullptr;
    Shader* m_Shader = nullptr;
    Material* m_Material = nullptr;
    Sprite* m_Sprite = nullptr;
    Sprite* m_OccluderSprite = nullptr;
    GameObject* m_Floor = nullptr;
    GameObject* m_Occluder = nullptr;
    GameObject* m_LightObject = nullptr;
    Light* m_Light = nullptr;
    Camera* m_Camera = nullptr;
    // Zero until the first DrawFrame. At zero the lit and the shadowed value would be equal, and
    // the comparison could not tell them apart.
    float m_LightColor = 0.0f;
};
}  // namespace

TEST_F(ShadowedSceneGLES, TheOccludersShadowDarkensExactlyTheFloorBelowIt)
{
    const std::vector<uint8_t> pixels = DrawFrame();
    WritePNG("ShadowedSceneDirectional.png", pixels, GLESDeviceTestShell::Width(), GLESDeviceTestShell::Height());
    // Makes sure the light reached the shader at all, since the comparison needs two distinct
    // colours.
    ASSERT_GT(m_LightColor, 0.1f);
    const Agreement result = CompareWithTheOccludersSquare(pixels);
    // The agreement below is a ratio, which an empty comparison would also meet as 0 >= 0. This
    // minimum, and the one for shadowed pixels, make sure enough floor and enough shadow were
    // really looked at.
    ASSERT_GT(result.checked, 1000);
    EXPECT_GT(result.inShadow, 50);
    EXPECT_GE(double(result.agreeing), 0.99 * double(result.checked))
        << result.agreeing << " of " << result.checked << " pixels agree";
}

TEST_F(ShadowedSceneGLES, ScreenSpaceShadowsOfTwoAndFourCascadesDarkenTheSamePixels)
{
    for (int32_t cascades : {2, 4})
    {
        // The cascade count changes how the shadow is stored and not where it falls, so both
        // rounds are held to the same square. The second round reuses the settings and the
        // collection material of the first.
        UseScreenSpaceShadows(cascades);
        ASSERT_NE(GetCollectShadowsMaterial(), nullptr);
        ASSERT_TRUE(GetCollectShadowsMaterial()->GetShader()->IsSupported());
        const std::vector<uint8_t> pixels = DrawFrame();
        WritePNG("ShadowedSceneScreenSpace" + std::to_string(cascades) + ".png", pixels, GLESDeviceTestShell::Width(),
                 GLESDeviceTestShell::Height());
        const Agreement result = CompareWithTheOccludersSquare(pixels);
        ASSERT_GT(result.checked, 1000) << cascades;
        EXPECT_GT(result.inShadow, 50) << cascades;
        EXPECT_GE(double(result.agreeing), 0.99 * double(result.checked))
            << cascades << " cascades: " << result.agreeing << " of " << result.checked << " pixels agree";
    }
}

TEST_F(ShadowedSceneGLES, ASpotLightsPerspectiveMapShadowsTheFloorBelowTheOccluder)
{
    UseSpotLight();
    const std::vector<uint8_t> pixels = DrawFrame();
    WritePNG("ShadowedSceneSpot.png", pixels, GLESDeviceTestShell::Width(), GLESDeviceTestShell::Height());
    ASSERT_GT(m_LightColor, 0.1f);
    // Passing the position switches the expectation to the widened square, half edge 1.5, and to a
    // light that weakens with the angle.
    const Agreement result = CompareWithTheOccludersSquare(pixels, &m_SpotPosition);
    ASSERT_GT(result.checked, 1000);
    EXPECT_GT(result.inShadow, 50);
    EXPECT_GE(double(result.agreeing), 0.99 * double(result.checked))
        << result.agreeing << " of " << result.checked << " pixels agree";
}

TEST_F(ShadowedSceneGLES, APointLightsCubeMapOfDistancesShadowsTheFloorBelowTheOccluder)
{
    // The same shader and position as for the spot light; the type alone moves the light to the
    // SHADOWS_CUBE programs, which compare distances instead of projected depth.
    UseSpotLight(kLightPoint);
    const std::vector<uint8_t> pixels = DrawFrame();
    WritePNG("ShadowedScenePoint.png", pixels, GLESDeviceTestShell::Width(), GLESDeviceTestShell::Height());
    ASSERT_GT(m_LightColor, 0.1f);
    const Agreement result = CompareWithTheOccludersSquare(pixels, &m_SpotPosition);
    ASSERT_GT(result.checked, 1000);
    EXPECT_GT(result.inShadow, 50);
    EXPECT_GE(double(result.agreeing), 0.99 * double(result.checked))
        << result.agreeing << " of " << result.checked << " pixels agree";
}

// The map a light's receivers sample is taken once per camera render and goes back to the pool
// when the render ends, so the next frame takes the same texture again.
TEST_F(ShadowedSceneGLES, EachFrameTakesTheLightsMapFromThePoolOnceAndGivesItBack)
{
    RenderBufferManager& pool = GetRenderBufferManager();
    DrawFrame();
    // Counted after a first frame, which may still have to create textures. If later frames took a
    // new map, the created count would rise; if they kept one, the free count would fall.
    const int32_t created = pool.GetCreatedCount();
    const int32_t free = pool.GetFreeCount();
    EXPECT_GE(free, 1) << "the map went back to the pool";
    for (int frame = 0; frame < 3; ++frame)
        DrawFrame();
    EXPECT_EQ(pool.GetCreatedCount(), created);
    EXPECT_EQ(pool.GetFreeCount(), free);
}
