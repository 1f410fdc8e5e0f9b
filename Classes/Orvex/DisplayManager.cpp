/*
 * Keeps one connection per screen and carries each frame from the engine to those screens. A
 * connection gets a view first, then a surface record for the selected API, then the buffers that
 * RecreateSurface builds; only connections with a record take part in the start, end and present
 * passes. A resolution request is merely noted and takes effect after the next present. The
 * manager owns the connections, while its main display pointer borrows one of them. The free
 * functions at the end are the engine's way in and go through the single manager instance.
 */
#include "Classes/Orvex/DisplayManager.h"

#include <cmath>

#include "Classes/Orvex/DisplayRenderingCapabilities.h"
#include "Classes/Orvex/GLESHelper.h"
#include "Classes/Orvex/MetalHelper.h"
#include "Classes/ShellProcess.h"
#include "Classes/ShellRendering.h"
#include "Classes/UI/OrvexRenderingView.h"
#include "Platform/EAGL/EAGLContext.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/Screen.h"
#include "Platform/Host/Window.h"
#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ShellInterface/RenderingAPI.h"

namespace
{
DisplayManager* gDisplayManager = nullptr;

// Reads the API stored in the record, not the current selection, so a record is handled as the
// type it was created with.
bool IsMetal(const OrvexDisplaySurfaceBase* surface)
{
    return surface->api == apiMetal;
}

// Whether the record's displayable buffer exists yet.
bool HasSystemBuffer(const OrvexDisplaySurfaceBase* surface)
{
    if (IsMetal(surface))
        return static_cast<const OrvexDisplaySurfaceMTL*>(surface)->layer != nullptr;
    return static_cast<const OrvexDisplaySurfaceGLES*>(surface)->systemFB != 0;
}
}  // namespace

DisplayConnection::DisplayConnection(HostScreen* screen) : m_Screen(screen)
{
    m_Screen->currentModeIsPreferred = true;
    m_Screen->overscanCompensation = 2;
    // Size in pixels: a screen of 1024 x 768 points at scale 2 gives 2048 x 1536. CreateWithWindow
    // and RecreateSurface later replace it with the size of the view or its layer.
    m_ScreenSize = {m_Screen->width * m_Screen->scale, m_Screen->height * m_Screen->scale};
}

// The surface goes first because its layer came from the view. The owned view and window are
// destroyed after this body, when the members are.
DisplayConnection::~DisplayConnection()
{
    ReleaseSurface();
    m_View = nullptr;
    m_Window = nullptr;
}

void DisplayConnection::ReleaseSurface()
{
    if (m_Surface == nullptr)
        return;
    // The record is cast back to its concrete type before release and deletion, so both work on
    // the whole object and not just its base part.
    if (IsMetal(m_Surface))
    {
        OrvexDisplaySurfaceMTL* surface = static_cast<OrvexDisplaySurfaceMTL*>(m_Surface);
        ReleaseDisplaySurfaceMTL(surface);
        DeleteLabeled(surface, kMemGfxDevice);
    }
    else
    {
        OrvexDisplaySurfaceGLES* surface = static_cast<OrvexDisplaySurfaceGLES*>(m_Surface);
        ReleaseDisplaySurfaceGLES(surface);
        DeleteLabeled(surface, kMemGfxDevice);
    }
    // Without this, a later InitRendering would take the freed record for a live one and return
    // early.
    m_Surface = nullptr;
}

// Neither pointer is owned here, so both must outlive the connection or be its own m_OwnedWindow
// and m_OwnedView, as when CreateView calls this.
void DisplayConnection::CreateWithWindow(HostWindow* window, HostView* view)
{
    m_Window = window;
    m_View = view;
    const double scale = view->ContentScaleFactor();
    // Points are rounded before scaling: a width of 375.4 at scale 2 becomes 375, then 750, not
    // 750.8.
    m_ScreenSize = {std::round(float(view->Width())) * scale, std::round(float(view->Height())) * scale};
}

void DisplayConnection::CreateView(bool useForRendering, bool showRightAway)
{
    ShellAssert(m_Screen != HostGetMainScreen(),
                "DisplayConnection for mainScreen should be created with createWithWindow:andView:");
    // An existing view is kept, which makes repeated calls harmless to it. The main screen is
    // turned away even if execution continues past the assertion.
    if (m_Screen == HostGetMainScreen() || m_View != nullptr)
        return;
    m_OwnedWindow = std::make_unique<HostWindow>(HostScreenBounds{int(m_Screen->width), int(m_Screen->height)});
    if (useForRendering)
        m_OwnedView = std::make_unique<OrvexRenderingView>(0, 0, m_Screen->width, m_Screen->height);
    else
        m_OwnedView = std::make_unique<HostView>(0, 0, m_Screen->width, m_Screen->height);
    // The scale must be set before CreateWithWindow, which reads it back from the view to compute
    // the pixel size.
    m_OwnedView->SetContentScaleFactor(GetScreenScale(m_Screen));
    CreateWithWindow(m_OwnedWindow.get(), m_OwnedView.get());
    if (showRightAway)
        ShouldShowWindow(true);
}

void DisplayConnection::ShowPresentedFrameInWindow()
{
    if (m_Window == nullptr || !m_Window->IsOnDisplay())
        return;
    // The cast holds because Present calls this on its OpenGL ES branch only, with a surface in
    // place.
    const CAEAGLLayer* layer = static_cast<OrvexDisplaySurfaceGLES*>(m_Surface)->layer;
    // Before the first present there are no pixels to show.
    if (layer == nullptr || layer->presentCount == 0)
        return;
    m_Window->ShowFrame(layer->presentedWidth, layer->presentedHeight, layer->presentedPixels.data());
}

void DisplayConnection::ShouldShowWindow(bool show)
{
    // Recorded even when there is no window yet.
    m_WindowShown = show;
    if (show && m_Window != nullptr)
        m_Window->MakeKeyAndVisible();
}

// Makes the record only, without buffers; those come from RecreateSurface. Calling it again keeps
// the existing record, and callers must be ready for Surface() to stay null.
void DisplayConnection::InitRendering()
{
    if (m_Surface != nullptr || m_View == nullptr)
        return;
    // Without the API's device or master context there is nothing to render with: no record.
    const int api = OrvexSelectedRenderingAPI();
    if (api == apiMetal)
    {
        MTLDevice* device = static_cast<MTLDevice*>(ShellGetMetalDevice());
        if (device == nullptr)
            return;
        OrvexDisplaySurfaceMTL* surface = NewLabeled<OrvexDisplaySurfaceMTL>(kMemGfxDevice);
        // The layer becomes null when the view is backed by another kind of layer.
        surface->layer = dynamic_cast<CAMetalLayer*>(m_View->Layer());
        surface->device = device;
        surface->commandQueue = device->NewCommandQueue();
        m_Surface = surface;
    }
    else
    {
        if (GLESGetMasterContext() == nullptr || (api != apiOpenGLES2 && api != apiOpenGLES3))
            return;
        OrvexDisplaySurfaceGLES* surface = NewLabeled<OrvexDisplaySurfaceGLES>(kMemGfxDevice);
        surface->layer = dynamic_cast<CAEAGLLayer*>(m_View->Layer());
        // Each display has its own context, sharing objects with the master context, so the master
        // must exist first.
        surface->context = CreateSharedEAGLContext(GLESGetMasterContext());
        m_Surface = surface;
    }
    // Set as soon as the record exists, since every later cast of m_Surface is chosen by this
    // field.
    m_Surface->api = api;
}

// Compares the request with the record, stores the new values, then rebuilds just the buffers the
// differences touch. The comparisons must all come before the assignments, or each would compare a
// value with itself. A render size of 0 or less means the display's full size.
void DisplayConnection::RecreateSurface(const RenderingSurfaceParams& params)
{
    InitRendering();
    if (m_Surface == nullptr)
        return;
    OrvexDisplaySurfaceBase* surface = m_Surface;
    const HostLayer* layer = m_View->Layer();
    const double scale = GetScreenScale(m_Screen);
    m_ScreenSize = {layer->boundsWidth * scale, layer->boundsHeight * scale};
    const bool systemSizeChanged =
        m_ScreenSize.first != double(surface->systemWidth) || m_ScreenSize.second != double(surface->systemHeight);
    const bool msaaSupported = GetDisplayRenderingCapabilities().multisamplingSupported;
    // Without multisampling support the stored count is forced to 0 below, so a requested count
    // must not register as a change, or each call would rebuild the targets.
    const bool msaaChanged = msaaSupported && surface->msaaSamples != params.msaaSamples;
    // With a request of -1, a target 1024 wide on a 2048 wide system buffer counts as changed and
    // returns to 2048. The last two tests use the old system size; a new one is caught by
    // systemSizeChanged.
    const bool targetSizeChanged =
        (params.renderWidth > 0 && uint32_t(params.renderWidth) != surface->targetWidth) ||
        (params.renderHeight > 0 && uint32_t(params.renderHeight) != surface->targetHeight) ||
        (params.renderWidth <= 0 && surface->targetWidth != surface->systemWidth) ||
        (params.renderHeight <= 0 && surface->targetHeight != surface->systemHeight);
    const bool cvChanged = surface->useCVTextureCache != params.useCVTextureCache;
    const bool depthChanged = surface->disableDepthAndStencil != params.disableDepthAndStencil;

    surface->disableDepthAndStencil = params.disableDepthAndStencil;
    surface->systemWidth = uint32_t(m_ScreenSize.first);
    surface->systemHeight = uint32_t(m_ScreenSize.second);
    surface->targetWidth = params.renderWidth > 0 ? uint32_t(params.renderWidth) : surface->systemWidth;
    surface->targetHeight = params.renderHeight > 0 ? uint32_t(params.renderHeight) : surface->systemHeight;
    surface->msaaSamples = msaaSupported ? params.msaaSamples : 0;
    surface->useCVTextureCache = params.useCVTextureCache;
    surface->srgb = params.srgb;

    const bool metal = IsMetal(surface);
    OrvexDisplaySurfaceMTL* mtl = metal ? static_cast<OrvexDisplaySurfaceMTL*>(surface) : nullptr;
    OrvexDisplaySurfaceGLES* gles = metal ? nullptr : static_cast<OrvexDisplaySurfaceGLES*>(surface);
    // Catches the first call, when the sizes might already match but nothing has been built.
    const bool noSystemBuffer = metal ? mtl->drawableTexture == nullptr : gles->systemFB == 0;
    const bool systemRebuilt = systemSizeChanged || noSystemBuffer;
    // The order below is system buffer, target, depth, then engine surfaces, each step working on
    // the record as the earlier ones left it.
    if (systemRebuilt)
        metal ? CreateSystemLayerMTL(mtl) : CreateSystemFramebufferGLES(gles);
    const bool targetRebuilt = msaaChanged || cvChanged || systemSizeChanged || targetSizeChanged;
    if (targetRebuilt)
        metal ? CreateTargetBuffersMTL(mtl) : CreateTargetBuffersGLES(gles);
    // Switching the texture cache alone leaves the depth buffer as it is, since its size and
    // sample count stay the same.
    if (msaaChanged || depthChanged || systemSizeChanged || targetSizeChanged)
        metal ? CreateDepthBufferMTL(mtl) : CreateDepthBufferGLES(gles);
    // Runs last so that the engine's surfaces are set up again after either the system buffer or
    // the target was replaced.
    if (targetRebuilt || systemRebuilt)
        metal ? CreateEngineSurfacesMTL(mtl) : CreateEngineSurfacesGLES(gles);
}

void DisplayConnection::Present()
{
    if (m_Surface == nullptr)
        return;
    if (IsMetal(m_Surface))
    {
        PreparePresentMTL(static_cast<OrvexDisplaySurfaceMTL*>(m_Surface));
        PresentMTL(static_cast<OrvexDisplaySurfaceMTL*>(m_Surface));
    }
    else
    {
        PreparePresentGLES(static_cast<OrvexDisplaySurfaceGLES*>(m_Surface));
        PresentGLES(static_cast<OrvexDisplaySurfaceGLES*>(m_Surface));
        ShowPresentedFrameInWindow();
    }
    // Resizing waits until the frame is presented, so the buffers are not replaced while that
    // frame still needs them.
    if (!m_NeedRecreateSurface)
        return;
    // Only the size comes from the request; the other settings are carried over from the record. A
    // request of 1024 x -1 on a 2048 x 1536 display gives a 1024 x 1536 target.
    RenderingSurfaceParams params = {m_Surface->msaaSamples,
                                     int32_t(m_RequestedRenderingSize.first),
                                     int32_t(m_RequestedRenderingSize.second),
                                     m_Surface->srgb,
                                     m_Surface->disableDepthAndStencil,
                                     m_Surface->cvTextureCache != nullptr ? 1 : 0};
    RecreateSurface(params);
    m_NeedRecreateSurface = false;
    // The request now holds the size really in use, so a -1 is replaced by the actual number.
    m_RequestedRenderingSize = {double(m_Surface->targetWidth), double(m_Surface->targetHeight)};
}

// Nothing is rebuilt here. A second request before the next present overwrites the first.
void DisplayConnection::RequestRenderingResolution(double width, double height)
{
    m_RequestedRenderingSize = {width, height};
    m_NeedRecreateSurface = true;
}

OrvexDisplaySurfaceGLES* DisplayConnection::SurfaceGLES() const
{
    if (m_Surface == nullptr)
        return nullptr;
    ShellAssert(m_Surface->api != apiMetal, "_surface->api != apiMetal");
    return m_Surface->api != apiMetal ? static_cast<OrvexDisplaySurfaceGLES*>(m_Surface) : nullptr;
}

OrvexDisplaySurfaceMTL* DisplayConnection::SurfaceMTL() const
{
    if (m_Surface == nullptr)
        return nullptr;
    ShellAssert(m_Surface->api == apiMetal, "_surface->api == apiMetal");
    return m_Surface->api == apiMetal ? static_cast<OrvexDisplaySurfaceMTL*>(m_Surface) : nullptr;
}

// Runs while gDisplayManager is still null, so nothing called from here may use Instance(), which
// would start making another manager.
DisplayManager::DisplayManager()
{
    HostAddObserver(this, kHostScreenDidConnectNotification,
                    [this](void* screen) { ScreenDidConnect(static_cast<HostScreen*>(screen)); });
    HostAddObserver(this, kHostScreenDidDisconnectNotification,
                    [this](void* screen) { ScreenDidDisconnect(static_cast<HostScreen*>(screen)); });
    RegisterPlatformScreens();
}

void DisplayManager::RegisterPlatformScreens()
{
    for (HostScreen* screen : HostGetScreens())
        RegisterScreen(screen);
    // Borrowed from m_Connections, so it must be looked up again whenever the main screen's
    // connection is rebuilt. It is null if the main screen is not in the list.
    m_MainDisplay = Display(HostGetMainScreen());
}

void DisplayManager::Initialize()
{
    ShellAssert(gDisplayManager == nullptr, "[DisplayManager Initialize] called after creating handler");
    if (gDisplayManager == nullptr)
        gDisplayManager = NewLabeled<DisplayManager>(kMemGfxDevice);
}

DisplayManager* DisplayManager::Instance()
{
    if (gDisplayManager == nullptr)
        gDisplayManager = NewLabeled<DisplayManager>(kMemGfxDevice);
    return gDisplayManager;
}

void DisplayManager::ResetForTesting()
{
    // Cleared before the connections are destroyed so that it does not point at a dead one in
    // between.
    m_MainDisplay = nullptr;
    m_Connections.clear();
    RegisterPlatformScreens();
}

DisplayConnection* DisplayManager::Display(const HostScreen* screen) const
{
    for (const auto& entry : m_Connections)
        if (entry.first == screen)
            return entry.second.get();
    return nullptr;
}

// The block may use Surface() without a null check. It must not register or remove screens,
// because that would change the vector during the loop.
void DisplayManager::EnumerateDisplays(const std::function<void(DisplayConnection*)>& block) const
{
    for (const auto& entry : m_Connections)
        if (entry.second->Surface() != nullptr)
            block(entry.second.get());
}

void DisplayManager::StartFrameRendering()
{
    // The API is chosen per record, and the typed getter then matches it, so its assertion holds.
    EnumerateDisplays([](DisplayConnection* display) {
        if (IsMetal(display->Surface()))
            StartFrameRenderingMTL(display->SurfaceMTL());
        else
            StartFrameRenderingGLES(display->SurfaceGLES());
    });
}

void DisplayManager::EndFrameRendering()
{
    EnumerateDisplays([](DisplayConnection* display) {
        if (IsMetal(display->Surface()))
            EndFrameRenderingMTL(display->SurfaceMTL());
        else
            EndFrameRenderingGLES(display->SurfaceGLES());
    });
}

void DisplayManager::Present()
{
    EnumerateDisplays([](DisplayConnection* display) { display->Present(); });
}

// A screen registered twice keeps its place in the order but gets a fresh connection, and the old
// one is destroyed with its surface. Connections live behind unique_ptr, so growth of the vector
// does not move them.
void DisplayManager::RegisterScreen(HostScreen* screen)
{
    auto connection = std::make_unique<DisplayConnection>(screen);
    for (auto& entry : m_Connections)
        if (entry.first == screen)
        {
            entry.second = std::move(connection);
            return;
        }
    m_Connections.emplace_back(screen, std::move(connection));
}

void DisplayManager::UpdateDisplayListInOrvex()
{
    AppUpdateDisplayList();
}

void DisplayManager::ScreenDidConnect(HostScreen* screen)
{
    // Registered before the engine updates its list, so that ShellDisplayCount already includes
    // the new screen.
    RegisterScreen(screen);
    UpdateDisplayListInOrvex();
}

void DisplayManager::ScreenDidDisconnect(HostScreen* screen)
{
    for (auto entry = m_Connections.begin(); entry != m_Connections.end(); ++entry)
    {
        if (entry->first != screen)
            continue;
        // Cameras must let go of the buffers first, because erasing the entry destroys the
        // connection and its surface record.
        if (OrvexDisplaySurfaceBase* surface = entry->second->Surface())
            AppDetachCamerasFromSurface(surface->engineColorBuffer, surface->engineDepthBuffer);
        m_Connections.erase(entry);
        // The erase invalidates the iterator, so the loop must end here.
        break;
    }
    UpdateDisplayListInOrvex();
}

size_t ShellDisplayCount()
{
    return DisplayManager::Instance()->DisplayCount();
}

bool ShellDisplayAvailable(const HostScreen* screen)
{
    return DisplayManager::Instance()->DisplayAvailable(screen);
}

// Asking for the size can create the display's view and surface. For an unknown screen, or when no
// surface can be made, the outputs are left untouched, so callers should set them beforehand.
// Either pointer may be null.
void ShellGetDisplayRenderSize(const HostScreen* screen, int* width, int* height)
{
    DisplayConnection* connection = DisplayManager::Instance()->Display(screen);
    if (connection == nullptr)
        return;
    ShellPrepareDisplay(connection);
    const OrvexDisplaySurfaceBase* surface = connection->Surface();
    if (surface == nullptr)
        return;
    if (width != nullptr)
        *width = int(surface->targetWidth);
    if (height != nullptr)
        *height = int(surface->targetHeight);
}

void ShellPrepareDisplay(DisplayConnection* connection)
{
    // The view has to exist first: InitRendering makes no record without one.
    if (connection->View() == nullptr)
        connection->CreateView(true);
    if (connection->Surface() != nullptr && HasSystemBuffer(connection->Surface()))
        return;
    // No multisampling, full display size in both directions, no sRGB and no texture cache; only
    // the depth setting comes from the application.
    RenderingSurfaceParams params = {0, -1, -1, 0, AppDisableDepthAndStencil() ? 1 : 0, 0};
    connection->RecreateSurface(params);
    DisplayConnection* main = DisplayManager::Instance()->MainDisplay();
    OrvexDisplaySurfaceBase* mainSurface = main != nullptr ? main->Surface() : nullptr;
    if (mainSurface == nullptr)
        return;
    // Preparing a display can happen in the middle of the engine's work, so the main display is
    // made current again before returning.
    if (IsMetal(mainSurface))
        StartFrameRenderingMTL(main->SurfaceMTL());
    else
        SetCurrentEAGLContext(main->SurfaceGLES()->context.get());
}

// The context stays owned by the surface record. The result is null before the main display has a
// record, and SurfaceGLES asserts if that record is a Metal one.
void* ShellGetMainDisplayContextGLES()
{
    DisplayConnection* main = DisplayManager::Instance()->MainDisplay();
    OrvexDisplaySurfaceGLES* surface = main != nullptr ? main->SurfaceGLES() : nullptr;
    return surface != nullptr ? surface->context.get() : nullptr;
}

void ShellStartFrameRendering()
{
    DisplayManager::Instance()->StartFrameRendering();
}

// Gives the main display its device objects or context early; its buffers still wait for
// RecreateSurface.
void ShellInitMainDisplayRendering()
{
    if (DisplayConnection* main = DisplayManager::Instance()->MainDisplay())
        main->InitRendering();
}

// Null while the main display has no record. RecreateSurface may set the engine surfaces up again,
// so fetch the pointer afresh after a resize.
RenderSurfaceBase* ShellGetMainDisplayColorBuffer()
{
    DisplayConnection* main = DisplayManager::Instance()->MainDisplay();
    return main != nullptr && main->Surface() != nullptr ? main->Surface()->engineColorBuffer : nullptr;
}

RenderSurfaceBase* ShellGetMainDisplayDepthBuffer()
{
    DisplayConnection* main = DisplayManager::Instance()->MainDisplay();
    return main != nullptr && main->Surface() != nullptr ? main->Surface()->engineDepthBuffer : nullptr;
}

// Prefers the native scale when the screen reports one: scale 3 with a native scale of 2.5 gives
// 2.5. NaN becomes 1, since it would otherwise spread into the pixel sizes, where converting it to
// an integer is undefined.
float GetScreenScale(const HostScreen* screen)
{
    if (screen == nullptr)
        return 1.0f;
    if (screen->answersNativeScale)
        return std::isnan(screen->nativeScale) ? 1.0f : float(screen->nativeScale);
    return screen->scale;
}
