#pragma once

#include <cstdint>
#include <string>

#include "Platform/Host/ObjectRuntime.h"
#include "Platform/Host/View.h"
#include "Platform/Media/MediaPlayer.h"

// Stand-in for the player-view-controller framework, which is missing on this host unless a
// test makes it available. Loading its bundle registers its class "AVPlayerViewController"
// (below "UIViewController", whose supportedInterfaceOrientations answers every orientation
// but upside down) in the object runtime, so methods can be installed on it. A controller is
// presented over another controller and dismissed; the dismissal asks its transitioning
// delegate for an animation. Main thread only.
constexpr const char* kAVKitFrameworkPath = "/System/Library/Frameworks/AVKit.framework";
constexpr const char* kVideoGravityResizeAspect = "AVLayerVideoGravityResizeAspect";
constexpr const char* kVideoGravityResizeAspectFill = "AVLayerVideoGravityResizeAspectFill";

void HostSetAVKitFrameworkAvailable(bool available);
// The bundle at the path, or null when the framework is missing or the path names another.
void* HostLoadAVKitBundle(const char* path);
void HostUnloadAVKitBundle(void* bundle);
// A class of a loaded bundle by name; null for an unloaded bundle or an unknown name.
HostObjCClass* HostBundleClassNamed(void* bundle, const char* name);
// How often a bundle was loaded (tests see a later call try again).
int HostAVKitBundleLoads();

class HostPlayerViewController;
class HostViewControllerTransitioningDelegate
{
public:
    virtual ~HostViewControllerTransitioningDelegate() = default;
    // Null: the default animation.
    virtual void* AnimationControllerForDismissedController(HostPlayerViewController* dismissed) = 0;
};

class HostPlayerViewController
{
public:
    HostPlayerViewController() : m_View(0, 0, 0, 0) {}

    HostView* View() { return &m_View; }
    HostPlayer* player = nullptr;
    bool showsPlaybackControls = true;
    std::string videoGravity = kVideoGravityResizeAspect;
    unsigned backgroundColor = 0;
    HostViewControllerTransitioningDelegate* transitioningDelegate = nullptr;

    // The orientations, through the class's method in the object runtime.
    uint32_t SupportedInterfaceOrientations() const;

    // presenter is the controller it is shown over (opaque; the shell's root controller).
    void PresentFrom(const void* presenter, bool animated);
    void Dismiss(bool animated);
    bool IsPresented() const { return m_Presented; }
    const void* PresentingViewController() const { return m_Presenter; }
    bool IsBeingPresented() const { return m_BeingPresented; }
    bool IsBeingDismissed() const { return m_BeingDismissed; }
    int presentations = 0;

private:
    HostView m_View;
    const void* m_Presenter = nullptr;
    bool m_Presented = false;
    bool m_BeingPresented = false;
    bool m_BeingDismissed = false;
};
