// The user-interface part of the application delegate: the game view inside a root view
// controller, the window made visible at launch, the game shown once the engine has started,
// and the root controller switched when the engine asks for another orientation.
#include <climits>
#include <cstdlib>

#include "Classes/Orvex/DisplayManager.h"
#include "Classes/OrvexAppController.h"
#include "Classes/ShellProcess.h"
#include "Classes/ShellProcessState.h"
#include "Classes/UI/KeyboardDelegate.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/OrientationTransforms.h"
#include "Classes/UI/OrvexView.h"
#include "Classes/UI/OrvexViewController.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/Host/MainBundleInfo.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/Screen.h"
#include "Platform/Host/Window.h"
#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ShellInterface/AppScreen.h"

namespace
{
// The information dictionary's indicator style; none (-1) when missing or not a number.
int LoadingActivityIndicatorStyle()
{
    const std::optional<std::string> value = HostMainBundleInfoString("Orvex_LoadingActivityIndicatorStyle");
    if (!value)
        return -1;
    char* end = nullptr;
    const long style = std::strtol(value->c_str(), &end, 10);
    if (end == value->c_str() || style > INT_MAX || style < INT_MIN)
        return -1;
    return int(style);
}
}  // namespace

std::unique_ptr<OrvexView> OrvexAppController::CreateOrvexView()
{
    return OrvexView::InitFromMainScreen();
}

std::unique_ptr<OrvexViewControllerBase> OrvexAppController::CreateAutorotatingOrvexViewController()
{
    return std::make_unique<OrvexDefaultViewController>();
}

std::unique_ptr<OrvexViewControllerBase> OrvexAppController::CreateOrvexViewControllerForOrientation(int orientation)
{
    switch (orientation)
    {
    case 1:
        return std::make_unique<OrvexPortraitOnlyViewController>();
    case 2:
        return std::make_unique<OrvexPortraitUpsideDownOnlyViewController>();
    case 3:
        return std::make_unique<OrvexLandscapeRightOnlyViewController>();
    case 4:
        return std::make_unique<OrvexLandscapeLeftOnlyViewController>();
    default:
        ShellAssert(false, "bad UIInterfaceOrientation provided");
        return nullptr;
    }
}

OrvexViewControllerBase* OrvexAppController::CreateRootViewControllerForOrientation(int orientation)
{
    ShellAssert(orientation != 0, "Bad UIInterfaceOrientation provided");
    if (orientation < 1 || orientation > 4)
        return nullptr;
    if (!m_ViewControllerForOrientation[orientation])
        m_ViewControllerForOrientation[orientation] = CreateOrvexViewControllerForOrientation(orientation);
    return m_ViewControllerForOrientation[orientation].get();
}

OrvexViewControllerBase* OrvexAppController::CreateRootViewController()
{
    OrvexViewControllerBase* controller = nullptr;
    if (AppShouldAutorotate())
    {
        if (!m_ViewControllerForOrientation[0])
            m_ViewControllerForOrientation[0] = CreateAutorotatingOrvexViewController();
        controller = m_ViewControllerForOrientation[0].get();
    }
    else
        controller = CreateRootViewControllerForOrientation(ClampOrientation(AppGetRequestedOrientation()));
    if (m_CurOrientation == 0 && controller != nullptr)
        UpdateAppOrientation(ClampOrientation(controller->ControllerOrientation() != 0 ? controller->ControllerOrientation()
                                                                                      : controller->InterfaceOrientation()));
    return controller;
}

void OrvexAppController::WillStartWithViewController(OrvexViewControllerBase* controller)
{
    m_OrvexView->SetContentScaleFactor(GetScreenScale(HostGetMainScreen()));
    m_RootView = m_OrvexView.get();
    controller->SetView(m_RootView);
    controller->SetWantsFullScreenLayout(true);
}

void OrvexAppController::WillTransitionToViewController(OrvexViewControllerBase* to, OrvexViewControllerBase* from)
{
    if (from != nullptr)
        from->SetView(nullptr);
    to->SetView(m_RootView);
}

void OrvexAppController::TransitionToViewController(OrvexViewControllerBase* controller)
{
    if (controller == nullptr)
        return;
    WillTransitionToViewController(controller, m_RootController);
    m_RootController = controller;
    if (m_RootView != nullptr)
        m_RootView->LayoutSubviews();
}

void OrvexAppController::InterfaceWillChangeOrientationTo(int orientation)
{
    const int previous = m_CurOrientation;
    m_CurOrientation = orientation;
    if (m_OrvexView)
        m_OrvexView->WillRotateToOrientation(orientation, previous);
    KeyboardDelegate::StartReorientation();
}

void OrvexAppController::InterfaceDidChangeOrientationFrom(int)
{
    if (m_OrvexView)
        m_OrvexView->DidRotate();
    KeyboardDelegate::FinishReorientation();
}

void OrvexAppController::UpdateAppOrientation(int orientation)
{
    m_CurOrientation = orientation;
    if (!m_OrvexView)
        return;
    m_OrvexView->WillRotateToOrientation(orientation, 0);
    m_OrvexView->DidRotate();
}

void OrvexAppController::OrientOrvex(int orientation)
{
    OrientInterface(orientation);
}

void OrvexAppController::OrientInterface(int orientation)
{
    const bool autorotating = m_ViewControllerForOrientation[0] && m_RootController == m_ViewControllerForOrientation[0].get();
    if (orientation == m_CurOrientation && !autorotating)
        return;
    if (GetShellProcessState().applicationStarted)
        AppFlushGfxBeforeReorient();
    OrvexViewControllerBase* target = CreateRootViewControllerForOrientation(orientation);
    if (target == nullptr)
        return;
    const int previous = m_CurOrientation;
    InterfaceWillChangeOrientationTo(orientation);
    TransitionToViewController(target);
    target->SetInterfaceOrientation(orientation);
    InterfaceDidChangeOrientationFrom(previous);
}

void OrvexAppController::CheckOrientationRequest()
{
    if (AppShouldAutorotate())
    {
        if (m_ViewControllerForOrientation[0] && m_RootController == m_ViewControllerForOrientation[0].get())
            return;
        TransitionToViewController(CreateRootViewController());
        AttemptRotation();
        return;
    }
    OrientOrvex(ClampOrientation(AppGetRequestedOrientation()));
}

void OrvexAppController::CreateUI()
{
    HostWindow* window = GetWindow();
    ShellAssert(m_OrvexView != nullptr, "_orvexView should be inited at this point");
    ShellAssert(window != nullptr, "_window should be inited at this point");
    if (window == nullptr || !m_OrvexView)
        return;
    m_RootController = CreateRootViewController();
    if (m_RootController != nullptr)
        WillStartWithViewController(m_RootController);
    ShellAssert(m_RootView != nullptr, "_rootView  should be inited at this point");
    ShellAssert(m_RootController != nullptr, "_rootController should be inited at this point");
    OrvexView* view = m_OrvexView.get();
    window->SetTouchTarget(view, [view](int phase, const HostTouchSet& changed, const HostTouchSet& all) {
        if (phase == 0)
            view->TouchesBegan(changed, all);
        else if (phase == 1)
            view->TouchesMoved(changed, all);
        else if (phase == 3)
            view->TouchesEnded(changed, all);
        else
            view->TouchesCancelled(changed, all);
    });
    if (window->MakeKeyAndVisible())
        HostRunLoop::Main().SetEventPump([window] { return window->PumpEvents(); });
    ShellShowSplashScreen(window);
    ShellShowActivityIndicator(SplashScreen::Instance(), LoadingActivityIndicatorStyle());
}

void OrvexAppController::ShowGameUI()
{
    ShellProcessState& state = GetShellProcessState();
    ShellHideActivityIndicator();
    ShellHideSplashScreen();
    if (m_OrvexView)
        m_OrvexView->RecreateGLESSurface();
    state.applicationStarted = true;
    state.skipPresent = true;
    if (!AppIsPaused())
        RunFrame();
    state.skipPresent = false;
    Repaint();
}
