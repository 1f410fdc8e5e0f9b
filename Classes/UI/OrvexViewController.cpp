#include "Classes/UI/OrvexViewController.h"

#include "Classes/OrvexAppController.h"
#include "Classes/ShellProcess.h"
#include "Classes/ShellProcessState.h"
#include "Platform/Host/MainBundleInfo.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/View.h"
#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ShellInterface/AppScreen.h"

namespace
{
struct StatusBarSettings
{
    bool hidden = true;
    int style = 0;
};

// Read once from the information dictionary and kept for the process.
const StatusBarSettings& GetStatusBarSettings()
{
    static const StatusBarSettings settings = [] {
        StatusBarSettings read;
        if (std::optional<std::string> hidden = HostMainBundleInfoString("UIStatusBarHidden"))
            read.hidden = *hidden == "true" || *hidden == "YES" || *hidden == "1";
        std::optional<std::string> style = HostMainBundleInfoString("UIStatusBarStyle");
        if (style && (*style == "UIStatusBarStyleBlackOpaque" || *style == "UIStatusBarStyleBlackTranslucent"))
            read.style = 1;
        return read;
    }();
    return settings;
}

struct ListenerNotification
{
    ViewControllerListenerMethod method;
    const char* name;
};
constexpr ListenerNotification kListenerNotifications[] = {
    {ViewControllerListenerMethod::viewDidLayoutSubviews, "kOrvexViewDidLayoutSubviews"},
    {ViewControllerListenerMethod::viewDidDisappear, "kOrvexViewDidDisappear"},
    {ViewControllerListenerMethod::viewWillDisappear, "kOrvexViewWillDisappear"},
    {ViewControllerListenerMethod::viewDidAppear, "kOrvexViewDidAppear"},
    {ViewControllerListenerMethod::viewWillAppear, "kOrvexViewWillAppear"},
    {ViewControllerListenerMethod::interfaceWillChangeOrientation, "kOrvexInterfaceWillChangeOrientation"},
    {ViewControllerListenerMethod::interfaceDidChangeOrientation, "kOrvexInterfaceDidChangeOrientation"},
};

OrvexAppController* Delegate()
{
    return OrvexAppController::GetShared();
}
}  // namespace

void ViewTransitionCoordinator::Complete()
{
    for (const std::function<void()>& completion : completions)
        completion();
    completions.clear();
}

bool OrvexViewControllerBase::PrefersStatusBarHidden() const
{
    return GetStatusBarSettings().hidden;
}

int OrvexViewControllerBase::PreferredStatusBarStyle() const
{
    return GetStatusBarSettings().style;
}

void OrvexViewControllerBase::ViewWillAppear(bool)
{
    ShellPostViewNotification("kOrvexViewWillAppear");
}

void OrvexViewControllerBase::ViewDidAppear(bool)
{
    ShellPostViewNotification("kOrvexViewDidAppear");
}

void OrvexViewControllerBase::ViewWillDisappear(bool)
{
    ShellPostViewNotification("kOrvexViewWillDisappear");
}

void OrvexViewControllerBase::ViewDidDisappear(bool)
{
    ShellPostViewNotification("kOrvexViewDidDisappear");
}

void OrvexViewControllerBase::ViewDidLayoutSubviews()
{
    ShellPostViewNotification("kOrvexViewDidLayoutSubviews");
}

void OrvexViewControllerBase::ViewWillTransitionToSize(double, double, ViewTransitionCoordinator* coordinator)
{
    const int oldOrientation = ClampOrientation(InterfaceOrientation());
    const OrientationTransform none{0, 0, 0, 0};
    const int newOrientation =
        ClampOrientation(OrientationAfterTransform(oldOrientation, coordinator != nullptr ? coordinator->targetTransform : none));
    if ((SupportedInterfaceOrientations() & (1u << newOrientation)) == 0)
        return;
    OrvexAppController* delegate = Delegate();
    if (delegate != nullptr)
        delegate->InterfaceWillChangeOrientationTo(newOrientation);
    if (coordinator != nullptr)
        coordinator->completions.push_back([this, oldOrientation] {
            if (m_View != nullptr)
                m_View->LayoutSubviews();
            if (OrvexAppController* d = Delegate())
                d->InterfaceDidChangeOrientationFrom(oldOrientation);
        });
    ++m_BaseRotationCalls;
    m_InterfaceOrientation = newOrientation;
}

void OrvexViewControllerBase::WillRotateToInterfaceOrientation(int to, double)
{
    if (OrvexAppController* delegate = Delegate())
        delegate->InterfaceWillChangeOrientationTo(to);
    ShellPostViewNotification("kOrvexInterfaceWillChangeOrientation");
    ++m_BaseRotationCalls;
    m_InterfaceOrientation = to;
}

void OrvexViewControllerBase::DidRotateFromInterfaceOrientation(int from)
{
    if (m_View != nullptr)
        m_View->LayoutSubviews();
    if (OrvexAppController* delegate = Delegate())
        delegate->InterfaceDidChangeOrientationFrom(from);
    ShellPostViewNotification("kOrvexInterfaceDidChangeOrientation");
    ++m_BaseRotationCalls;
}

uint32_t OrvexDefaultViewController::SupportedInterfaceOrientations() const
{
    ShellAssert(AppShouldAutorotate(), "OrvexDefaultViewController should be used only if orvex is set to autorotate");
    uint32_t mask = 0;
    for (int orientation = 1; orientation <= 4; ++orientation)
        if (AppIsAutorotationAllowed(orientation))
            mask |= 1u << orientation;
    return mask;
}

void OrvexFixedOrientationViewController::ViewWillAppear(bool animated)
{
    if (OrvexAppController* delegate = Delegate())
        delegate->UpdateAppOrientation(m_Orientation);
    OrvexViewControllerBase::ViewWillAppear(animated);
}

void ShellPostViewNotification(const char* name)
{
    OrvexAppController* delegate = Delegate();
    HostPostNotification(name, delegate != nullptr ? delegate->GetRootViewController() : nullptr);
}

void ShellRegisterViewControllerListener(OrvexViewControllerListener* listener)
{
    if (listener == nullptr)
        return;
    for (const ListenerNotification& entry : kListenerNotifications)
        if (listener->RespondsTo(entry.method))
            HostAddObserver(listener, entry.name, [listener, method = entry.method](void* notification) {
                listener->Notified(method, notification);
            });
}

void ShellUnregisterViewControllerListener(OrvexViewControllerListener* listener)
{
    for (const ListenerNotification& entry : kListenerNotifications)
        HostRemoveObserver(listener, entry.name);
}
