// Rendering a camera into the six faces of a cube map: a readable Cubemap gets the pixels read
// back face by face, a cube render texture gets each face blitted from one temporary texture.
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/GraphicsBlit.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/RendererScene/UpdateAllRenderers.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/TexturesImages/Cubemap.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"

namespace
{
constexpr int kCubeFaceCount = 6;
constexpr int32_t kTextureFormatRGB24 = 3;
constexpr int32_t kTextureFormatARGB32 = 5;
constexpr int32_t kDepthBuffer24 = 2;

// Rows of the rotation that turns the world into face i's view; the camera's translation is
// applied after it.
constexpr float kFaceRotations[kCubeFaceCount][3][3] = {
    {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}},
    {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
    {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
};

// The product is rotation times translation, so a world point first has the camera position
// subtracted and is then rotated. With face 0 and the camera at (1, 2, 3), the point (6, 2, 3)
// becomes (5, 0, 0), and the third row turns that into (0, 0, -5): five units ahead, as the view
// looks down negative z.
Matrix4x4f FaceWorldToCamera(int face, const Vector3f& position)
{
    Matrix4x4f rotation;
    rotation.SetIdentity();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            rotation.Get(row, column) = kFaceRotations[face][row][column];
    Matrix4x4f translation;
    translation.SetTranslate(Vector3f(-position.x, -position.y, -position.z));
    rotation *= translation;
    return rotation;
}

// Copies the temporary texture into face `face` of the cube render texture.
void BlitIntoCubeFace(RenderTexture& source, RenderTexture& cube, int face)
{
    // Selects the face as the active target before the blit, which gets the same face index. This
    // leaves the cube active, so the caller must make the temporary texture active again before
    // drawing the next face.
    RenderTexture::SetActive(&cube, 0, face, 0);
    if (Material* copy = GetBlitCopyMaterial())
        Graphics::Blit(&source, &cube, copy, 0, Graphics::kBlitSetDestination, face, Vector2f(1.0f, 1.0f),
                       Vector2f(0.0f, 0.0f));
}

}  // namespace

// Validates the target, borrows one square temporary texture, points the camera at it, then culls,
// renders and copies out each face chosen by faceMask before putting the camera's settings back.
// Bit n selects face n: a mask of 5 (1 + 4) renders faces 0 and 2. A mask with none of the six
// bits set still runs the setup and returns true. False means nothing was rendered; all such exits
// come before the camera is changed.
bool Camera::RenderToCubemap(Object* texture, int faceMask,
                             void (*customCullFunction)(const SceneNode*, const AABB*, int32_t*, int32_t&, void*),
                             void* customCullData)
{
    Cubemap* cubemap = dynamic_cast<Cubemap*>(texture);
    RenderTexture* cubeTexture = cubemap == nullptr ? dynamic_cast<RenderTexture*>(texture) : nullptr;
    // May stay null until the capability check below, so code before that check has to test it.
    GfxDevice* device = HasGfxDevice() ? GetGfxDevice() : nullptr;
    int32_t workingFormat = 0;
    int32_t antiAliasing = 1;
    int32_t size = 0;
    if (cubemap != nullptr)
    {
        if (!cubemap->IsReadable())
        {
            ErrorString("Unable to render to cubemap, make sure it's marked as'Readable'");
            return false;
        }
        const int32_t format = cubemap->GetTextureFormat();
        // A format of -1 is accepted alongside the two named ones.
        if (format != kTextureFormatARGB32 && format != kTextureFormatRGB24 && format != -1)
        {
            ErrorStringObject("Unsupported cubemap format - needs to be ARGB32 or RGB24", GetInstanceID());
            return false;
        }
        workingFormat = device != nullptr ? device->GetDefaultRenderTextureFormat() : 0;
        size = cubemap->GetSourceWidth();
    }
    else if (cubeTexture != nullptr)
    {
        if (cubeTexture->GetDimension() != RenderTexture::kDimensionCube)
        {
            ErrorStringObject("Render texture must be a cubemap", GetInstanceID());
            return false;
        }
        workingFormat = cubeTexture->GetColorFormat();
        // The temporary texture takes the cube's own format and sample count; the Cubemap branch
        // uses the device's default format and one sample.
        antiAliasing = cubeTexture->GetAntiAliasing();
        size = cubeTexture->GetWidth();
    }
    else
    {
        ErrorStringObject("A valid Cubemap texture or render texture must be provided", GetInstanceID());
        return false;
    }
    const GraphicsCaps& caps = GetGraphicsCaps();
    PassGlobals* passGlobals = GetPassGlobals();
    // Comes after the target checks, so a bad texture is reported even when there is no device.
    // This exit logs nothing.
    if (!caps.hasRenderToTexture || !caps.hasRenderToCubemap || device == nullptr || passGlobals == nullptr)
        return false;
    // Remembers whether the frame was opened here. When called inside a running frame, neither
    // this method's normal end nor its failure exits may close it.
    const bool beganFrame = !device->IsInsideFrame();
    if (beganFrame)
    {
        device->BeginFrame();
        if (!device->IsValidState())
        {
            device->EndFrame();
            return false;
        }
    }

    // Brings renderers up to date once, ahead of the culling that each face does.
    UpdateAllRenderers();
    // One texture serves all faces in turn, so each face must be copied out before the next is
    // drawn.
    RenderTexture* temporary = GetRenderBufferManager().GetTempBuffer(
        size, size, kDepthBuffer24, workingFormat, 0, RenderBufferManager::kReadWriteDefault, antiAliasing);
    if (temporary == nullptr)
    {
        ErrorStringObject("Error while rendering to cubemap - failed to get temporary render texture", GetInstanceID());
        if (beganFrame)
            device->EndFrame();
        return false;
    }

    DeviceStateBackup deviceState;
    // Saved only once the temporary texture exists, so the exits above have no state to restore
    // beyond the frame.
    SaveDeviceState(deviceState, *passGlobals);
    if (RenderManager* manager = TryGetRenderManager())
        manager->SetCurrentCamera(this);
    // The camera's settings before the render, put back after it; the target exactly as it
    // was, explicit surfaces included.
    Object* const savedTarget = GetTargetTexture();
    const int savedColorCount = m_TargetColorCount;
    RenderSurface* savedColors[kMaxCameraTargetBuffers];
    Object* savedTextures[kMaxCameraTargetBuffers];
    for (int i = 0; i < kMaxCameraTargetBuffers; ++i)
    {
        savedColors[i] = m_TargetColorSurfaces[i];
        savedTextures[i] = m_TargetBufferTextures[i];
    }
    RenderSurface* const savedDepth = m_TargetDepthSurface;
    const int savedPath = m_RenderingPath;
    const float savedFieldOfView = m_FieldOfView;
    const float savedAspect = m_Aspect;
    const bool savedImplicitAspect = m_ImplicitAspect;
    SetTargetTexture(temporary);
    // 90 degrees with a square aspect makes the six views meet edge to edge: the half angle is 45
    // degrees, so at depth 1 a view spans -1 to 1 both ways. The fields are written directly,
    // hence the explicit MarkProjectionChanged, here and again after the restore.
    m_FieldOfView = 90.0f;
    m_Aspect = 1.0f;
    m_ImplicitAspect = false;
    MarkProjectionChanged();
    // The effective path is tested, but the raw field was saved, so the restore brings back the
    // camera's own setting. Both deferred kinds are replaced by forward for the faces.
    const int path = GetRenderingPath();
    if (path == kRenderPathPrePass || path == kRenderPathDeferred)
        m_RenderingPath = kRenderPathForward;

    // Each face is seen through a mirrored view: front faces wind the other way.
    device->SetInvertCulling(true);
    // Read once, before the view matrix is overridden, so all faces share the same centre.
    const Vector3f position = GetPosition();
    for (int face = 0; face < kCubeFaceCount; ++face)
    {
        if ((faceMask & (1 << face)) == 0)
            continue;
        // Needed on every pass, because copying the previous face into a cube render texture left
        // the cube active.
        RenderTexture::SetActive(temporary, 0, -1, 0);
        SetWorldToCameraMatrix(FaceWorldToCamera(face, position));
        CullResults results;
        results.customCullFunction = customCullFunction;
        results.customCullData = customCullData;
        CullWithReplacement(nullptr, std::string(), results);
        Render(results, *passGlobals, nullptr, kCameraRenderEvenIfDisabled | kCameraRenderActivateTarget);
        if (cubemap != nullptr)
            cubemap->ReadPixels(face, 0, 0, size, size, 0, 0, caps.usesOpenGLConventions, false);
        else
            BlitIntoCubeFace(*temporary, *cubeTexture, face);
        // The results go out of scope at the end of this pass, so their jobs have to finish first.
        results.WaitForJobs();
    }

    m_RenderingPath = savedPath;
    ResetWorldToCameraMatrix();
    m_FieldOfView = savedFieldOfView;
    m_Aspect = savedAspect;
    m_ImplicitAspect = savedImplicitAspect;
    MarkProjectionChanged();
    // The camera lets go of the temporary texture here, before it is released below.
    SetTargetBuffers(savedTarget, savedColorCount, savedColors, savedDepth, savedTextures);
    RestoreDeviceState(deviceState, *passGlobals);
    device->SetInvertCulling(false);
    GetRenderBufferManager().ReleaseTempBuffer(temporary);
    // Done once after the loop, so the mip levels are built from all the faces just read back.
    if (cubemap != nullptr)
        cubemap->RegenerateMipsAndUpload();
    if (beganFrame)
        device->EndFrame();
    return true;
}
