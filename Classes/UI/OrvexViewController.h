#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/UI/OrientationTransforms.h"

class HostView;

// What a rotation by the system hands the controller: the rotation it will apply and the
// completions to run once it has.
struct ViewTransitionCoordinator
{
    OrientationTransform targetTransform;
    std::vector<std::function<void()>> completions;
    void Complete();
};

// The base of the shell's root view controllers: the status-bar settings of the application's
// information dictionary, the view-controller notifications, and the rotations by the system
// relayed to the application delegate.
class OrvexViewControllerBase
{
public:
    OrvexViewControllerBase() = default;
    virtual ~OrvexViewControllerBase() = default;
    OrvexViewControllerBase(const OrvexViewControllerBase&) = delete;
    OrvexViewControllerBase& operator=(const OrvexViewControllerBase&) = delete;

    // The mask of supported orientations (bit o for orientation o); the platform's default
    // is every orientation but upside down.
    virtual uint32_t SupportedInterfaceOrientations() const { return 2 | 8 | 16; }
    // The fixed orientation of a fixed controller; 0 for an autorotating one.
    virtual int ControllerOrientation() const { return 0; }
    bool ShouldAutorotate() const { return true; }
    bool PrefersStatusBarHidden() const;
    int PreferredStatusBarStyle() const;

    virtual void ViewWillAppear(bool animated);
    void ViewDidAppear(bool animated);
    void ViewWillDisappear(bool animated);
    void ViewDidDisappear(bool animated);
    void ViewDidLayoutSubviews();

    // Rotation by the system from system version 8.0.
    void ViewWillTransitionToSize(double width, double height, ViewTransitionCoordinator* coordinator);
    // Rotation by the system below 8.0.
    void WillRotateToInterfaceOrientation(int to, double duration);
    void DidRotateFromInterfaceOrientation(int from);

    HostView* View() const { return m_View; }
    void SetView(HostView* view) { m_View = view; }
    int InterfaceOrientation() const { return m_InterfaceOrientation; }
    void SetInterfaceOrientation(int orientation) { m_InterfaceOrientation = orientation; }
    bool WantsFullScreenLayout() const { return m_WantsFullScreenLayout; }
    void SetWantsFullScreenLayout(bool wants) { m_WantsFullScreenLayout = wants; }
    // How often the platform's own rotation handling ran (the base implementation).
    int BaseRotationCalls() const { return m_BaseRotationCalls; }

private:
    HostView* m_View = nullptr;
    int m_InterfaceOrientation = 1;
    bool m_WantsFullScreenLayout = false;
    int m_BaseRotationCalls = 0;
};

// Autorotates through the orientations the engine allows.
class OrvexDefaultViewController : public OrvexViewControllerBase
{
public:
    uint32_t SupportedInterfaceOrientations() const override;
};

// One fixed orientation; appearing tells the delegate about it.
class OrvexFixedOrientationViewController : public OrvexViewControllerBase
{
public:
    explicit OrvexFixedOrientationViewController(int orientation) : m_Orientation(orientation) {}
    uint32_t SupportedInterfaceOrientations() const override { return 1u << m_Orientation; }
    int ControllerOrientation() const override { return m_Orientation; }
    void ViewWillAppear(bool animated) override;

private:
    int m_Orientation;
};

class OrvexPortraitOnlyViewController : public OrvexFixedOrientationViewController
{
public:
    OrvexPortraitOnlyViewController() : OrvexFixedOrientationViewController(1) {}
};
class OrvexPortraitUpsideDownOnlyViewController : public OrvexFixedOrientationViewController
{
public:
    OrvexPortraitUpsideDownOnlyViewController() : OrvexFixedOrientationViewController(2) {}
};
class OrvexLandscapeLeftOnlyViewController : public OrvexFixedOrientationViewController
{
public:
    OrvexLandscapeLeftOnlyViewController() : OrvexFixedOrientationViewController(4) {}
};
class OrvexLandscapeRightOnlyViewController : public OrvexFixedOrientationViewController
{
public:
    OrvexLandscapeRightOnlyViewController() : OrvexFixedOrientationViewController(3) {}
};

// The view-controller notifications, posted with the delegate's root view controller as object.
void ShellPostViewNotification(const char* name);

// Observes the notifications matching the listener methods it answers.
enum class ViewControllerListenerMethod
{
    viewDidLayoutSubviews,
    viewDidDisappear,
    viewWillDisappear,
    viewDidAppear,
    viewWillAppear,
    interfaceWillChangeOrientation,
    interfaceDidChangeOrientation,
};
class OrvexViewControllerListener
{
public:
    virtual ~OrvexViewControllerListener() = default;
    virtual bool RespondsTo(ViewControllerListenerMethod method) const = 0;
    virtual void Notified(ViewControllerListenerMethod method, void* notification) = 0;
};
void ShellRegisterViewControllerListener(OrvexViewControllerListener* listener);
void ShellUnregisterViewControllerListener(OrvexViewControllerListener* listener);
