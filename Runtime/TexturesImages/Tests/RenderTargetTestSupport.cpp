/*
 * Provides the recording device and the fixture for render target tests. The device keeps what it
 * is asked to do in plain lists: target setups, immediate-mode vertices, surface flags, grabs and
 * volume uploads. It also takes snapshots of state that callers put back after drawing. The
 * fixture makes this device current, gives it a back buffer and sets the capabilities to fixed
 * values, so results don't depend on the machine; its destructor undoes all of that after deleting
 * the objects a test has made.
 */
#include "Runtime/TexturesImages/Tests/RenderTargetTestSupport.h"

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/TexturesImages/RenderTextureCameraHooks.h"

void RenderTargetTestDevice::SetRenderTargets(const RenderTargetSetup& setup)
{
    setups.push_back(setup);
    RecordingGfxDevice::SetRenderTargets(setup);
}

void RenderTargetTestDevice::ImmediateBegin(int32_t primitiveType, const VertexInputBindings* bindings)
{
    (void)bindings;
    immediateBegins.push_back(primitiveType);
    // Noted at the start of the draw, because the code under test may restore the mode before a
    // test can look.
    passModeWhileDrawing = passMode;
}

void RenderTargetTestDevice::ImmediateColor(float r, float g, float b, float a)
{
    // As in any immediate-mode interface, colour and texture coordinates stay current: one call
    // applies to all following vertices until the next.
    m_Current.color[0] = r;
    m_Current.color[1] = g;
    m_Current.color[2] = b;
    m_Current.color[3] = a;
}

void RenderTargetTestDevice::ImmediateTexCoordAll(float x, float y, float z)
{
    m_Current.texCoord[0] = x;
    m_Current.texCoord[1] = y;
    m_Current.texCoord[2] = z;
}

void RenderTargetTestDevice::ImmediateVertex(float x, float y, float z)
{
    m_Current.position[0] = x;
    m_Current.position[1] = y;
    m_Current.position[2] = z;
    // Stores a copy of the current vertex, so the colour and texture coordinates must be set
    // before the position. Changing them later doesn't touch vertices already listed.
    vertices.push_back(m_Current);
}

void RenderTargetTestDevice::ImmediateEnd()
{
    // The last moment at which the drawing matrices are certain to be in place; a caller that
    // restores its own does so after this.
    matricesAtEnd = {GetWorldMatrix(), GetViewMatrix(), GetProjectionMatrix()};
    Record("ImmediateEnd");
}

void RenderTargetTestDevice::SetRenderSurfaceFlags(RenderSurface* surface, uint32_t set, uint32_t clearMask)
{
    // Gives text such as "color,1,2" for a colour surface with set 1 and clear mask 2, which a
    // test can compare as one string.
    surfaceMarks.push_back(std::string(surface->colorSurface ? "color" : "depth") + "," + std::to_string(set) + "," +
                           std::to_string(clearMask));
}

void RenderTargetTestDevice::GrabIntoRenderTexture(RenderSurface* color, RenderSurface* depth, int32_t x, int32_t y,
                                                   int32_t width, int32_t height)
{
    (void)depth;
    grabs.push_back({color, x, y, width, height});
}

void RenderTargetTestDevice::UploadTexture3D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t width,
                                             int32_t height, int32_t depth, int32_t format, int32_t mipCount,
                                             uint32_t uploadFlags)
{
    // Reads every byte it is given, so a count past the block shows under the address sanitizer.
    uint32_t sum = 0;
    for (size_t i = 0; i < dataSize; ++i)
        sum += data[i];
    (void)sum;
    volumeUploads.push_back({textureID, dataSize, width, height, depth, format, mipCount, uploadFlags});
    RecordingGfxDevice::UploadTexture3D(textureID, data, dataSize, width, height, depth, format, mipCount, uploadFlags);
}

void RenderTargetTestDevice::SetPassMode(int32_t mode)
{
    passMode = mode;
}

// The capabilities are copied in the initializer, before the body overwrites them.
RenderTargetTest::RenderTargetTest() : m_SavedCaps(GetGraphicsCaps())
{
    m_Previous = PeekGfxDevice();
    SetGfxDevice(&device);
    // Device records are longer than the common fields; the device copies whole records.
    RenderSurface* color = device.AllocRenderSurface(true);
    RenderSurface* depth = device.AllocRenderSurface(false);
    for (RenderSurface* surface : {color, depth})
    {
        surface->width = kBackBufferWidth;
        surface->height = kBackBufferHeight;
    }
    device.SetBackBufferColorDepthSurface(color, depth);
    // The device has taken copies of the two records, so these were needed only to pass the sizes
    // in.
    device.FreeRenderSurface(color);
    device.FreeRenderSurface(depth);
    // Starts each test with the back buffer as the active target. The setup this records is
    // dropped on the next line, so a test counts only its own.
    RenderTexture::SetActive(nullptr, 0, -1, RenderTexture::kFlagKeepViewport);
    device.setups.clear();

    // Nearly everything is allowed, so a test switches off just the feature whose absence it is
    // about.
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.hasRenderToTexture = true;
    caps.hasRenderToCubemap = true;
    caps.has3DTextures = true;
    caps.has3DRenderTextures = true;
    caps.hasRenderTextureMipMaps = true;
    caps.npotRenderTextureSupport = 2;
    caps.maxRenderTextureSize = 4096;
    caps.hasMultiSample = true;
    caps.hasMultiSampleAutoResolve = false;
    caps.hasNativeDepthTexture = false;
    caps.hasNativeShadowMap = false;
    caps.hasStencilInDepthTexture = false;
    caps.usesOpenGLConventions = false;
    for (bool& supported : caps.supportsRenderTextureFormat)
        supported = true;
    for (int32_t& mask : caps.msaaSampleCountMask)
        mask = -1;
    for (int32_t& mask : caps.msaaSampleCountMaskSRGB)
        mask = -1;
    for (int32_t& mask : caps.msaaSampleCountMaskDepth)
        mask = -1;
}

RenderTargetTest::~RenderTargetTest()
{
    // The newest goes first, and all go while this device is still the current one, since it is
    // what their surfaces were created on.
    for (auto object = m_Objects.rbegin(); object != m_Objects.rend(); ++object)
        DeleteObject(*object);
    // Removes hooks a test may have installed, which would otherwise reach into the next test.
    SetRenderTextureCameraHooks(RenderTextureCameraHooks());
    GetGraphicsCaps() = m_SavedCaps;
    SetGfxDevice(m_Previous);
}

RenderTexture* RenderTargetTest::NewRenderTexture(int32_t width, int32_t height, int32_t colorFormat,
                                                  int32_t depthFormat)
{
    auto* texture =
        static_cast<RenderTexture*>(Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Reset fills in the defaults, so it has to come before the setters or it would undo them.
    // AfterLoad comes last because it works from the finished description.
    texture->Reset();
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(colorFormat);
    texture->SetDepthFormat(depthFormat);
    texture->AfterLoad(kAfterLoadCreatedOrCloned);
    // Hands the texture to the fixture, whose destructor deletes it.
    Track(texture);
    return texture;
}
