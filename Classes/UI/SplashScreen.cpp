/*
 * Shows a launch screen or launch image at start, keeps it right through rotations and takes it
 * down again. One function-local state holds the settings, the view and the controller, and the
 * free functions and both classes work on it. Showing creates the controller, whose Create reads
 * the settings, builds the view, chooses its content and orients it. After that a rotating splash
 * chooses its content anew for each turn, while a fixed one is turned back to its launch
 * orientation.
 */
#include "Classes/UI/SplashScreen.h"

#include "Classes/ShellProcessState.h"
#include "Platform/Host/Image.h"
#include "Platform/Host/MainBundleResources.h"
#include "Platform/Host/Screen.h"
#include "Platform/Host/Window.h"

namespace
{
struct SplashState
{
    SplashSettings settings;
    std::unique_ptr<SplashScreen> view;
    std::unique_ptr<SplashScreenController> controller;
};

SplashState& TheSplash()
{
    static SplashState state;
    return state;
}

SplashScreenMetrics MainScreenMetrics()
{
    const HostScreen* screen = HostGetMainScreen();
    return SplashScreenMetrics{screen->width, screen->height, screen->scale};
}

// An orientation of 5 or more counts as 1, so 4 stays 4 and 5 becomes 1; lower values pass
// unchanged.
int ClampedControllerOrientation(const OrvexViewControllerBase& controller)
{
    const int orientation = controller.InterfaceOrientation();
    return orientation >= 5 ? 1 : orientation;
}

int FixedSplashOrientation()
{
    return TheSplash().settings.landscapeLaunch ? 3 : 1;
}
}  // namespace

SplashScreen* SplashScreen::Instance()
{
    return TheSplash().view.get();
}

// The launch screen wins over images. From 7.0 on the asset name is tried first, and it does not
// depend on the orientation; the PNG file name does. If neither gives an image, null is passed on
// and the view shows nothing.
void SplashScreen::UpdateOrientation(int orientation)
{
    if (ShowLaunchScreen())
        return;
    const SplashSettings& settings = TheSplash().settings;
    const SplashScreenMetrics screen = MainScreenMetrics();
    const SystemVersionFlags& system = GetShellProcessState().systemVersion;
    std::shared_ptr<const HostImage> image;
    if (system.atLeast7_0)
        image = HostImageNamed(LaunchImageAssetName(settings, screen));
    if (!image)
    {
        const std::optional<std::string> path =
            HostMainBundlePathForResource(LaunchImageFileName(settings, screen, system, orientation), "png");
        if (path)
            image = HostImageWithContentsOfFile(*path);
    }
    ShowImage(std::move(image));
}

bool SplashScreen::ShowLaunchScreen()
{
    const SplashSettings& settings = TheSplash().settings;
    if (!settings.useLaunchScreen || !HostMainBundlePathForResource(LaunchNibName(settings), "nib"))
        return false;
    // The host cannot read the nib's contents; its top-level view stands in as a plain view.
    if (!m_XibView)
    {
        m_XibView = std::make_unique<HostView>(0, 0, Width(), Height());
        AddSubview(m_XibView.get());
    }
    return true;
}

void SplashScreen::ShowImage(std::shared_ptr<const HostImage> image)
{
    if (m_ImageView)
    {
        m_ImageView->SetImage(std::move(image));
        return;
    }
    m_ImageView = std::make_unique<SplashImageView>(Width(), Height(), std::move(image));
    AddSubview(m_ImageView.get());
}

void SplashScreen::LayoutSubviews()
{
    HostView::LayoutSubviews();
    // The content follows the splash view's own size, which OrientSplash changes.
    HostView* content = m_XibView ? m_XibView.get() : m_ImageView.get();
    if (content != nullptr)
        content->SetSize(Width(), Height());
}

void SplashScreen::FreeSubviews()
{
    m_ImageView.reset();
    m_XibView.reset();
}

SplashScreenController* SplashScreenController::Instance()
{
    return TheSplash().controller.get();
}

const SplashSettings& SplashScreenController::Settings() const
{
    return TheSplash().settings;
}

void SplashScreenController::Create(HostWindow*)
{
    SplashState& splash = TheSplash();
    const SplashScreenMetrics screen = MainScreenMetrics();
    // The settings come first: the choice of content, the supported orientations and the fixed
    // target all read them.
    splash.settings = ReadSplashSettings(screen, GetShellProcessState().systemVersion);
    splash.view = std::make_unique<SplashScreen>(screen.width, screen.height);
    splash.view->SetContentScaleFactor(screen.scale);
    if (!splash.settings.rotates)
        RestrictSplashOrientations(splash.settings);
    SetView(splash.view.get());
    SetWantsFullScreenLayout(true);
    // The unrotated screen size goes in before OrientSplash, which sizes the view from these two
    // fields.
    splash.view->Orientation().width = screen.width;
    splash.view->Orientation().height = screen.height;
    splash.view->UpdateOrientation(ClampedControllerOrientation(*this));
    // A rotating splash has its current orientation as the target; a fixed one is turned to 3 or
    // 1.
    OrientSplash(splash.settings.rotates ? ClampedControllerOrientation(*this) : FixedSplashOrientation());
}

uint32_t SplashScreenController::SupportedInterfaceOrientations() const
{
    return SplashSupportedOrientationMask(TheSplash().settings);
}

void SplashScreenController::OrientSplash(int target)
{
    SplashScreen* view = TheSplash().view.get();
    if (view == nullptr)
        return;
    OrientViewForOrientation(ClampedControllerOrientation(*this), target, GetShellProcessState().systemVersion.atLeast8_0,
                             view->Orientation());
    view->SetSize(view->Orientation().width, view->Orientation().height);
}

void SplashScreenController::WillRotateTo(int orientation)
{
    if (TheSplash().settings.rotates && TheSplash().view)
        TheSplash().view->UpdateOrientation(ClampOrientation(orientation));
}

void SplashScreenController::DidRotate()
{
    if (!TheSplash().settings.rotates)
        OrientSplash(FixedSplashOrientation());
}

void SplashScreenController::WillTransitionToSize(ViewTransitionCoordinator* coordinator)
{
    const OrientationTransform none{0, 0, 0, 0};
    // Without a coordinator the transform is all zeros, and no completion is queued below.
    const int target =
        OrientationAfterTransform(ClampedControllerOrientation(*this), coordinator != nullptr ? coordinator->targetTransform : none);
    if (TheSplash().settings.rotates && TheSplash().view)
        TheSplash().view->UpdateOrientation(target);
    // OrientSplash reads the controller's orientation when it runs, so the fixed splash is turned
    // back from the completion, not here.
    if (coordinator != nullptr)
        coordinator->completions.push_back([this] {
            if (!TheSplash().settings.rotates)
                OrientSplash(FixedSplashOrientation());
        });
}

void ShellShowSplashScreen(HostWindow* window)
{
    TheSplash().controller = std::make_unique<SplashScreenController>();
    TheSplash().controller->Create(window);
}

// Does nothing when no splash is up. The view leaves its parent and frees its subviews before it
// is destroyed; the settings stay in the state until the next Create.
void ShellHideSplashScreen()
{
    SplashState& splash = TheSplash();
    if (splash.view)
    {
        splash.view->RemoveFromSuperview();
        splash.view->FreeSubviews();
    }
    splash.view.reset();
    splash.controller.reset();
}
