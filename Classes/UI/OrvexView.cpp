#include "Classes/UI/OrvexView.h"

#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/DisplayRenderingCapabilities.h"
#include "Classes/Orvex/RenderPluginDelegate.h"
#include "Classes/OrvexAppController.h"
#include "Classes/ShellProcessState.h"
#include "Classes/ShellRendering.h"
#include "Classes/UI/OrientationTransforms.h"
#include "Platform/Host/Screen.h"
#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/ShellInterface/AppDisplaySurfaces.h"
#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ShellInterface/AppScreen.h"
#include "Runtime/ShellInterface/TouchInput.h"

OrvexView::OrvexView(double x, double y, double width, double height, double scale)
    : OrvexRenderingView(x, y, width, height)
{
    SetContentScaleFactor(scale);
    OnUpdateSurfaceSize(width, height);
    if (auto* metalLayer = dynamic_cast<CAMetalLayer*>(Layer()))
        metalLayer->SetFramebufferOnly(false);
}

std::unique_ptr<OrvexView> OrvexView::InitFromMainScreen()
{
    const HostScreen* main = HostGetMainScreen();
    return std::make_unique<OrvexView>(0, 0, main->width, main->height, GetScreenScale(main));
}

void OrvexView::OnUpdateSurfaceSize(double width, double height)
{
    m_SurfaceWidth = width;
    m_SurfaceHeight = height;
    const double scale = ContentScaleFactor();
    const unsigned pixelWidth = unsigned(width * scale), pixelHeight = unsigned(height * scale);
    m_CurOrientation = AppUpdateScreenSize(int(pixelWidth), int(pixelHeight), m_CurOrientation);
    if (auto* metalLayer = dynamic_cast<CAMetalLayer*>(Layer()))
        metalLayer->SetDrawableSize(pixelWidth, pixelHeight);
}

void OrvexView::LayoutSubviews()
{
    if (Width() != m_SurfaceWidth || Height() != m_SurfaceHeight)
        m_RecreateView = true;
    OnUpdateSurfaceSize(Width(), Height());
    OrvexRenderingView::LayoutSubviews();
}

void OrvexView::WillRotateToOrientation(int to, int from)
{
    to = ClampOrientation(to);
    from = ClampOrientation(from);
    if (from == 0)
        m_CurOrientation = to;
    else
        m_CurOrientation = OrientationAfterTransform(m_CurOrientation, TransformBetweenOrientations(from, to));
}

void OrvexView::DidRotate()
{
    if (!m_RecreateView)
        return;
    RecreateGLESSurface();
    OrvexAppController* controller = OrvexAppController::GetShared();
    if (GetShellProcessState().applicationStarted && !AppIsPaused() && controller != nullptr)
        controller->RunFrame();
}

void OrvexView::RecreateGLESSurfaceIfNeeded()
{
    int width = 0, height = 0;
    AppGetRequestedRenderingSize(&width, &height);
    const int msaa = AppGetMSAASampleCount();
    const int srgb = AppIsLinearColorSpace() ? 1 : 0;
    DisplayConnection* main = DisplayManager::Instance()->MainDisplay();
    const OrvexDisplaySurfaceBase* surface = main != nullptr ? main->Surface() : nullptr;
    // Without a surface (no graphics device) there is nothing to compare or rebuild.
    bool recreate = m_RecreateView;
    if (surface != nullptr)
    {
        recreate = recreate || surface->targetWidth != uint32_t(width) || surface->targetHeight != uint32_t(height) ||
                   surface->disableDepthAndStencil != (AppDisableDepthAndStencil() ? 1 : 0) ||
                   (GetDisplayRenderingCapabilities().multisamplingSupported && surface->msaaSamples != msaa) ||
                   surface->srgb != srgb;
    }
    if (recreate)
        RecreateGLESSurface();
}

void OrvexView::RecreateGLESSurface()
{
    ShellProcessState& state = GetShellProcessState();
    DisplayConnection* main = DisplayManager::Instance()->MainDisplay();
    if (state.renderingInitialized && main != nullptr)
        main->InitRendering();
    // Without a graphics device the display has no record: nothing to rebuild or fill.
    if (state.renderingInitialized && main != nullptr && main->Surface() != nullptr)
    {
        int width = 0, height = 0;
        AppGetRequestedRenderingSize(&width, &height);
        RenderingSurfaceParams params = {AppGetMSAASampleCount(), width, height, AppIsLinearColorSpace() ? 1 : 0,
                                         AppDisableDepthAndStencil() ? 1 : 0, 0};
        NotifyRenderDelegateBeforeSurfaceRecreate(&params);
        main->RecreateSurface(params);
        if (const OrvexDisplaySurfaceBase* surface = main->Surface())
            AppSetMainDisplaySurface(surface->engineColorBuffer, surface->engineDepthBuffer);
        NotifyRenderDelegateAfterSurfaceRecreate();
        OrvexAppController* controller = OrvexAppController::GetShared();
        if (state.applicationStarted && controller != nullptr)
        {
            // The new surface is filled once without being shown.
            state.skipPresent = true;
            if (!AppIsPaused())
                controller->RunFrame();
            state.skipPresent = false;
        }
    }
    m_RecreateView = false;
}

void OrvexView::TouchesBegan(const HostTouchSet& touches, const HostTouchSet& all)
{
    AppTouchesBegan(touches, all);
}

void OrvexView::TouchesMoved(const HostTouchSet& touches, const HostTouchSet& all)
{
    AppTouchesMoved(touches, all);
}

void OrvexView::TouchesEnded(const HostTouchSet& touches, const HostTouchSet& all)
{
    AppTouchesEnded(touches, all);
}

void OrvexView::TouchesCancelled(const HostTouchSet& touches, const HostTouchSet& all)
{
    AppTouchesCancelled(touches, all);
}
