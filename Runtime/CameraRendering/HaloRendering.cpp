/*
 * Draws the halos of the halo manager as one triangle strip in camera space. InstallHaloRendering
 * sets the hooks that hand one shared renderable to the render manager, and its RenderRenderable
 * leads to RenderCameraHalos. That method culls on the calling thread, copies the surviving halos
 * into blocks of up to 64 and schedules HaloGeometryJob, which fades the colours, writes the
 * vertices and frees its block. The material is remembered by instance ID in a global that all
 * cameras share.
 */
#include "Runtime/CameraRendering/HaloRendering.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/GraphicsBlit.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/DynamicVBO.h"
#include "Runtime/GraphicsDevice/GeometryJob.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"

namespace
{
constexpr uint32_t kHaloMaterialHideFlags = 61;
// Position, colour and texture coordinate 0.
constexpr uint32_t kHaloChannelMask = 13;

int32_t gHaloMaterialID = 0;
LazyMeshVertexFormat gHaloFormat{kHaloChannelMask, nullptr};

// Input block of one geometry job, owned by RenderCameraHalos until scheduling and by the job
// afterwards. The halos are copies with the camera-space position filled in, so the job needs
// neither the manager nor the camera.
struct HaloJob
{
    GeometryJobOutput output;
    int32_t count;
    Halo halos[kHalosPerJob];
};

class HaloRenderable : public Renderable
{
public:
    void RenderRenderable(Camera& camera) override { RenderCameraHalos(camera); }
};
HaloRenderable gHaloRenderable;

Material* GetHaloMaterial()
{
    // The ID is resolved on every call, so a material destroyed in the meantime comes back as null
    // and is made anew below; a kept pointer would dangle.
    if (Material* material = PPtr<Material>(gHaloMaterialID).Dereference())
        return material;
    gHaloMaterialID = 0;
    Shader* shader = FindBuiltinHiddenShader("Hidden/Internal-Halo");
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(shader, kHaloMaterialHideFlags);
    if (material != nullptr)
        gHaloMaterialID = material->GetInstanceID();
    return material;
}

float GammaToLinearChannel(float x)
{
    if (x <= 0.04045f)
        return x / 12.92f;
    if (x < 1.0f)
        return std::pow((x + 0.055f) / 1.055f, 2.4f);
    if (x == 1.0f)
        return 1.0f;
    return std::pow(x, 2.2f);
}

// Example: 128 / 255 is 0.502, which converts to about 0.216 and rounds to 55. The input stays
// within 0 to 1, so the 2.2 power branch is not reached from here.
uint8_t ToLinearByte(uint8_t channel)
{
    return uint8_t(std::lround(std::fmin(GammaToLinearChannel(float(channel) / 255.0f), 1.0f) * 255.0f));
}

void HaloGeometryJob(void* data)
{
    auto* job = static_cast<HaloJob*>(data);
    // Without an output buffer nothing is written, but the block is still freed at the end, since
    // no one else holds it by then.
    if (job->output.vertices != nullptr)
    {
        auto* vertices = static_cast<HaloVertex*>(job->output.vertices);
        const bool linear = GetCachedColorSpace() == 1;
        for (int32_t i = 0; i < job->count; ++i)
        {
            const Halo& halo = job->halos[i];
            // Halo i owns the 21 vertices from i * 21 on, so halo 2 of a block starts at vertex
            // 42.
            BuildHaloFan(halo.cameraPosition, halo.size,
                         HaloFadeColor(halo.color, halo.cameraPosition.z, halo.size, linear),
                         vertices + size_t(i) * kHaloVertexCount);
        }
    }
    ORVEX_FREE(kMemTempJobAlloc, data);
}

bool CameraUsesReplacementShader(Camera& camera)
{
    const CullResults* results = camera.GetRenderLoop().cullResults;
    return results != nullptr && results->replacementShader != nullptr;
}

void AddHaloRenderable(void*, int queue)
{
    if (RenderManager* manager = TryGetRenderManager())
        manager->AddRenderable(queue, &gHaloRenderable);
}

void RemoveHaloRenderable(void*)
{
    if (RenderManager* manager = TryGetRenderManager())
        manager->RemoveRenderable(&gHaloRenderable);
}
}  // namespace

// The fade works on the gamma values and the conversion comes after it; swapping the two would
// change the look of half-faded halos. Alpha is faded but not converted.
ColorRGBA32 HaloFadeColor(ColorRGBA32 color, float z, float size, bool linear)
{
    if (z > -2.0f * size)
    {
        // At z = -1.5 * size this gives floor(382.5 - 255 + 0.5) + 1 = 129, so a channel of 255
        // becomes 128. At -2 * size it gives 256, which leaves a channel unchanged, and at -size
        // it gives 1, which shifts every channel down to 0.
        const int32_t e =
            std::clamp(int32_t(std::floor(-255.0f * z / size - 255.0f + 0.5f)) + 1, int32_t(0), int32_t(256));
        color.r = uint8_t((int32_t(color.r) * e) >> 8);
        color.g = uint8_t((int32_t(color.g) * e) >> 8);
        color.b = uint8_t((int32_t(color.b) * e) >> 8);
        color.a = uint8_t((int32_t(color.a) * e) >> 8);
    }
    if (linear)
    {
        color.r = ToLinearByte(color.r);
        color.g = ToLinearByte(color.g);
        color.b = ToLinearByte(color.b);
    }
    return color;
}

// Each rim point is preceded by the centre, so in the strip only the triangles of the form rim,
// centre, next rim have an area: eight of 19, the last closing the ring from rim[7] to rim[0].
void BuildHaloFan(const Vector3f& c, float b, ColorRGBA32 color, HaloVertex* out)
{
    // The camera looks along negative z, so adding a third of the size moves the centre towards
    // it. A halo that passed the culling test has z <= -size, so the raised centre still lies in
    // front of the camera.
    const HaloVertex center{{c.x, c.y, c.z + 0.333f * b}, color, {0.5f, 0.5f}};
    const HaloVertex rim[8] = {
        {{c.x - b, c.y, c.z}, color, {0.0f, 0.5f}},     {{c.x - b, c.y - b, c.z}, color, {0.0f, 0.0f}},
        {{c.x, c.y - b, c.z}, color, {0.5f, 0.0f}},     {{c.x + b, c.y - b, c.z}, color, {1.0f, 0.0f}},
        {{c.x + b, c.y, c.z}, color, {1.0f, 0.5f}},     {{c.x + b, c.y + b, c.z}, color, {1.0f, 1.0f}},
        {{c.x, c.y + b, c.z}, color, {0.5f, 1.0f}},     {{c.x - b, c.y + b, c.z}, color, {0.0f, 1.0f}},
    };
    HaloVertex* v = out;
    *v++ = center;
    for (const HaloVertex& point : rim)
    {
        *v++ = center;
        *v++ = point;
    }
    *v++ = center;
    *v++ = rim[0];
    *v++ = center;
    *v++ = center;
}

void RenderCameraHalos(Camera& camera)
{
    HaloManager* manager = GetHaloManager();
    GfxDevice* device = PeekGfxDevice();
    PassGlobals* globals = GetPassGlobals();
    // These exits come before the fence is allocated, because a fence that has been allocated must
    // be ended on every path.
    if (manager == nullptr || manager->GetHalos().empty() || device == nullptr || globals == nullptr ||
        CameraUsesReplacementShader(camera))
        return;
    Material* material = GetHaloMaterial();
    DynamicVBO* vbo = device->GetDynamicVBO();
    if (material == nullptr || vbo == nullptr)
        return;

    const uint32_t mask = camera.GetCullingMask();
    const Matrix4x4f& worldToCamera = camera.GetWorldToCameraMatrix();
    const uint32_t fence = device->AllocateGeometryJobFence();
    dynamic_array<GeometryJobDesc> jobs(kMemTempAlloc);
    HaloJob* current = nullptr;
    int32_t drawn = 0;
    for (const Halo& source : manager->GetHalos())
    {
        Halo halo = source;
        halo.cameraPosition = worldToCamera.MultiplyPoint3(halo.position);
        // Written as a negation so that a NaN depth is dropped too. The test also protects
        // HaloFadeColor: with size 0 the remaining depths are not above 0, so the division by size
        // is not reached.
        if (!(halo.cameraPosition.z <= -halo.size) || (mask & uint32_t(halo.layers)) == 0)
            continue;
        // A new block starts when the last is full: 130 visible halos give blocks of 64, 64 and 2,
        // with 1344, 1344 and 42 vertices.
        if (current == nullptr || current->count == kHalosPerJob)
        {
            void* memory = ORVEX_MALLOC_ALIGNED(kMemTempJobAlloc, sizeof(HaloJob), 16);
            // Out of memory ends the collection, and the halos gathered so far are still drawn.
            if (memory == nullptr)
                break;
            // The parentheses zero the block, so count starts at 0.
            current = new (memory) HaloJob();
            GeometryJobDesc job = {};
            job.fence = fence;
            job.output = &current->output;
            job.vertexStride = int32_t(sizeof(HaloVertex));
            jobs.push_back(job);
        }
        current->halos[current->count++] = halo;
        jobs.back().vertexCount += kHaloVertexCount;
        ++drawn;
    }
    if (jobs.empty())
    {
        device->EndGeometryJob(fence);
        return;
    }
    DynamicVBOChunkHandle chunk;
    // From here on the jobs may already have freed their blocks, so nothing below reads them; the
    // vertex total comes from the separate counter.
    device->ScheduleDynamicVBOGeometryJobs(&HaloGeometryJob, jobs.data(), int32_t(jobs.size()), kPrimitiveTriangleStrip,
                                           chunk);
    device->EndGeometryJob(fence);

    const Matrix4x4f savedView = device->GetViewMatrix();
    const Matrix4x4f savedWorld = device->GetWorldMatrix();
    Matrix4x4f identity;
    identity.SetIdentity();
    // The vertices are already in camera space, so view and world must not transform them again.
    // The saved matrices are copies and are put back after the draw, also when the draw itself is
    // skipped.
    device->SetViewMatrix(identity);
    device->SetWorldMatrix(identity);
    Shader* shader = material->GetShader();
    const VertexInputBindings* bindings =
        material->SetPass(0, *globals, shader != nullptr ? shader->GetActiveSubShaderIndex() : 0);
    MeshVertexFormat* format = gHaloFormat.Get();
    if (bindings != nullptr && format != nullptr)
    {
        DynamicVBODrawRange range{uint32_t(sizeof(HaloVertex)), 0, uint32_t(drawn * kHaloVertexCount), 0, 0};
        vbo->DrawChunk(chunk, *bindings, kHaloChannelMask, format->GetVertexDeclaration(bindings->usedChannels, nullptr),
                       &range, 1);
    }
    device->SetViewMatrix(savedView);
    device->SetWorldMatrix(savedWorld);
}

void InstallHaloRendering()
{
    RenderableRegistrationHooks registration;
    registration.add = &AddHaloRenderable;
    registration.remove = &RemoveHaloRenderable;
    SetHaloRenderableRegistrationHooks(registration);
    // Starting from the current hooks keeps the entries that others have set; only the two for the
    // halo manager are replaced.
    RenderManagerHooks hooks = GetRenderManagerHooks();
    hooks.onInitialized = &CreateHaloManager;
    hooks.onCleanup = &DestroyHaloManager;
    SetRenderManagerHooks(hooks);
}

Material* GetHaloMaterialIfMade()
{
    return PPtr<Material>(gHaloMaterialID).Dereference();
}

// Drops the ID only and does not destroy the material; the next draw with halos makes a new one.
void ForgetHaloMaterial()
{
    gHaloMaterialID = 0;
}
