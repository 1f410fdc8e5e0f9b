/*
 * Draws the scene's reflections into a temporary target and then blends that target into the light
 * target. The default reflection fills the screen first, and the probes are blended over it from
 * least to most important, each as a box volume or, when it may span the whole view depth, as a
 * quad. Probe draws test against the camera's own depth and stencil, so those must already hold
 * the scene. Every draw follows one order: builtin constants and blend factors, then SetPass, then
 * state overrides on the device, then geometry.
 */
#include "Runtime/CameraRendering/RenderLoops/DeferredReflections.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CommandBufferLists.h"
#include "Runtime/CameraRendering/RenderLoops/LightVolumeDrawing.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/SubMeshDrawing.h"
#include "Runtime/Lighting/ReflectionProbe.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/TexturePropertyValues.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/OrvexPropertySheet.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/GLTextureSettings.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"
#include "Runtime/TexturesImages/Texture.h"

namespace
{
constexpr int kCameraEventBeforeReflections = 21;
constexpr int kCameraEventAfterReflections = 22;
constexpr int32_t kRTFormatReflectionsPacked = 8;
constexpr int32_t kReflectionBoxMeshClassID = 43;
constexpr int32_t kReflectionProbePass = 0;
constexpr int32_t kReflectionCombinePass = 1;
// The quads and clip tests sit just inside the clip planes, so nothing at either plane is lost.
constexpr float kReflectionNearFactor = 1.001f;
constexpr float kReflectionFarFactor = 0.999f;
// Applies only to the value handed to the shader; the drawn box grows by the probe's unclamped
// blend distance.
constexpr float kMinimumBlendDistance = 0.001f;
constexpr uint8_t kReflectionCompareEqual = 3;
constexpr uint8_t kReflectionCompareGreater = 5;
constexpr uint8_t kReflectionCompareAlways = 8;
constexpr uint8_t kReflectionOperationZero = 1;
constexpr int32_t kReflectionCullFront = 1;
constexpr uint8_t kStencilDrawnBit = 0x80;
// The drawn bit and the scratch bit together (0x80 | 0x10): scene pixels that the current probe's
// volume has marked.
constexpr uint8_t kStencilMarkedBits = 0x90;
constexpr uint8_t kStencilScratchBit = 0x10;
constexpr float kBlendOne = 1.0f;
constexpr float kBlendZero = 0.0f;
constexpr float kBlendDestinationColor = 2.0f;
constexpr float kBlendSourceAlpha = 5.0f;
constexpr float kBlendOneMinusSourceAlpha = 10.0f;

int ReflectionVectorRow(const char* name)
{
    int row = -1;
    IsBuiltinVectorParam(name, &row);
    return row;
}

// What one probe (or the default reflection) hands the reflection pass.
struct ReflectionProbeConstants
{
    int32_t textureID = 0;
    Vector4f hdrDecode;
    Vector4f boxMin;
    Vector4f boxMax;
    // The w component is the box projection switch: 1 on, 0 off.
    Vector4f probePosition;
    Vector4f blendDistance;
};

void SetReflectionProbeConstants(GfxDevice& device, const ReflectionProbeConstants& constants)
{
    static const int hdrRow = ReflectionVectorRow("orvex_SpecCube0_HDR");
    static const int boxMinRow = ReflectionVectorRow("orvex_SpecCube0_BoxMin");
    static const int boxMaxRow = ReflectionVectorRow("orvex_SpecCube0_BoxMax");
    static const int positionRow = ReflectionVectorRow("orvex_SpecCube0_ProbePosition");
    // The blend distance travels in the second probe's position row, in w, and so overwrites
    // whatever that row held.
    static const int blendRow = ReflectionVectorRow("orvex_SpecCube1_ProbePosition");
    static const int textureRow = [] {
        int row = -1;
        IsBuiltinTexParam("orvex_SpecCube0", &row);
        return row;
    }();
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    values.SetVector(hdrRow, constants.hdrDecode);
    values.SetVector(boxMinRow, constants.boxMin);
    values.SetVector(boxMaxRow, constants.boxMax);
    values.SetVector(positionRow, constants.probePosition);
    values.SetVector(blendRow, constants.blendDistance);
    // Reads the entry back and changes two fields, so its other settings survive.
    BuiltinTexEnv texture = values.GetTexEnv(textureRow);
    texture.textureID = constants.textureID;
    texture.dimension = kTexDimCUBE;
    values.SetTexEnv(textureRow, texture);
}

int32_t DrawingIDOf(const Texture* texture)
{
    return texture != nullptr ? int32_t(texture->GetTextureID()) : 0;
}

ReflectionProbeConstants DefaultReflectionConstants()
{
    const ReflectionProbes* probes = GetReflectionProbes();
    float decode[4];
    ReflectionProbeConstants constants;
    if (probes != nullptr)
    {
        const Texture* texture = PPtr<Texture>(probes->GetDefaultReflectionTexture()).Dereference();
        constants.textureID = DrawingIDOf(texture);
        probes->GetDefaultReflectionHDRDecode(decode);
    }
    else
    {
        // With no probe manager a black cube stands in, so the pass still has a cube map to
        // sample.
        constants.textureID = int32_t(GetBuiltinBlackCubeTextureID());
        GetProbeTextureDecode(nullptr, 1.0f, decode);
    }
    const float infinity = std::numeric_limits<float>::infinity();
    constants.hdrDecode = Vector4f(decode[0], decode[1], decode[2], decode[3]);
    // An infinite box contains every position, so the default reflection has no edge at which to
    // fade, and the zero w of the probe position leaves box projection off.
    constants.boxMin = Vector4f(-infinity, -infinity, -infinity, 1.0f);
    constants.boxMax = Vector4f(infinity, infinity, infinity, 1.0f);
    constants.probePosition = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    constants.blendDistance = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
    return constants;
}

ReflectionProbeConstants ProbeConstants(const ReflectionProbe& probe)
{
    ReflectionProbeConstants constants;
    constants.textureID = DrawingIDOf(probe.GetTexture());
    float decode[4];
    probe.GetHDRDecode(decode);
    const Vector3f center = probe.GetCenter();
    const Vector3f extent = probe.GetExtent();
    constants.hdrDecode = Vector4f(decode[0], decode[1], decode[2], decode[3]);
    // The box is given without the blend distance: centre (0, 2, 0) and extent (5, 2, 5) give (-5,
    // 0, -5) to (5, 4, 5). The drawn volume is larger by that distance on each side.
    constants.boxMin = Vector4f(center - extent, 1.0f);
    constants.boxMax = Vector4f(center + extent, 1.0f);
    constants.probePosition = Vector4f(probe.GetPosition(), probe.boxProjection ? 1.0f : 0.0f);
    constants.blendDistance = Vector4f(0.0f, 0.0f, 0.0f, std::max(probe.blendDistance, kMinimumBlendDistance));
    return constants;
}

// Writes to the material itself, so the factors last until the next call. Each kind of draw
// therefore sets its own pair, and does so before the SetPass that should use it.
void SetReflectionBlend(Material& material, float source, float destination)
{
    static const FastPropertyName sourceBlend("_SrcBlend");
    static const FastPropertyName destinationBlend("_DstBlend");
    material.SetFloat(sourceBlend, source);
    material.SetFloat(destinationBlend, destination);
}

void SetLightAsQuad(PassGlobals& passGlobals, bool asQuad)
{
    static const FastPropertyName lightAsQuad("_LightAsQuad");
    passGlobals.properties.SetFloat(lightAsQuad, asQuad ? 1.0f : 0.0f, false);
}

int32_t ChooseReflectionFormat(bool hdr)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Half float is taken only for an HDR camera. An HDR camera without that support falls through
    // to the same choices as an LDR one.
    if (hdr && caps.supportsRenderTextureFormat[kRTFormatARGBHalf])
        return kRTFormatARGBHalf;
    if (caps.supportsRenderTextureFormat[kRTFormatReflectionsPacked])
        return kRTFormatReflectionsPacked;
    return kRTFormatARGB32;
}

RenderTexture* TakeReflectionTarget(RenderLoopContext& context)
{
    const int32_t format = ChooseReflectionFormat(context.camera.GetUsingHDR());
    // Asks for no depth buffer because the camera's depth surface is bound beside this target
    // later on.
    RenderTexture* target = GetRenderBufferManager().GetTempBuffer(-1, -1, kDepthFormatNone, format, 0,
                                                                   RenderBufferManager::kReadWriteDefault, 1);
    if (target == nullptr)
    {
        WarningString(FormatString("Failed to create RenderTexture with format %d", format));
        return nullptr;
    }
    target->SetName("Deferred Reflections");
    target->SetFilterMode(GLTextureSettings::kFilterPoint);
    target->Create();
    context.SetBuiltinTexture(kBuiltinSlotDeferredReflections, target);
    return target;
}

Mesh* LoadReflectionBoxMesh()
{
    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    // Checks for the ID first, so a missing resource gives null without a load; the cast likewise
    // gives null for a resource that is not a mesh.
    if (resources.GetResourceInstanceID(kReflectionBoxMeshClassID, "Cube.fbx") == 0)
        return nullptr;
    return dynamic_cast<Mesh*>(resources.GetResource(kReflectionBoxMeshClassID, "Cube.fbx"));
}

// The states every probe draw picks from, made once per call.
struct ReflectionDrawStates
{
    const DeviceRasterState* cullFront = nullptr;
    const DeviceDepthState* depthGreater = nullptr;
    const DeviceDepthState* depthAlways = nullptr;
    const DeviceStencilState* stencilOff = nullptr;
    const DeviceStencilState* stencilDrawn = nullptr;
    const DeviceStencilState* stencilMarked = nullptr;
};

StencilStateDescription ReflectionStencil(uint8_t readMask, uint8_t writeMask, uint8_t operation)
{
    StencilStateDescription stencil;
    stencil.enabled = 1;
    stencil.readMask = readMask;
    stencil.writeMask = writeMask;
    // Both faces get the same test, and the operation is the same for pass, fail and depth fail,
    // so the outcome of a test never changes what is written.
    stencil.frontCompare = stencil.backCompare = kReflectionCompareEqual;
    stencil.frontPass = stencil.backPass = operation;
    stencil.frontFail = stencil.backFail = operation;
    stencil.frontDepthFail = stencil.backDepthFail = operation;
    return stencil;
}

ReflectionDrawStates MakeReflectionDrawStates(GfxDevice& device)
{
    ReflectionDrawStates states;
    RasterStateDescription raster;
    raster.cullMode = kReflectionCullFront;
    states.cullFront = device.CreateRasterState(raster);
    DepthStateDescription depth;
    // The bound depth belongs to the camera and later draws test against it, so reflection draws
    // must leave it unchanged.
    depth.write = 0;
    depth.compareFunction = kReflectionCompareGreater;
    states.depthGreater = device.CreateDepthState(depth);
    depth.compareFunction = kReflectionCompareAlways;
    states.depthAlways = device.CreateDepthState(depth);
    states.stencilOff = device.CreateStencilState(StencilStateDescription{});
    states.stencilDrawn = device.CreateStencilState(ReflectionStencil(kStencilDrawnBit, 0xFF, 0));
    // Passes where both 0x80 and 0x10 are set, then zeroes just the scratch bit: 0x90 becomes
    // 0x80. Each marked pixel is thus lit once, and the next probe finds the scratch bit cleared
    // while the drawn bit stays.
    states.stencilMarked =
        device.CreateStencilState(ReflectionStencil(kStencilMarkedBits, kStencilScratchBit, kReflectionOperationZero));
    return states;
}

// One reflection call's camera terms, targets and states.
struct ReflectionPass
{
    RenderLoopContext* context = nullptr;
    Material* material = nullptr;
    PassGlobals* passGlobals = nullptr;
    GfxDevice* device = nullptr;
    Mesh* box = nullptr;
    // Kept apart from the pointer so that a failed load, which leaves the box null, is not tried
    // again for each probe.
    bool boxLoaded = false;
    ReflectionDrawStates states;
    float nearClip = 0.0f;
    float farClip = 0.0f;
    Vector3f viewDirection;
};

void DrawReflectionBox(ReflectionPass& pass, const Matrix4x4f& matrix, const VertexInputBindings& bindings)
{
    // Loaded when a box first draws: screen-filling probes need no mesh.
    if (!pass.boxLoaded)
    {
        pass.box = LoadReflectionBoxMesh();
        pass.boxLoaded = true;
    }
    Mesh* mesh = pass.box;
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0)
        return;
    // Pending vertex or index changes must reach the GPU before the drawable mesh is fetched, or
    // the draw would use old data.
    if ((mesh->GetStateBits() & (Mesh::kVertexDataChanged | Mesh::kIndexDataChanged)) != 0)
        mesh->UploadMeshData();
    DrawMeshWithMatrix(bindings, mesh->GetDrawableMesh(), matrix, -1, 0, &pass.context->worldToCamera);
}

void DrawReflectionQuad(ReflectionPass& pass, const VertexInputBindings& bindings)
{
    DrawViewportQuad(*pass.context, *pass.device, bindings, 0.0f, 1.0f, 0.0f, 1.0f, pass.nearClip);
}

void DrawDefaultReflection(ReflectionPass& pass)
{
    SetReflectionProbeConstants(*pass.device, DefaultReflectionConstants());
    SetLightAsQuad(*pass.passGlobals, true);
    // One and zero overwrite the target, which gives the probes a full base to blend over.
    SetReflectionBlend(*pass.material, kBlendOne, kBlendZero);
    const VertexInputBindings* bindings = pass.material->SetPass(kReflectionProbePass, *pass.passGlobals);
    // Set after SetPass so that this state is the one in force for the draw. The quad has to cover
    // every pixel, whatever depth the scene left there.
    pass.device->SetDepthState(pass.states.depthAlways);
    if (bindings != nullptr)
        DrawReflectionQuad(pass, *bindings);
}

// Picks one of four ways to draw from the depth range of the probe's bounding sphere. Inside both
// clip planes, the box is stencil marked and then lit; reaching past both, it becomes a quad;
// touching the near plane only, its back faces are drawn; touching the far plane only, the box is
// drawn with the pass's own culling and the drawn-bit test.
void DrawReflectionProbe(ReflectionPass& pass, const ReflectionProbe& probe)
{
    GfxDevice& device = *pass.device;
    SetReflectionProbeConstants(device, ProbeConstants(probe));
    const Vector3f center = probe.GetCenter();
    const float blendDistance = probe.blendDistance;
    const Vector3f reach = probe.GetExtent() + Vector3f(blendDistance, blendDistance, blendDistance);
    Matrix4x4f matrix;
    matrix.SetTranslate(center);
    Matrix4x4f scale;
    // The reach is a half size, so it is doubled: an extent of 5 with a blend distance of 1 gives
    // an edge of 12.
    scale.SetScale(reach * 2.0f);
    matrix *= scale;

    // Half the box diagonal, so the sphere encloses the box at any angle to the view. A box may be
    // treated as crossing a clip plane that it just misses, but not the other way round. For a
    // reach of (2, 2, 2) the radius is about 3.46; a centre 10 ahead spans 6.54 to 13.46 and one 2
    // ahead starts at -1.46.
    const float radius = Magnitude(reach);
    const float distance = Dot(center - pass.context->cameraPosition, pass.viewDirection);
    const float nearest = distance - radius;
    const float farthest = distance + radius;
    const bool asQuad = nearest <= pass.nearClip && farthest >= pass.farClip;
    SetLightAsQuad(*pass.passGlobals, asQuad);
    bool marked = false;
    // Marking needs the whole volume between the clip planes, since a face cut away by either
    // plane would leave its pixels wrongly counted.
    if (nearest > pass.nearClip && farthest < pass.farClip)
    {
        if (const VertexInputBindings* marking = SetupStencilMarkingPass(device, *pass.passGlobals, 0))
            DrawReflectionBox(pass, matrix, *marking);
        // The marking draw's blend state must not carry over into the lighting draw, so the
        // default goes back before SetPass.
        device.SetBlendState(device.CreateBlendState(BlendStateDescription{}));
        marked = true;
    }
    const VertexInputBindings* bindings = pass.material->SetPass(kReflectionProbePass, *pass.passGlobals);
    if (bindings == nullptr)
        return;
    if (asQuad)
    {
        // A marked probe before this one leaves a stencil test that no pixel passes any more: the
        // screen-filling probe draws unstencilled, as the default reflection does.
        device.SetStencilState(pass.states.stencilOff, 0);
        DrawReflectionQuad(pass, *bindings);
        return;
    }
    if (nearest <= pass.nearClip)
    {
        // The camera may be inside the box, where front faces are clipped or behind the viewer.
        // Back faces are drawn instead and pass where they lie behind the scene's surface.
        device.SetRasterState(pass.states.cullFront);
        device.SetDepthState(pass.states.depthGreater);
    }
    if (marked)
        device.SetStencilState(pass.states.stencilMarked, kStencilMarkedBits);
    else
        device.SetStencilState(pass.states.stencilDrawn, kStencilDrawnBit);
    DrawReflectionBox(pass, matrix, *bindings);
}

void BindReflectionTarget(RenderTexture& target, RenderTexture* cameraTarget, GfxDevice& device)
{
    RenderSurface* color = target.GetColorSurface();
    // A camera without a target texture renders to the back buffer, so the scene's depth and
    // stencil are found there.
    RenderSurface* depth = cameraTarget != nullptr ? cameraTarget->GetDepthSurface() : device.GetBackBufferDepthSurface();
    RenderTexture* bound = &target;
    RenderTexture::SetRenderTargets(1, &color, depth, &bound, 0, -1, 0);
    // Clears colour only. The depth and stencil values passed along have no effect, and clearing
    // those planes would destroy what the probe tests read.
    device.Clear(kGfxClearColor, ColorRGBAf{0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
    // Culling by face depends on winding, so a mirrored state left by earlier objects would swap
    // front and back for the boxes.
    device.SetMirroredWorld(false);
}

Vector3f ViewDirectionOf(const Camera& camera)
{
    const Vector3f axis = camera.GetCameraToWorldMatrix().GetAxis(2);
    const float length = Magnitude(axis);
    // A degenerate axis gives a zero direction instead of a division by almost nothing; each
    // probe's distance along the view is then 0.
    if (length <= 1e-5f)
        return Vector3f(0.0f, 0.0f, 0.0f);
    // The camera looks down its negative z axis. Scaling to unit length keeps probe distances in
    // world units: an axis of (0, 0, 2) gives (0, 0, -1).
    return axis * (-1.0f / length);
}

bool HasCombinePass(const Material& material)
{
    const Shader* shader = material.GetShader();
    const Tessarine::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || runtime->GetSubShaderCount() == 0)
        return false;
    // The combine pass has index 1, so the first sub-shader needs at least two passes.
    return runtime->GetSubShader(0)->GetPassCount() > 1;
}
}  // namespace

ProbeBlendRecord DeferredReflectionsObjectProbeRecord()
{
    ProbeBlendRecord record;
    // Zeroes the whole record first; the loop then points each entry at a black cube, so objects
    // drawn with it pick up no probe reflection of their own and the passes below supply it.
    std::memset(&record, 0, sizeof(record));
    for (ProbeBlendEntry& entry : record.entries)
        entry.textureID = int32_t(GetBuiltinBlackCubeTextureID());
    return record;
}

// Whatever is drawn later blends on top, so higher importance sorts last and, at equal importance,
// the smaller probe does. Extents (10, 10, 10) and (2, 2, 2) compare as 300 against 12, so the
// larger goes first. A null probe counts as importance 1 and size 0, which lets the sort run
// before nulls are skipped.
bool ReflectionProbeDrawLess(const ReflectionProbe* a, const ReflectionProbe* b)
{
    const int32_t importanceA = a != nullptr ? a->importance : 1;
    const int32_t importanceB = b != nullptr ? b->importance : 1;
    if (importanceA != importanceB)
        return importanceA < importanceB;
    const float sizeA = a != nullptr ? SqrMagnitude(a->GetExtent()) : 0.0f;
    const float sizeB = b != nullptr ? SqrMagnitude(b->GetExtent()) : 0.0f;
    return sizeA > sizeB;
}

void RenderDeferredReflections(RenderLoopContext& context, Material& material, RenderTexture* cameraTarget,
                               PassGlobals& passGlobals, RenderTexture*& reflectionTarget)
{
    // Cleared before any early return, so the caller sees null unless a target was really
    // obtained.
    reflectionTarget = nullptr;
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return;
    RenderTexture* target = TakeReflectionTarget(context);
    if (target == nullptr)
        return;
    reflectionTarget = target;
    Camera& camera = context.camera;
    BindReflectionTarget(*target, cameraTarget, *device);
    // Runs after the target is bound and cleared, so these buffers start from the reflection
    // target.
    ExecuteCommandBuffers(camera.GetCommandBuffers(), kCameraEventBeforeReflections, passGlobals);

    ReflectionPass pass;
    pass.context = &context;
    pass.material = &material;
    pass.passGlobals = &passGlobals;
    pass.device = device;
    // With a near plane of 0.3 and a far plane of 1000, the tests use 0.3003 and 999.
    pass.nearClip = camera.GetNear() * kReflectionNearFactor;
    pass.farClip = camera.GetFar() * kReflectionFarFactor;
    pass.viewDirection = ViewDirectionOf(camera);
    pass.states = MakeReflectionDrawStates(*device);
    device->SetStencilState(pass.states.stencilOff, 0);

    DrawDefaultReflection(pass);
    dynamic_array<ReflectionProbe*> probes(kMemTempAlloc);
    if (const ReflectionProbes* manager = GetReflectionProbes())
        probes = manager->GetProbes();
    // A stable sort keeps probes that tie in the manager's order, so overlapping equals do not
    // trade places while that order holds.
    std::stable_sort(probes.begin(), probes.end(), ReflectionProbeDrawLess);
    // Must follow the default reflection, which overwrites. From here a probe alpha of 0.25 mixes
    // a quarter of the probe with three quarters of what is already there.
    SetReflectionBlend(material, kBlendSourceAlpha, kBlendOneMinusSourceAlpha);
    for (const ReflectionProbe* probe : probes)
        if (probe != nullptr)
            DrawReflectionProbe(pass, *probe);

    // The last probe may have left its stencil test on, which would mask whatever the command
    // buffers draw.
    device->SetStencilState(pass.states.stencilOff, 0);
    ExecuteCommandBuffers(camera.GetCommandBuffers(), kCameraEventAfterReflections, passGlobals);
}

void CombineDeferredReflections(RenderLoopContext& context, Material& material, RenderTexture* reflectionTarget,
                                RenderTexture* lightTarget, PassGlobals& passGlobals)
{
    GfxDevice* device = PeekGfxDevice();
    // Without a combine pass the light target is left as it is.
    if (device == nullptr || !HasCombinePass(material))
        return;
    const bool hdr = context.camera.GetUsingHDR();
    // HDR adds: a source of 0.5 over 0.75 gives 1.25. Otherwise the source is multiplied by the
    // target and replaces it: 0.5 over 0.75 gives 0.375.
    SetReflectionBlend(material, hdr ? kBlendOne : kBlendDestinationColor, hdr ? kBlendOne : kBlendZero);
    static const FastPropertyName reflectionsName("_CameraReflectionsTexture");
    if (reflectionTarget != nullptr)
        passGlobals.properties.SetTexture(reflectionsName,
                                          OrvexPropertySheet::ResolveTexture(reflectionTarget->GetInstanceID()));
    else
        passGlobals.properties.SetTextureIDAndSize(reflectionsName, 0, 1, 1, 1.0f, 1.0f);
    SetLightAsQuad(passGlobals, true);
    RenderTexture::SetActive(lightTarget, 0, -1, 0);
    const VertexInputBindings* bindings = material.SetPass(kReflectionCombinePass, passGlobals);
    if (bindings != nullptr)
        DrawViewportQuad(context, *device, *bindings, 0.0f, 1.0f, 0.0f, 1.0f,
                         context.camera.GetNear() * kReflectionNearFactor);
}
