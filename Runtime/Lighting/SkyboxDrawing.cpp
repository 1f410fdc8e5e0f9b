/*
 * Draws the sky around the camera as a six-sided cube or as a sphere, depending on the material's
 * passes. DrawSkybox sets the world and projection matrices, then the lighting constants, and then
 * hands over to the face or sphere drawing, which applies a material pass before each draw. Both
 * meshes live in vertex buffers that are made at first use, shared by all skies and tied to the
 * device that made them. The view matrix is not set here, so the camera's must already be on the
 * device.
 */
#include "Runtime/Lighting/SkyboxDrawing.h"

#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"
#include "Runtime/GraphicsDevice/VertexChannelLayout.h"
#include "Runtime/Lighting/ForwardLights.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightBuiltinRows.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/SkyboxMeshes.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/RendererScene/DeviceMatrixScope.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/LightModes.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"

namespace
{
// The pointers mean something only on the device in owner, so they are used after
// ForgetBuffersOfAnotherDevice has compared it. The vertex count is valid once sphere is set.
struct SkyboxBuffers
{
    GfxDevice* owner = nullptr;
    VertexBuffer* cube = nullptr;
    VertexBuffer* sphere = nullptr;
    uint32_t sphereVertexCount = 0;
};
SkyboxBuffers gSkyboxBuffers;
SkyboxLightingHooks gSkyboxLightingHooks;

// A sky cube face is one material pass: six passes make a six-sided sky.
constexpr int32_t kSixSidedPassCount = 6;

// Must match the vertex structs byte for byte: three position floats fill bytes 0 to 11, the
// colour 12 to 15, and the texture coordinates start at 16. Two coordinates end the cube vertex at
// 24 bytes, three end the sphere vertex at 28.
VertexChannelLayout SkyboxLayout(uint8_t texCoordDimension)
{
    VertexChannelLayout layout = {};
    layout.channels[kVertexChannelPosition] = {0, 0, kVertexFormatFloat, 3};
    layout.channels[kVertexChannelColor] = {0, 12, kVertexFormatColor, 4};
    layout.channels[kVertexChannelTexCoord0] = {0, 16, kVertexFormatFloat, texCoordDimension};
    return layout;
}

// Buffers made on another device are that device's to free; this one starts afresh.
void ForgetBuffersOfAnotherDevice(GfxDevice& device)
{
    if (gSkyboxBuffers.owner != &device)
        gSkyboxBuffers = SkyboxBuffers{};
    gSkyboxBuffers.owner = &device;
}

VertexBuffer* SkyboxCubeBuffer(GfxDevice& device)
{
    ForgetBuffersOfAnotherDevice(device);
    // A failed creation leaves the pointer null, so the next draw tries again.
    if (gSkyboxBuffers.cube == nullptr)
    {
        gSkyboxBuffers.cube = device.CreateVertexBuffer();
        if (gSkyboxBuffers.cube != nullptr)
            device.UpdateBuffer(gSkyboxBuffers.cube, 0, sizeof(SkyboxCubeVertex),
                                uint32_t(kSkyboxCubeVertexCount * sizeof(SkyboxCubeVertex)), GetSkyboxCubeVertices(),
                                0);
    }
    return gSkyboxBuffers.cube;
}

VertexBuffer* SkyboxSphereBuffer(GfxDevice& device)
{
    ForgetBuffersOfAnotherDevice(device);
    if (gSkyboxBuffers.sphere == nullptr)
    {
        dynamic_array<SkyboxSphereVertex> vertices(kMemTempAlloc);
        BuildSkyboxSphereVertices(vertices);
        gSkyboxBuffers.sphere = device.CreateVertexBuffer();
        if (gSkyboxBuffers.sphere == nullptr)
            return nullptr;
        // Kept beside the buffer because the vertex list is gone after this block and the draw
        // still needs its length.
        gSkyboxBuffers.sphereVertexCount = uint32_t(vertices.size());
        device.UpdateBuffer(gSkyboxBuffers.sphere, 0, sizeof(SkyboxSphereVertex),
                            uint32_t(vertices.size() * sizeof(SkyboxSphereVertex)), vertices.data(), 0);
    }
    return gSkyboxBuffers.sphere;
}

// Draws a plain triangle list in which each triangle brings its own three vertices. The stride and
// texCoordDimension must describe the same vertex struct, since one steps through the buffer and
// the other builds the declaration.
void DrawSkyboxVertices(GfxDevice& device, VertexBuffer* buffer, uint32_t stride, uint8_t texCoordDimension,
                        uint32_t firstVertex, uint32_t vertexCount, const VertexInputBindings& bindings)
{
    VertexStreamSource stream{buffer, stride, 0};
    DrawBuffersRange range = {};
    range.topology = kPrimitiveTriangles;
    range.firstVertex = firstVertex;
    range.vertexCount = vertexCount;
    range.instanceCount = 1;
    device.DrawBuffers(nullptr, &stream, 1, &range, 1, device.GetVertexDeclaration(SkyboxLayout(texCoordDimension)),
                       bindings);
}

Tessarine::SubShader* ActiveSubShader(Material& material)
{
    Shader* shader = material.GetShader();
    Tessarine::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    return runtime != nullptr ? runtime->GetActiveSubShader() : nullptr;
}

// The range test comes first, so GetPass is never called with an index outside the sub-shader.
bool IsNormalPass(Tessarine::SubShader& subShader, int32_t pass)
{
    return pass >= 0 && pass < subShader.GetPassCount() &&
           subShader.GetPass(pass)->GetType() == Tessarine::Pass::kNormal;
}

bool IsSphereLightMode(int32_t lightMode)
{
    return lightMode == Tessarine::kLightModeAlways || lightMode == Tessarine::kLightModeVertex ||
           lightMode == Tessarine::kLightModeForwardBase;
}

// Makes the pass current and returns the bindings that the following draw needs. Null means that
// nothing may be drawn for this pass.
const VertexInputBindings* ApplySkyPass(Material& material, int32_t pass)
{
    PassGlobals* globals = GetPassGlobals();
    if (globals == nullptr)
        return nullptr;
    Shader* shader = material.GetShader();
    return material.SetPass(pass, *globals, shader != nullptr ? shader->GetActiveSubShaderIndex() : 0);
}

// Six passes alone are not enough: a shader with a lit pass gets the sphere even if it has six.
// Without a runtime shader the answer is true, but DrawSkyboxFace then finds no sub-shader and
// draws nothing.
bool UsesSixSidedCube(Material& material)
{
    if (material.GetPassCount() != kSixSidedPassCount)
        return false;
    Shader* shader = material.GetShader();
    Tessarine::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    return runtime == nullptr || !runtime->HasLitPass();
}

Light* FindSun()
{
    RenderSettings* settings = FindRenderSettings();
    return settings != nullptr ? settings->GetSun() : nullptr;
}

// The light's local -Z axis in world space, which is the direction opposite to its forward axis. A
// light without a transform gives -Z unrotated.
Vector3f SunDirection(const Light& sun)
{
    const GameObject* gameObject = sun.GetGameObject();
    const auto* transform = gameObject != nullptr ? static_cast<const Transform*>(gameObject->GetTransform()) : nullptr;
    const Vector3f down(0.0f, 0.0f, -1.0f);
    return transform != nullptr ? transform->TransformDirection(down) : down;
}

// Without an installed hook the answer is false, so the sun keeps its colour.
bool IsRenderingReflectionProbe()
{
    return gSkyboxLightingHooks.isRenderingReflectionProbe != nullptr &&
           gSkyboxLightingHooks.isRenderingReflectionProbe();
}

// The constants of an all-zero ambient probe: every band zero, and the last vector's w 1, the
// factor the shaders' quadratic band multiplies with.
void SetEmptyAmbientProbe(BuiltinShaderParamValues& values)
{
    static const char* const kNames[] = {"orvex_SHAr", "orvex_SHAg", "orvex_SHAb", "orvex_SHBr",
                                         "orvex_SHBg", "orvex_SHBb", "orvex_SHC"};
    for (const char* name : kNames)
    {
        int row = -1;
        // Comparing the pointers is enough to spot the last name, because name is taken from this
        // same array.
        if (IsBuiltinVectorParam(name, &row))
            values.SetVector(row, Vector4f(0.0f, 0.0f, 0.0f, name == kNames[6] ? 1.0f : 0.0f));
    }
}
}  // namespace

// With a perspective camera, depth -n gives z = 0.999999n - 1.999999n = -n and w = n, so the near
// plane lands at -1. Far away z / w approaches 0.999999, just short of 1, so the sky is not cut
// off at the far plane however large it is. The -1 in the bottom row makes w grow with distance,
// so an orthographic camera also sees the sky in perspective.
Matrix4x4f MakeSkyboxProjection(const Matrix4x4f& cameraProjection, bool orthographic, float nearPlane)
{
    Matrix4x4f projection;
    if (orthographic)
        projection.SetIdentity();
    else
        projection = cameraProjection;
    projection.Get(2, 2) = -0.999999f;
    projection.Get(3, 2) = -1.0f;
    projection.Get(2, 3) = -1.999999f * nearPlane;
    return projection;
}

void DrawSkybox(Material* material, const SkyboxView& view)
{
    GfxDevice* device = PeekGfxDevice();
    if (material == nullptr || device == nullptr)
        return;
    DeviceMatrixScope matrices(*device);
    // Must be the same distance that the caller used for view.perspective; a near clip of 0.3
    // gives 0.003.
    const float nearPlane = view.nearClip * 0.01f;
    const float farPlane = view.farClip * 10.0f;
    Matrix4x4f world;
    // The unit mesh is scaled first and moved second, which keeps it centred on the camera. A far
    // clip of 1000 gives the sphere a radius of 10000, which the projection with its infinite far
    // plane does not clip.
    world.SetTranslate(view.position);
    world.Scale(Vector3f(farPlane, farPlane, farPlane));
    device->SetWorldMatrix(world);
    device->SetProjectionMatrix(MakeSkyboxProjection(view.perspective, view.orthographic, nearPlane));
    SetupSkyboxLighting();
    if (UsesSixSidedCube(*material))
    {
        for (int face = 0; face < kSkyboxFaceCount; ++face)
            DrawSkyboxFace(*material, face);
    }
    else
    {
        DrawSkyboxSphere(*material);
    }
}

void SetupSkyboxLighting()
{
    GfxDevice* device = PeekGfxDevice();
    PassGlobals* globals = GetPassGlobals();
    if (device == nullptr)
        return;
    BuiltinShaderParamValues& values = device->GetBuiltinParamValues();
    const LightBuiltinRows& rows = GetLightBuiltinRows();
    const Light* sun = FindSun();
    const Vector3f direction = sun != nullptr ? SunDirection(*sun) : Vector3f(0.0f, 0.0f, -1.0f);
    // A w of 0 marks a direction instead of a position. It is set even while a reflection probe is
    // drawn; only the colour goes black then.
    values.SetVector(rows.worldSpaceLightPos0, Vector4f(direction.x, direction.y, direction.z, 0.0f));
    Vector4f color(0.0f, 0.0f, 0.0f, 0.0f);
    if (sun != nullptr && !IsRenderingReflectionProbe())
    {
        const ColorRGBA& sunColor = sun->GetLightData().deviceLight.color;
        color = Vector4f(sunColor.r, sunColor.g, sunColor.b, sunColor.a);
    }
    values.SetVector(rows.lightColor0, color);
    // Zero lights clears what an earlier draw may have left in the vertex light constants.
    if (globals != nullptr)
        SetupVertexLights(0, nullptr, *globals);
    SetEmptyAmbientProbe(values);
}

void DrawSkyboxFace(Material& material, int face)
{
    GfxDevice* device = PeekGfxDevice();
    Tessarine::SubShader* subShader = ActiveSubShader(material);
    // The face is checked against the cube as well as the passes, since a material may have more
    // passes than the cube has faces.
    if (device == nullptr || subShader == nullptr || face < 0 || face >= kSkyboxFaceCount ||
        !IsNormalPass(*subShader, face))
        return;
    const VertexInputBindings* bindings = ApplySkyPass(material, face);
    VertexBuffer* buffer = SkyboxCubeBuffer(*device);
    if (bindings == nullptr || buffer == nullptr)
        return;
    // The face number picks both the pass and the vertices, so the pass order must follow the face
    // order of the cube table. With six vertices to a face, face 2 starts at vertex 12.
    DrawSkyboxVertices(*device, buffer, sizeof(SkyboxCubeVertex), 2, uint32_t(face * kSkyboxVerticesPerFace),
                       kSkyboxVerticesPerFace, *bindings);
}

void DrawSkyboxSphere(Material& material)
{
    GfxDevice* device = PeekGfxDevice();
    Tessarine::SubShader* subShader = ActiveSubShader(material);
    if (device == nullptr || subShader == nullptr)
        return;
    for (int32_t pass = 0; pass < subShader->GetPassCount(); ++pass)
    {
        Tessarine::Pass& state = *subShader->GetPass(pass);
        if (state.GetType() != Tessarine::Pass::kNormal || !IsSphereLightMode(state.GetState().GetLightMode()))
            continue;
        // A pass that cannot be applied is skipped and the later ones are still tried.
        // SkyboxSphereBuffer has to run before the draw below, as it also fills in the vertex
        // count.
        const VertexInputBindings* bindings = ApplySkyPass(material, pass);
        VertexBuffer* buffer = SkyboxSphereBuffer(*device);
        if (bindings == nullptr || buffer == nullptr)
            continue;
        DrawSkyboxVertices(*device, buffer, sizeof(SkyboxSphereVertex), 3, 0, gSkyboxBuffers.sphereVertexCount,
                           *bindings);
    }
}

void ReleaseSkyboxBuffers()
{
    GfxDevice* device = PeekGfxDevice();
    if (device != nullptr && device == gSkyboxBuffers.owner)
    {
        if (gSkyboxBuffers.cube != nullptr)
            device->DeleteBuffer(gSkyboxBuffers.cube);
        if (gSkyboxBuffers.sphere != nullptr)
            device->DeleteBuffer(gSkyboxBuffers.sphere);
    }
    // Cleared even when nothing was deleted, so that no pointer to a buffer of a former device
    // survives.
    gSkyboxBuffers = SkyboxBuffers{};
}

// Replaces the whole set; passing a default one removes the hook.
void SetSkyboxLightingHooks(const SkyboxLightingHooks& hooks)
{
    gSkyboxLightingHooks = hooks;
}
