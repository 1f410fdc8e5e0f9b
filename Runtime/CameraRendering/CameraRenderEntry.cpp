// The camera's rendering entry: one render of culled results, the camera depth textures, the
// requested render outside the registry's loop and the device-state save around it.
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraSeams.h"
#include "Runtime/CameraRendering/CommandBufferLists.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/RendererScene/DeviceMatrixScope.h"
#include "Runtime/CameraRendering/GraphicsBlit.h"
#include "Runtime/RendererScene/GraphicsSettings.h"
#include "Runtime/CameraRendering/RenderLoops/DepthPass.h"
#include "Runtime/CameraRendering/RenderLoops/ReplacementPass.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoop.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/RendererScene/RendererSceneSeam.h"
#include "Runtime/RendererScene/UpdateAllRenderers.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/Lighting/Shadows/ShadowMapCache.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/TexturesImages/GLTextureSettings.h"
#include "Runtime/TexturesImages/RenderTargetClear.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"

namespace
{
constexpr int kCameraEventBeforeDepthTexture = 0;
constexpr int kCameraEventAfterDepthTexture = 1;
constexpr int kCameraEventBeforeDepthNormalsTexture = 2;
constexpr int kCameraEventAfterDepthNormalsTexture = 3;
constexpr int kCameraEventAfterEverything = 20;
constexpr uint32_t kClearAll = kGfxClearColor | kGfxClearDepth | kGfxClearStencil;
constexpr int32_t kDepthBuffer16 = 1;
constexpr int32_t kDepthBuffer24 = 2;
constexpr int32_t kRenderTextureARGB32 = 0;
// Render textures sample the depth textures as they were written: linear.
constexpr int32_t kReadWriteLinear = RenderBufferManager::kReadWriteLinear;

// Renderer codes of the OpenGL devices, which bind the camera's target again after a depth
// texture was drawn.
bool IsOpenGLRenderer(int32_t renderer)
{
    return renderer == 8 || renderer == 11 || renderer == 17;
}

// This and the three functions below hold their name in a local static, so it is created on first
// use and not during static initialization.
FastPropertyName CameraDepthTextureName()
{
    static const FastPropertyName name("_CameraDepthTexture");
    return name;
}
FastPropertyName CameraDepthNormalsTextureName()
{
    static const FastPropertyName name("_CameraDepthNormalsTexture");
    return name;
}
FastPropertyName LastCameraDepthTextureName()
{
    static const FastPropertyName name("_LastCameraDepthTexture");
    return name;
}
FastPropertyName LastCameraDepthNormalsTextureName()
{
    static const FastPropertyName name("_LastCameraDepthNormalsTexture");
    return name;
}

// A replacement shader drawing only unlit passes has no use for the directional light's
// screen-space shadows; one with a lit sub-shader still receives them, so it keeps the depth
// texture they are collected from.
bool ReplacementSuppressesScreenSpaceShadows(const Shader* replacement)
{
    if (replacement == nullptr)
        return false;
    const Tessarine::RuntimeShader* runtime = replacement->GetRuntimeShader();
    if (runtime == nullptr)
        return true;
    // One sub-shader with a lit pass is enough to keep the shadows. A shader with no sub-shaders
    // falls through and suppresses them, just like one without a runtime shader.
    for (int32_t i = 0; i < runtime->GetSubShaderCount(); ++i)
    {
        if (runtime->GetSubShader(i)->HasLitPass())
            return false;
    }
    return true;
}

int SoftParticlesKeyword()
{
    static const int keyword = LookupOrAddShaderKeyword("SOFTPARTICLES_ON");
    return keyword;
}

bool QualitySoftParticles()
{
    const QualitySettings* quality = FindQualitySettings();
    return quality != nullptr && !quality->GetLevels().empty() && quality->GetCurrent().softParticles;
}

// Publishes a render texture under a global shader property, with scale 1 and offset 0 so that it
// is sampled unchanged. Image and GPU size are both set to the texture's size.
void SetGlobalRenderTexture(PassGlobals& passGlobals, FastPropertyName name, RenderTexture& texture)
{
    TexturePropertyValues values;
    values.textureID = texture.GetTextureID();
    values.drawTextureID = texture.GetTextureID();
    values.dimension = static_cast<TextureDimension>(texture.GetDimension());
    values.texelSizeX = texture.GetTexelSizeX();
    values.texelSizeY = texture.GetTexelSizeY();
    values.gpuWidth = values.imageWidth = texture.GetWidth();
    values.gpuHeight = values.imageHeight = texture.GetHeight();
    values.colorSpace = texture.GetStoredColorSpace();
    passGlobals.properties.SetTextureAndScaleOffset(name, &values, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f));
}

// Clears whatever target is active, with depth 1 and stencil 0, so the texture has to be made
// active first. GetDepthTextureBuffer does that for both depth passes.
void ClearTarget(const ColorRGBAf& color)
{
    ClearCurrentTarget(kClearAll, color, 1.0f, 0, nullptr);
}

// A fresh temporary texture of the camera's pixel size for a depth texture; null when the pool
// has none, which leaves the camera without that texture this render.
RenderTexture* GetDepthTextureBuffer(RenderTexture*& slot, int32_t depthFormat, int32_t colorFormat, const char* name)
{
    // A texture still held from an earlier pass goes back to the pool before a new one is
    // requested; overwriting the slot would lose it.
    if (slot != nullptr)
    {
        GetRenderBufferManager().ReleaseTempBuffer(slot);
        slot = nullptr;
    }
    RenderTexture* texture = GetRenderBufferManager().GetTempBuffer(-1, -1, depthFormat, colorFormat, 0,
                                                                    kReadWriteLinear, 1);
    if (texture == nullptr)
        return nullptr;
    // Keeping the texture in the camera's slot is what lets ReleaseDepthTextures return it after
    // the render.
    slot = texture;
    texture->SetName(name);
    texture->SetFilterMode(GLTextureSettings::kFilterPoint);
    // Only a successful call changes the active target, so a caller that gets null must not go on
    // to clear or draw.
    RenderTexture::SetActive(texture, 0, -1, 0);
    return texture;
}

// The registry's way into Camera::Render. Null matrices make the render use the camera's own, and
// without pass globals nothing is drawn.
void RenderCameraForRenderManager(Camera& camera, CullResults& results)
{
    if (PassGlobals* passGlobals = GetPassGlobals())
        camera.Render(results, *passGlobals, nullptr, kCameraRenderActivateTarget);
}

// The visible nodes into the active depth texture, with the results' replacement settings.
void DrawDepthPass(CullResults& results, PassGlobals& passGlobals)
{
    ReplacementSettings replacement;
    replacement.shader = results.replacementShader;
    replacement.tagID = results.replacementTag;
    RenderDepthFromNodes(results.visibleNodes, replacement, false, passGlobals);
}

// The visible nodes with the depth-normals shader, sub-shaders matched by "RenderType".
void DrawDepthNormalsPass(CullResults& results, Shader& shader, PassGlobals& passGlobals)
{
    // Unlike DrawDepthPass, this does not use the replacement shader and tag stored in the
    // results.
    RenderReplacementFromNodes(results.visibleNodes, shader, "RenderType", passGlobals);
}
}  // namespace

// Connects the camera to the seam that SetupRender and NeedsImageEffectTarget call through. Those
// callers test the slots for null, so until this has run cameras behave as if they had no image
// filters.
void InstallCameraRendering()
{
    CameraRenderingSeam& seam = GetCameraRenderingSeam();
    seam.render = &RenderCameraForRenderManager;
    // The camera's image filters live in its render loop.
    seam.hasImageFilters = [](Camera& camera) { return !camera.GetRenderLoop().imageFilters.IsEmpty(); };
    seam.prepareImageFilters = [](Camera& camera, bool needsTarget, bool hdr, int antiAliasing) {
        camera.GetRenderLoop().imageFilters.Prepare(needsTarget, hdr, antiAliasing);
    };
    // The explicit return type turns the filters' render texture pointers into the Object pointer
    // the seam works with.
    seam.imageFilterTexture = [](Camera& camera, bool second) -> Object* {
        const ImageFilters& filters = camera.GetRenderLoop().imageFilters;
        return second ? filters.GetSecondTarget() : filters.GetFirstTarget();
    };
}

// Null when the shader is missing or unsupported; RenderDepthNormalsTexture then leaves the camera
// without that texture.
Shader* GetDepthNormalsShader()
{
    Shader* shader = FindBuiltinHiddenShader("Hidden/Camera-DepthNormalTexture");
    return shader != nullptr && shader->IsSupported() ? shader : nullptr;
}

// One full render of culled results: pre-render callbacks, depth textures, the main setup and
// render loop, then flares, image effects, GUI layer and the last command buffers, and finally the
// release of temporary resources. An invalid camera or result returns before anything is changed
// and without waiting for the culling jobs, so the owner of the results still has to do that.
void Camera::Render(CullResults& results, PassGlobals& passGlobals, const CameraMatrixSet* matrices, uint32_t flags)
{
    if (!IsValidToRender() || !results.isValid)
        return;
    // Callbacks run during the render and could start another one on the same camera, which would
    // overwrite its current target and depth textures. Such a nested call is refused with a
    // warning.
    if (m_IsRendering)
    {
        WarningStringObject("Attempting to render from a camera that is currently rendering. Create a copy of the "
                            "camera (Camera.CopyFrom) if you wish to do this.",
                            GetInstanceID());
        return;
    }
    GfxDevice* device = HasGfxDevice() ? GetGfxDevice() : nullptr;
    // Begins a frame only if none is open. RenderStandalone has already opened one by this point,
    // so this does nothing there.
    if (device != nullptr && !device->IsInsideFrame())
        device->BeginFrame();
    m_IsRendering = true;

    const Vector3f position = GetPosition();
    const TimeManager* time = GetTimeManagerPtr();
    const float deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // Moving 0.5 units in 0.02 seconds gives a speed of 25. With a time step of nearly zero, as
    // when time is paused, the factor is 1 and the velocity is the plain displacement, which
    // avoids a huge or infinite value.
    const float inverseDelta = deltaTime > 0.00001f ? 1.0f / deltaTime : 1.0f;
    m_Velocity = (position - m_LastPosition) * inverseDelta;
    m_LastPosition = position;

    RenderManager* manager = TryGetRenderManager();
    if (manager != nullptr)
        manager->SetCurrentCamera(this);
    Vector3f unused[3] = {Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)};
    GetGlobalCallbacks().beforeCameraParameters.Invoke(*this, unused[0], unused[1], unused[2]);
    // Replacement renders send no pre-render message or script event; RenderWithRenderLoop treats
    // the post-render pair the same way.
    if ((flags & kCameraRenderReplacement) == 0)
    {
        MessageData data;
        SendMessageToComponents(kOnPreRender, data);
        if (void (*fire)(Camera&, bool) = GetCameraRenderingSeam().fireScriptCameraEvent)
            fire(*this, true);
    }
    // Read after the callbacks, so a script that moves the camera in its pre-render handler
    // affects this render. Matrices passed in by the caller are taken as they are.
    const CameraMatrixSet own = matrices != nullptr ? *matrices : GetMatrixSet();

    // The depth textures come first because they bind targets of their own and run SetupRender for
    // themselves. The main setup afterwards puts the camera's target and shader values in place
    // for the render loop.
    UpdateDepthTextures(results, passGlobals);
    SetupRender(passGlobals, own, flags | kCameraSetupImageFilters);
    RenderWithRenderLoop(results, passGlobals, flags);

    // A disabled camera still runs its render loop, but gets image effects, GUI layer and final
    // command buffers only if the flag asks for them.
    const bool drawsExtras = (flags & kCameraRenderEvenIfDisabled) != 0 || GetEnabled();
    if (drawsExtras)
    {
        if (results.replacementShader == nullptr)
            RenderFlaresAndOnRenderObject(passGlobals);
        RenderImageEffects(*m_RenderLoop, GetTargetTexture(), false);
    }
    // Image effects are done with the intermediate textures, so the camera's real target becomes
    // current again for the GUI layer. The re-entry guard ends here too, before the GUI and the
    // last command buffers run.
    m_CurrentTarget = GetTargetTexture();
    m_IsRendering = false;
    if (drawsExtras)
    {
        if ((flags & kCameraRenderReplacement) == 0)
            RenderGUILayer(passGlobals);
        ExecuteCommandBuffers(*m_CommandBuffers, kCameraEventAfterEverything, passGlobals);
    }
    // No culling job of this render may still be running when the intermediate renderers are
    // cleared and the temporary textures released below.
    results.WaitForJobs();
    if ((flags & kCameraRenderKeepIntermediates) == 0)
    {
        if (void (*clear)(Camera&) = GetRendererSceneSeam().clearCameraIntermediateRenderers)
            clear(*this);
    }
    CleanupAfterRendering(&results);
}

void Camera::RenderWithRenderLoop(CullResults& results, PassGlobals& passGlobals, uint32_t flags)
{
    (void)passGlobals;
    // Checked again because the pre-render callbacks may have changed the camera since Render
    // tested it. The path is the one stored at culling time, so the loop matches the data it was
    // culled for.
    if (IsValidToRender())
        RunRenderLoop(*m_RenderLoop, results.sceneCullingParameters.renderingPath, results, m_ShadowMapCache);
    // The post-render callbacks also run when the loop was skipped, so a script that got the
    // pre-render call gets its counterpart.
    if ((flags & kCameraRenderReplacement) == 0)
    {
        MessageData data;
        SendMessageToComponents(kOnPostRender, data);
        if (void (*fire)(Camera&, bool) = GetCameraRenderingSeam().fireScriptCameraEvent)
            fire(*this, false);
    }
    // The loop may leave the mirrored state set by its last object; resetting it keeps later
    // drawing from inheriting a flipped winding.
    if (HasGfxDevice())
        GetGfxDevice()->SetMirroredWorld(false);
    // Shaders that failed or lost sub-shaders during the render get their repairs now, before
    // the next camera draws with them.
    Shader::ProcessQueuedShaders();
}

// Called only when the results carry no replacement shader. Either half is skipped if its seam or
// the render manager is absent.
void Camera::RenderFlaresAndOnRenderObject(PassGlobals& passGlobals)
{
    if (void (*flares)(Camera&, PassGlobals&) = GetCameraRenderingSeam().renderFlares)
        flares(*this, passGlobals);
    if (RenderManager* manager = TryGetRenderManager())
        manager->InvokeOnRenderObjectCallbacks();
}

void Camera::RenderGUILayer(PassGlobals& passGlobals)
{
    if (void (*guiLayer)(Camera&, PassGlobals&) = GetCameraRenderingSeam().renderGUILayer)
        guiLayer(*this, passGlobals);
}

// Needs the device features and a projection without an oblique near plane. Unlike the deferred
// test in GetRenderingPath, it accepts an orthographic camera.
bool Camera::SupportsScreenSpaceShadows() const
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasShadowSupport || !caps.hasRenderToTexture || !caps.hasNativeDepthTexture)
        return false;
    const Matrix4x4f& projection = GetProjectionMatrix();
    return projection.Get(2, 0) == 0.0f && projection.Get(2, 1) == 0.0f;
}

// Works out which depth textures this render needs and draws them. In the mode, bit 1 stands for
// the depth texture and bit 2 for the depth-normals texture; m_DepthTextureMode is the starting
// point, and the path, shadows and device capabilities adjust a local copy.
void Camera::UpdateDepthTextures(CullResults& results, PassGlobals& passGlobals)
{
    const int path = GetRenderingPath();
    const bool deferred = path == kRenderPathPrePass || path == kRenderPathDeferred;
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Switched off before anything else, so that an early return below cannot leave the keyword on
    // from the previous camera.
    passGlobals.keywords.Disable(SoftParticlesKeyword());
    const bool softParticles = !m_Orthographic && QualitySoftParticles();
    if (softParticles && deferred)
        passGlobals.keywords.Enable(SoftParticlesKeyword());

    int mode = m_DepthTextureMode;
    if (deferred && !caps.deferredTargetFlag)
        mode |= 1;
    // On the forward paths, screen-space shadows of a directional light are collected from the
    // depth texture, so it is added even if nobody requested it. A camera with mode 0 then gets
    // mode 1.
    if (!deferred && !ReplacementSuppressesScreenSpaceShadows(results.replacementShader) && HasGraphicsSettings() &&
        GetGraphicsSettings().GetUseScreenSpaceShadows() && results.activeLights.hasShadowedDirLight &&
        SupportsScreenSpaceShadows())
        mode |= 1;
    // Deferred paths never draw the depth-normals texture here, and draw depth only if the
    // capability flag is not set. A requested mode of 3 becomes 1 without the flag and 0 with it.
    if (deferred)
    {
        if (caps.deferredTargetFlag)
            mode &= ~1;
        mode &= ~2;
    }
    if (mode == 0 || !caps.supportsRenderTextureFormat[kRenderTextureFormatDepth] || !caps.hasRenderToTexture ||
        !IsValidToRender())
        return;
    // On the forward paths, soft particles depend on the depth texture, so the keyword waits until
    // that texture is known to be wanted and all the returns above are passed.
    if ((mode & 1) != 0 && softParticles)
        passGlobals.keywords.Enable(SoftParticlesKeyword());

    bool rendered = false;
    if ((mode & 1) != 0)
    {
        RenderDepthTexture(results, passGlobals);
        rendered = true;
    }
    if ((mode & 2) != 0)
    {
        RenderDepthNormalsTexture(results, passGlobals);
        rendered = true;
    }
    // m_CurrentTarget was set by SetupRender inside the depth passes. If it is null or not a
    // render texture, the cast passes null on.
    if (rendered && HasGfxDevice() && IsOpenGLRenderer(GetGfxDevice()->GetRenderer()))
        RenderTexture::SetActive(dynamic_cast<RenderTexture*>(m_CurrentTarget), 0, -1, 0);
}

void Camera::RenderDepthTexture(CullResults& results, PassGlobals& passGlobals)
{
    RenderTexture* texture =
        GetDepthTextureBuffer(m_DepthTexture, kDepthBuffer24, kRenderTextureFormatDepth, "Camera DepthTexture");
    if (texture == nullptr)
        return;
    ClearTarget(ColorRGBAf{1.0f, 1.0f, 1.0f, 1.0f});
    // With flags of 0 the setup neither prepares image filters nor activates a target, so the
    // depth texture bound above stays the target for the draw.
    SetupRender(passGlobals, GetMatrixSet(), 0);
    ExecuteCommandBuffers(*m_CommandBuffers, kCameraEventBeforeDepthTexture, passGlobals);
    DrawDepthPass(results, passGlobals);
    if (HasGfxDevice())
        GetGfxDevice()->SetMirroredWorld(false);
    // Published before the after-event, so command buffers attached there can already sample the
    // new texture. The second name gets the same texture.
    SetGlobalRenderTexture(passGlobals, CameraDepthTextureName(), *texture);
    SetGlobalRenderTexture(passGlobals, LastCameraDepthTextureName(), *texture);
    ExecuteCommandBuffers(*m_CommandBuffers, kCameraEventAfterDepthTexture, passGlobals);
}

void Camera::RenderDepthNormalsTexture(CullResults& results, PassGlobals& passGlobals)
{
    // The shader is looked up before a texture is requested, so an unsupported one costs no
    // temporary buffer.
    Shader* shader = GetDepthNormalsShader();
    if (shader == nullptr)
        return;
    RenderTexture* texture = GetDepthTextureBuffer(m_DepthNormalsTexture, kDepthBuffer16, kRenderTextureARGB32,
                                                   "Camera DepthNormalsTexture");
    if (texture == nullptr)
        return;
    ClearTarget(ColorRGBAf{0.5f, 0.5f, 1.0f, 1.0f});
    SetupRender(passGlobals, GetMatrixSet(), 0);
    ExecuteCommandBuffers(*m_CommandBuffers, kCameraEventBeforeDepthNormalsTexture, passGlobals);
    DrawDepthNormalsPass(results, *shader, passGlobals);
    // The draw may end on a mirrored object; the reset keeps that state away from the command
    // buffers and passes that follow.
    if (HasGfxDevice())
        GetGfxDevice()->SetMirroredWorld(false);
    SetGlobalRenderTexture(passGlobals, CameraDepthNormalsTextureName(), *texture);
    SetGlobalRenderTexture(passGlobals, LastCameraDepthNormalsTextureName(), *texture);
    ExecuteCommandBuffers(*m_CommandBuffers, kCameraEventAfterDepthNormalsTexture, passGlobals);
}

void Camera::ReleaseDepthTextures()
{
    // Iterates over the addresses of the two members so that each can be set to null. A repeated
    // call then does nothing, and GetDepthTextureBuffer will not release the same texture twice.
    for (RenderTexture** slot : {&m_DepthTexture, &m_DepthNormalsTexture})
    {
        if (*slot != nullptr)
            GetRenderBufferManager().ReleaseTempBuffer(*slot);
        *slot = nullptr;
    }
}

void Camera::CleanupAfterRendering(CullResults* results)
{
    // Command buffers record nothing in this system, so neither the shadowed lights' nor the
    // camera's own hold temporary textures to give back.
    (void)results;
    // Everything given back here lasts for one render only. The shadow map cache is optional,
    // while the render loop has to exist.
    m_RenderLoop->ReleaseBuiltinTextures();
    ReleaseDepthTextures();
    if (m_ShadowMapCache != nullptr)
        m_ShadowMapCache->ReleaseAll();
}

// Renders this camera at once, outside the registry's loop. It does the preparation a frame would
// otherwise provide, culls, opens a device frame if needed, renders, and puts back the device
// state, so it can be called in the middle of another camera's render.
void Camera::RenderStandalone(uint32_t flags, Shader* replacementShader, const std::string& replacementTag)
{
    // Renderers are brought up to date before culling, which would otherwise work with their
    // previous state.
    UpdateAllRenderers();
    // The UI places its camera canvases and builds its batches first, so that the camera-render
    // list can hand them to this camera.
    const PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    if (hooks.CanvasLateUpdate != nullptr)
        hooks.CanvasLateUpdate();
    if (hooks.CanvasWillRender != nullptr)
        hooks.CanvasWillRender();
    GetGlobalCallbacks().beforeCameraRender.Invoke(*this);
    PassGlobals* passGlobals = GetPassGlobals();
    if (passGlobals == nullptr)
        return;
    const bool savesState = (flags & kCameraRenderNoStateSave) == 0;
    DeviceStateBackup backup;
    // Saved before this camera becomes the current one, since the backup records the current
    // camera and must name the outer one.
    if (savesState)
        SaveDeviceState(backup, *passGlobals);
    if (RenderManager* manager = TryGetRenderManager())
        manager->SetCurrentCamera(this);
    // The aspect feeds the projection, so a camera without an explicit aspect refreshes it before
    // culling.
    if (m_ImplicitAspect)
        ResetAspect();

    CullResults results;
    CullWithReplacement(replacementShader, replacementTag, results);
    GfxDevice* device = HasGfxDevice() ? GetGfxDevice() : nullptr;
    // Remembers who opened the frame. Inside a frame that was already running, ending it is left
    // to the code that began it.
    const bool beganFrame = device != nullptr && !device->IsInsideFrame();
    if (beganFrame)
    {
        device->BeginFrame();
        // The device cannot draw, so the frame is closed again. The jobs must still finish,
        // because they work on the local results that go away on return.
        if (!device->IsValidState())
        {
            device->EndFrame();
            results.WaitForJobs();
            if (savesState)
                RestoreDeviceState(backup, *passGlobals);
            return;
        }
    }
    // A requested render includes image effects and GUI layer even when the camera is disabled. A
    // replacement shader adds the flag that leaves out script callbacks and the GUI layer.
    Render(results, *passGlobals, nullptr,
           flags | kCameraRenderEvenIfDisabled | (replacementShader != nullptr ? kCameraRenderReplacement : 0u));
    if (savesState)
        RestoreDeviceState(backup, *passGlobals);
    // Render waits for the jobs itself, but not when it returns early for an invalid camera or a
    // nested call. This wait covers those cases before the results are destroyed.
    results.WaitForJobs();
    if (beganFrame)
        device->EndFrame();
}

// Records what a nested render will overwrite. Camera and texture are kept as instance IDs, with 0
// for none, so that one destroyed in the meantime can be looked up again instead of being reached
// through a stale pointer.
void SaveDeviceState(DeviceStateBackup& backup, const PassGlobals& passGlobals)
{
    RenderManager* manager = TryGetRenderManager();
    Camera* current = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    backup.currentCamera = current != nullptr ? current->GetInstanceID() : 0;
    RenderTexture* active = RenderTexture::GetActive(0);
    backup.activeRenderTexture = active != nullptr ? active->GetInstanceID() : 0;
    if (HasGfxDevice())
    {
        GfxDevice& device = *GetGfxDevice();
        backup.viewport = device.GetViewport();
        backup.sRGBWrite = device.GetSRGBWrite();
        backup.world = device.GetWorldMatrix();
        backup.view = device.GetViewMatrix();
        backup.projection = device.GetProjectionMatrix();
    }
    const ShaderPropertySheet& sheet = passGlobals.properties;
    const int depth = sheet.FindTexture(CameraDepthTextureName());
    // The flag separates a property that was not set from one that was, so the restore knows
    // whether to write the old entry or to clear the new one.
    backup.hasDepthTextureValue = depth >= 0;
    backup.depthTextureValue = depth >= 0 ? sheet.GetTextureAt(depth) : ShaderTextureProperty{};
    const int depthNormals = sheet.FindTexture(CameraDepthNormalsTextureName());
    backup.hasDepthNormalsTextureValue = depthNormals >= 0;
    backup.depthNormalsTextureValue = depthNormals >= 0 ? sheet.GetTextureAt(depthNormals) : ShaderTextureProperty{};
}

void RestoreDeviceState(const DeviceStateBackup& backup, PassGlobals& passGlobals)
{
    // An ID that no longer leads to a camera gives null, and the manager is then left without a
    // current camera.
    Camera* camera = dynamic_cast<Camera*>(Object::IDToPointer(backup.currentCamera));
    if (RenderManager* manager = TryGetRenderManager())
        manager->SetCurrentCamera(camera);
    // The camera's shader values are not part of the backup, so its setup is run again to rebuild
    // them. It comes before the device values below, so that the saved matrices and viewport have
    // the last word.
    if (camera != nullptr)
        camera->SetupRender(passGlobals, 0);
    RenderTexture::SetActive(dynamic_cast<RenderTexture*>(Object::IDToPointer(backup.activeRenderTexture)), 0, -1, 0);
    if (HasGfxDevice())
    {
        GfxDevice& device = *GetGfxDevice();
        device.SetSRGBWrite(backup.sRGBWrite);
        device.SetViewport(backup.viewport);
        device.SetProjectionMatrix(backup.projection);
        device.SetViewMatrix(backup.view);
        device.SetWorldMatrix(backup.world);
        // The clip planes are not saved either; they are set again once the restored matrices are
        // in place.
        SetCameraWorldClipPlanes(device);
    }
    ShaderPropertySheet& sheet = passGlobals.properties;
    const std::pair<FastPropertyName, const ShaderTextureProperty*> values[] = {
        {CameraDepthTextureName(), backup.hasDepthTextureValue ? &backup.depthTextureValue : nullptr},
        {CameraDepthNormalsTextureName(), backup.hasDepthNormalsTextureValue ? &backup.depthNormalsTextureValue : nullptr},
    };
    // There are three cases: a saved entry is written back, a property that appeared during the
    // nested render is set to null, and one that is absent both before and after is left alone, so
    // that no empty entry is created.
    for (const auto& [name, value] : values)
    {
        if (value != nullptr)
            sheet.RestoreTextureEntry(name, *value);
        else if (sheet.FindTexture(name) >= 0)
            sheet.SetTexture(name, nullptr);
    }
}
