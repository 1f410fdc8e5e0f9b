/*
 * Draws a camera's lens flares in two stages. RenderCameraFlares first calls UpdateFlares, which
 * fades the brightness of the used flares by an on-screen test and a raycast, spread over jobs
 * that it waits for. It then copies the elements of flares that are still bright into records, and
 * geometry jobs turn these into camera-space triangles in a dynamic vertex chunk. Last, it draws
 * the chunk in runs of flares that share a texture, so the draw list and the vertices must keep
 * the same order. The material's ID and the draw counts are state shared across cameras.
 */
#include "Runtime/CameraRendering/FlareRendering.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraSeams.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/Flare.h"
#include "Runtime/CameraRendering/GraphicsBlit.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CoreServices/Color/ConvertColor.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/CoreServices/Modules/IRaycast.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/DynamicVBO.h"
#include "Runtime/GraphicsDevice/GeometryJob.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"
#include "Runtime/Lighting/FlareManager.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/OrvexPropertySheet.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/TexturesImages/Texture.h"

namespace
{
constexpr uint32_t kFlareMaterialHideFlags = 61;
constexpr uint32_t kFlareChannelMask = 13;
constexpr float kDirectionalFlareDistance = 10000.0f;

// Held as an instance ID, not a pointer, so a destroyed material dereferences to null and
// GetFlareMaterial makes a new one.
int32_t gFlareMaterialID = 0;
LazyMeshVertexFormat gFlareFormat{kFlareChannelMask, nullptr};
FlareDrawStats gLastStats;

// Input of one flare's visibility test. brightness points into the camera's vector in the flare
// manager, so that vector must not be resized until the jobs are done. There is one item per slot,
// so no two workers write the same float.
struct FlareVisibilityItem
{
    float* brightness;
    Vector3f viewport;
    Vector3f position;
    bool directional;
    uint32_t layerMask;
    float fadeSpeed;
};

struct FlareVisibilityRecord
{
    int32_t count = 0;
    FlareVisibilityItem items[kFlaresPerVisibilityJob];
};

// Shared by the visibility jobs. It lives on UpdateFlares' stack, which is why that function waits
// before it returns.
struct FlareVisibilityJobs
{
    FlareVisibilityRecord* records;
    Vector3f cameraPosition;
    float farClip;
    float deltaTime;
};

// Holds all that a worker needs for one element, copied by value so that the geometry job touches
// neither the Flare asset nor the flare manager.
struct FlareElementItem
{
    FlareElement element;
    float intensity;
    ColorRGBA lightColor;
    int32_t layout;
    Vector3f point;
    float halfTexelX;
    float halfTexelY;
};

// Allocated by FlareGeometryBuilder and freed by the job that consumes it. The memory is released
// without a destructor call, so the members must need no clean-up.
struct FlareGeometryRecord
{
    GeometryJobOutput output;
    int32_t count;
    bool linear;
    FlareElementItem items[kFlareElementsPerJob];
};

Material* GetFlareMaterial()
{
    if (Material* material = PPtr<Material>(gFlareMaterialID).Dereference())
        return material;
    gFlareMaterialID = 0;
    Shader* shader = FindBuiltinHiddenShader("Hidden/Internal-Flare");
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(shader, kFlareMaterialHideFlags);
    if (material != nullptr)
        gFlareMaterialID = material->GetInstanceID();
    return material;
}

bool IsVisibleFrom(const Vector3f& cameraPosition, const FlareVisibilityItem& item)
{
    IRaycast* raycast = GetRaycastInterface();
    // With no raycast interface nothing can block the view, so the flare counts as visible.
    if (raycast == nullptr)
        return true;
    Vector3f direction;
    float distance;
    if (item.directional)
    {
        // A directional flare's position is a direction, so the ray runs the opposite way over a
        // fixed length instead of towards a point.
        direction = item.position * -1.0f;
        distance = kDirectionalFlareDistance;
    }
    else
    {
        const Vector3f toFlare = item.position - cameraPosition;
        distance = std::sqrt(toFlare.x * toFlare.x + toFlare.y * toFlare.y + toFlare.z * toFlare.z);
        // A camera exactly on the flare would divide by zero. The substitute direction only has to
        // be valid, as the ray then has length 0.
        direction = distance > 0.0f ? toFlare / distance : Vector3f(0.0f, 0.0f, 1.0f);
    }
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (length > 0.0f)
        direction = direction / length;
    RaycastHit hit;
    // The scene queries are not re-entrant: one query at a time across the workers.
    Mutex::AutoLock lock(GetWorldQueryLock());
    // The ray ends at the flare, so geometry behind it doesn't hide it.
    return !raycast->Raycast(Ray(cameraPosition, direction), item.layerMask, 0, hit, distance);
}

// Handles one record, either on a worker or called directly by UpdateFlares when there is no
// scheduler.
void FlareVisibilityJob(void* data, uint32_t index)
{
    auto& jobs = *static_cast<FlareVisibilityJobs*>(data);
    const FlareVisibilityRecord& record = jobs.records[index];
    for (int32_t i = 0; i < record.count; ++i)
    {
        const FlareVisibilityItem& item = record.items[i];
        float target = 0.0f;
        // The cheap screen test comes first, so flares outside the view neither cast a ray nor
        // wait for the query lock.
        if (IsFlareOnScreen(item.viewport, item.directional, jobs.farClip) && IsVisibleFrom(jobs.cameraPosition, item))
            target = 1.0f;
        *item.brightness = FadeFlareBrightness(*item.brightness, target, item.fadeSpeed, jobs.deltaTime);
    }
}

// UpdateFlares waits on the handle, so the completion callback has nothing to do.
void NoCompletion(void*) {}

float FrameDeltaTime()
{
    TimeManager* time = GetTimeManagerPtr();
    // Outside play a step counts as a full second: with a fadeSpeed of 1, a visible flare goes
    // from 0 to full brightness in a single update.
    return IsGamePlaying() && time != nullptr ? time->GetDeltaTime() : 1.0f;
}

// The sRGB decoding curve, with a plain power above 1; 0.5 gives about 0.214. It undoes the curve
// of FlareGammaBrightness.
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

void FlareGeometryJob(void* data)
{
    auto* record = static_cast<FlareGeometryRecord*>(data);
    if (record->output.vertices != nullptr)
    {
        auto* vertices = static_cast<FlareVertex*>(record->output.vertices);
        for (int32_t i = 0; i < record->count; ++i)
        {
            const FlareElementItem& item = record->items[i];
            // Element i starts at vertex i * kFlareVerticesPerElement, which matches the
            // vertexCount that the builder summed for this job.
            BuildFlareElement(item.element, item.point, item.intensity, item.lightColor, item.layout, item.halfTexelX,
                              item.halfTexelY, record->linear, vertices + size_t(i) * kFlareVerticesPerElement);
        }
    }
    // Freed even when no vertex memory was handed out, since the scheduled job is the record's
    // owner.
    ORVEX_FREE(kMemTempJobAlloc, data);
}

bool CameraUsesReplacementShader(Camera& camera)
{
    const CullResults* results = camera.GetRenderLoop().cullResults;
    return results != nullptr && results->replacementShader != nullptr;
}

// One flare ready to draw: its texture and how many elements it added.
struct FlareDraw
{
    Texture* texture;
    int32_t elementCount;
};

// Collects elements into fixed-size records, with one geometry job each. Each record is its own
// allocation, so the output pointer stored in a job stays valid while m_Jobs grows. After
// scheduling, the jobs own and free the records, so nothing may be added any more.
class FlareGeometryBuilder
{
public:
    FlareGeometryBuilder(uint32_t fence, bool linear) : m_Jobs(kMemTempAlloc), m_Fence(fence), m_Linear(linear) {}

    void Add(const FlareElementItem& item)
    {
        if (m_Current == nullptr || m_Current->count == kFlareElementsPerJob)
            StartRecord();
        if (m_Current == nullptr)
            return;
        m_Current->items[m_Current->count++] = item;
        // StartRecord pushes a job with each record, so back() describes m_Current. Counting real
        // elements means that a partly filled record asks for no unused vertices.
        m_Jobs.back().vertexCount += kFlareVerticesPerElement;
    }
    // A flare's elements start in a record that has room for all of them.
    void BeginFlare(int32_t elementCount)
    {
        // Clearing the pointer only closes the record; its job stays in m_Jobs and the next Add
        // opens a new one. With 2 places left, a flare of 3 elements moves on to a fresh record.
        if (m_Current != nullptr && m_Current->count + elementCount > kFlareElementsPerJob)
            m_Current = nullptr;
    }
    dynamic_array<GeometryJobDesc>& Jobs() { return m_Jobs; }

private:
    void StartRecord()
    {
        void* memory = ORVEX_MALLOC_ALIGNED(kMemTempJobAlloc, sizeof(FlareGeometryRecord), 16);
        if (memory == nullptr)
        {
            m_Current = nullptr;
            return;
        }
        m_Current = new (memory) FlareGeometryRecord();
        m_Current->linear = m_Linear;
        GeometryJobDesc job = {};
        job.fence = m_Fence;
        job.output = &m_Current->output;
        job.vertexStride = int32_t(sizeof(FlareVertex));
        m_Jobs.push_back(job);
    }

    dynamic_array<GeometryJobDesc> m_Jobs;
    FlareGeometryRecord* m_Current = nullptr;
    uint32_t m_Fence;
    bool m_Linear;
};

void DrawFlareRun(DynamicVBO& vbo, const DynamicVBOChunkHandle& chunk, const VertexInputBindings* bindings,
                  uint32_t firstVertex, uint32_t vertexCount)
{
    MeshVertexFormat* format = gFlareFormat.Get();
    // The render loop's first call arrives before any pass is set and with no vertices, and ends
    // here.
    if (bindings == nullptr || format == nullptr || vertexCount == 0)
        return;
    DynamicVBODrawRange range{uint32_t(sizeof(FlareVertex)), firstVertex * uint32_t(sizeof(FlareVertex)), vertexCount, 0, 0};
    vbo.DrawChunk(chunk, *bindings, kFlareChannelMask, format->GetVertexDeclaration(bindings->usedChannels, nullptr),
                  &range, 1);
    ++gLastStats.draws;
}
}  // namespace

// Moves the brightness towards the target, falling at half the speed at which it rises. With
// fadeSpeed 3 and deltaTime 0.1, 0.2 rises to 0.5 but falls only to 0.05. The limits are 1 and 0,
// not the target, which fits a caller that passes just those two values.
float FadeFlareBrightness(float brightness, float target, float fadeSpeed, float deltaTime)
{
    const float step = fadeSpeed * deltaTime;
    if (target > brightness)
        return std::min(brightness + step, 1.0f);
    if (target < brightness)
        return std::max(brightness - step * 0.5f, 0.0f);
    return brightness;
}

bool IsFlareOnScreen(const Vector3f& p, bool directional, float farClip)
{
    // Only flares with a real position have a depth to compare. The negated form also rejects a
    // NaN depth.
    if (!directional && !(p.z < farClip))
        return false;
    return p.x > 0.0f && p.x < 1.0f && p.y > 0.0f && p.y < 1.0f;
}

// Finds the part of the texture that holds an image. The v range runs opposite to the texture's
// own, and BuildFlareElement flips it with 1 - v. The hx and hy insets keep filtering from picking
// up neighbouring images.
FlareUVRect GetFlareElementUV(int32_t layout, int32_t image, float hx, float hy)
{
    if (layout == 0)
    {
        if (image <= 0)
            return {hx, 1.0f - hx, hy, 0.5f - hy};
        // Images 1 to 4 share the v range 0.5 to 1 as a 2 by 2 grid: image 3 gives c = 0 and r =
        // 1, so u 0 to 0.5 and v 0.75 to 1 before the inset.
        const int32_t c = (image - 1) % 2;
        const int32_t r = (image - 1) / 2;
        return {0.5f * c + hx, 0.5f * (c + 1) - hx, 0.5f + 0.25f * r + hy, 0.5f + 0.25f * (r + 1) - hy};
    }
    if (layout == 1)
    {
        if (image <= 0)
            return {0.0f, 1.0f - hx, 0.0f, 0.5f - hy};
        if (image == 1)
            return {0.0f, 0.5f - hx, 0.5f, 0.75f - hy};
        if (image == 2)
            return {0.0f, 0.5f - hx, 0.75f, 1.0f - hy};
        // Images from 3 on use two columns of small cells: image 6 gives c = 1 and r = 1, so u
        // 0.75 to 1 and v 0.625 to 0.75 before the inset.
        const int32_t c = (image - 3) % 2;
        const int32_t r = (image - 3) / 2;
        return {0.5f + 0.25f * c + hx, 0.5f + 0.25f * (c + 1) - hx, 0.5f + 0.125f * r + hy,
                0.5f + 0.125f * (r + 1) - hy};
    }
    // Other layouts are an n by n grid, with n at least 1 so that nothing divides by zero. Layout
    // 5 and image 6 give n = 4, c = 2, r = 1: u 0.5 to 0.75 and v 0.25 to 0.5 before the inset.
    const int32_t n = std::max(layout - 1, 1);
    const float e = 1.0f / float(n);
    const int32_t c = std::max(image, 0) % n;
    const int32_t r = std::max(image, 0) / n;
    return {c * e + hx, (c + 1) * e - hx, r * e + hy, (r + 1) * e - hy};
}

// The sRGB encoding curve applied to an intensity: 0.5 gives about 0.735. Values above 1 aren't
// clamped but follow a plain power.
float FlareGammaBrightness(float k)
{
    if (k <= 0.0f)
        return 0.0f;
    if (k <= 0.0031308f)
        return 12.92f * k;
    if (k < 1.0f)
        return 1.055f * std::pow(k, 1.0f / 2.4f) - 0.055f;
    if (k == 1.0f)
        return 1.0f;
    return std::pow(k, 1.0f / 2.2f);
}

// Writes one element as two triangles in camera space. point is the flare in camera space; the
// element is shifted from it towards the view axis and keeps its depth.
void BuildFlareElement(const FlareElement& element, const Vector3f& point, float intensity, const ColorRGBA& lightColor,
                       int32_t layout, float hx, float hy, bool linear, FlareVertex* out)
{
    const float length = std::sqrt(point.x * point.x + point.y * point.y);
    // On the view axis the flare has no direction, so a rotating element falls back to the x axis.
    const float dx = length > 1e-5f ? point.x / length : 1.0f;
    const float dy = length > 1e-5f ? point.y / length : 0.0f;
    const FlareUVRect uv = GetFlareElementUV(layout, element.imageIndex, hx, hy);
    // Scaling by depth cancels the perspective division, so the size on screen doesn't depend on
    // how far away the flare is.
    const float s = element.size * point.z * (element.zoom ? intensity * 0.01f : 0.01f);
    // A rotating element turns with the flare's direction. The corners lie 1.4 * s from the
    // centre, close to the square root of 2 times s of the unrotated square, so the size hardly
    // changes.
    const float d = element.rotate ? 1.4f * s * dx : s;
    const float c = element.rotate ? 1.4f * s * dy : s;
    // Position 0 stays on the flare, 1 lands on the view axis and larger values cross to the other
    // side: with point.x = 4, position 1.5 gives -2.
    const float px = (1.0f - element.position) * point.x;
    const float py = (1.0f - element.position) * point.y;
    const float h = FlareGammaBrightness(intensity);
    ColorRGBA color = element.color;
    if (element.useLightColor)
    {
        color = ColorRGBA(color.r * lightColor.r, color.g * lightColor.g, color.b * lightColor.b, color.a * lightColor.a);
        // fade counts only together with useLightColor; an element with its own colour is scaled
        // by the brightness in either case.
        if (element.fade)
            color = ColorRGBA(color.r * h, color.g * h, color.b * h, color.a * h);
    }
    else
    {
        color = ColorRGBA(color.r * h, color.g * h, color.b * h, color.a * h);
    }
    ColorRGBA32 packed = ConvertColorToRGBA32(color);
    if (linear)
    {
        // Alpha is left as it is, since only the colour channels are gamma encoded.
        packed.r = ConvertColorChannelToByte(GammaToLinearChannel(packed.r / 255.0f));
        packed.g = ConvertColorChannelToByte(GammaToLinearChannel(packed.g / 255.0f));
        packed.b = ConvertColorChannelToByte(GammaToLinearChannel(packed.b / 255.0f));
    }
    // When point.z is negative, s is negative too, so the corner at px - d lies on the right; that
    // is why it takes u1.
    const FlareVertex corners[4] = {
        {{px - d, py - c, point.z}, packed, {uv.u1, 1.0f - uv.v0}},
        {{px + c, py - d, point.z}, packed, {uv.u0, 1.0f - uv.v0}},
        {{px + d, py + c, point.z}, packed, {uv.u0, 1.0f - uv.v1}},
        {{px - c, py + d, point.z}, packed, {uv.u1, 1.0f - uv.v1}},
    };
    // The triangles share the diagonal from corner 0 to corner 2.
    const int order[kFlareVerticesPerElement] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < kFlareVerticesPerElement; ++i)
        out[i] = corners[order[i]];
}

// Brings the camera's brightness values up to date and returns only once they are written. A
// camera unknown to the manager is left alone.
void UpdateFlares(Camera& camera)
{
    FlareManager& manager = GetFlareManager();
    std::vector<float>* brightness = manager.FindCameraBrightnessForWriting(camera);
    if (brightness == nullptr)
        return;
    const std::vector<FlareEntry>& flares = manager.GetFlares();
    dynamic_array<FlareVisibilityRecord> records(kMemTempAlloc);
    const Vector3f cameraPosition = camera.GetPosition();
    // A flare and its brightness share a slot number; stopping at the shorter list keeps both
    // lookups in range.
    for (size_t slot = 0; slot < flares.size() && slot < brightness->size(); ++slot)
    {
        const FlareEntry& flare = flares[slot];
        if (!flare.used)
            continue;
        if (records.empty() || records.back().count == kFlaresPerVisibilityJob)
            records.push_back(FlareVisibilityRecord{});
        FlareVisibilityItem& item = records.back().items[records.back().count++];
        item.brightness = &(*brightness)[slot];
        item.viewport = camera.WorldToViewportPoint(flare.directional ? cameraPosition + flare.position : flare.position);
        item.position = flare.position;
        item.directional = flare.directional;
        // Inverted because the raycast takes the layers to hit: an ignoreLayers of 4 clears only
        // bit 2.
        item.layerMask = ~uint32_t(flare.ignoreLayers);
        item.fadeSpeed = flare.fadeSpeed;
    }
    if (records.empty())
        return;
    // Taken after the last push_back, as growing the array may move the records.
    FlareVisibilityJobs jobs{records.data(), cameraPosition, camera.GetFar(), FrameDeltaTime()};
    if (HasGlobalJobScheduler())
    {
        JobWaitHandle handle;
        ScheduleIndexedJobs(handle, &FlareVisibilityJob, &jobs, uint32_t(records.size()), &NoCompletion);
        WaitForJobWaitHandle(handle);
    }
    else
    {
        for (uint32_t i = 0; i < uint32_t(records.size()); ++i)
            FlareVisibilityJob(&jobs, i);
    }
}

void RenderCameraFlares(Camera& camera, PassGlobals& passGlobals)
{
    // Reset before the early returns, so a camera that draws nothing leaves zero counts.
    gLastStats = FlareDrawStats{};
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr || CameraUsesReplacementShader(camera))
        return;
    // Only cameras with an enabled flare layer are registered; the others draw no flares.
    FlareManager& manager = GetFlareManager();
    if (manager.FindCameraBrightness(camera) == nullptr)
        return;
    Material* material = GetFlareMaterial();
    if (material == nullptr || material->GetShader() == nullptr)
        return;
    UpdateFlares(camera);
    // Looked up after UpdateFlares, so the values already include this frame's fade.
    const std::vector<float>& brightness = *manager.FindCameraBrightness(camera);
    DynamicVBO* vbo = device->GetDynamicVBO();
    if (vbo == nullptr)
        return;

    const Matrix4x4f& worldToCamera = camera.GetWorldToCameraMatrix();
    const RenderSettings* settings = FindRenderSettings();
    // From here on, each path has to end this fence, including the one with nothing to draw.
    const uint32_t fence = device->AllocateGeometryJobFence();
    FlareGeometryBuilder builder(fence, GetCachedColorSpace() == 1);
    dynamic_array<FlareDraw> draws(kMemTempAlloc);
    const std::vector<FlareEntry>& flares = manager.GetFlares();
    for (size_t slot = 0; slot < flares.size() && slot < brightness.size(); ++slot)
    {
        const FlareEntry& flare = flares[slot];
        const float b = brightness[slot];
        Flare* asset = dynamic_cast<Flare*>(Object::IDToPointer(flare.flare));
        Texture* texture = asset != nullptr ? asset->texture.Dereference() : nullptr;
        // A hidden flare is still drawn until its brightness has faded to 0. Testing the texture
        // before the elements matters: it is null whenever the asset is.
        if (!flare.used || !(b > 0.0f) || texture == nullptr || asset->elements.empty())
            continue;
        // A directional flare has no place in the scene, so it is put at -2 times the near
        // distance along its position vector, transformed without the camera's translation.
        const Vector3f point = flare.directional
                                   ? worldToCamera.MultiplyVector3(flare.position * (-2.0f * camera.GetNear()))
                                   : worldToCamera.MultiplyPoint3(flare.position);
        float intensity = b * flare.brightness;
        if (asset->useFog && settings != nullptr)
            intensity *= 1.0f - settings->GetFogFactor(point.z);
        // Half a texel: a texel size of 1/256 gives 1/512. The sign is dropped so that the inset
        // can't turn outward.
        const float hx = std::fabs(texture->GetTexelSizeX()) * 0.5f;
        const float hy = std::fabs(texture->GetTexelSizeY()) * 0.5f;
        // Capped so that a flare fits in one record; elements beyond the cap aren't drawn.
        const int32_t elementCount = int32_t(std::min(asset->elements.size(), size_t(kFlareElementsPerJob)));
        builder.BeginFlare(elementCount);
        for (int32_t i = 0; i < elementCount; ++i)
            builder.Add(FlareElementItem{asset->elements[size_t(i)], intensity, flare.color, asset->textureLayout, point,
                                         hx, hy});
        draws.push_back(FlareDraw{texture, elementCount});
    }
    gLastStats.records = int(builder.Jobs().size());
    if (builder.Jobs().empty())
    {
        device->EndGeometryJob(fence);
        return;
    }
    DynamicVBOChunkHandle chunk;
    device->ScheduleDynamicVBOGeometryJobs(&FlareGeometryJob, builder.Jobs().data(), int32_t(builder.Jobs().size()),
                                           kPrimitiveTriangles, chunk);
    device->EndGeometryJob(fence);

    const Matrix4x4f savedView = device->GetViewMatrix();
    const Matrix4x4f savedWorld = device->GetWorldMatrix();
    Matrix4x4f identity;
    identity.SetIdentity();
    // The vertices are already in camera space, so view and world must not transform them again.
    // Both are restored after drawing.
    device->SetViewMatrix(identity);
    device->SetWorldMatrix(identity);
    static const FastPropertyName flareTexture("_FlareTexture");
    Shader* shader = material->GetShader();
    const int32_t subShader = shader->GetActiveSubShaderIndex();
    const Texture* currentTexture = nullptr;
    const VertexInputBindings* bindings = nullptr;
    uint32_t first = 0;
    uint32_t pending = 0;
    for (const FlareDraw& draw : draws)
    {
        if (draw.texture != currentTexture)
        {
            // The pending vertices belong to the previous texture, so they are drawn before the
            // pass changes. With 3 and 2 elements on one texture and then 4 on another, the runs
            // are 30 vertices from 0 and 24 from 30.
            DrawFlareRun(*vbo, chunk, bindings, first, pending);
            first += pending;
            pending = 0;
            passGlobals.properties.SetTexture(flareTexture, OrvexPropertySheet::ResolveTexture(draw.texture->GetInstanceID()));
            // Set after the texture property, so that the pass is applied with the new texture.
            bindings = material->SetPass(0, passGlobals, subShader);
            currentTexture = draw.texture;
        }
        pending += uint32_t(draw.elementCount * kFlareVerticesPerElement);
    }
    // The loop draws a run only when the texture changes, so the last one is still pending here.
    DrawFlareRun(*vbo, chunk, bindings, first, pending);
    device->SetViewMatrix(savedView);
    device->SetWorldMatrix(savedWorld);
}

// Camera rendering reaches RenderCameraFlares through this hook.
void InstallFlareRendering()
{
    GetCameraRenderingSeam().renderFlares = &RenderCameraFlares;
}

// Unlike GetFlareMaterial, this never creates the material, and gives null if there is none.
Material* GetFlareMaterialIfMade()
{
    return PPtr<Material>(gFlareMaterialID).Dereference();
}

// Drops only the ID and destroys nothing; the next camera that draws flares makes a new material.
void ForgetFlareMaterial()
{
    gFlareMaterialID = 0;
}

// Covers just the latest RenderCameraFlares call, not a sum over cameras.
FlareDrawStats GetLastFlareDrawStats()
{
    return gLastStats;
}
