/*
 * Runs one movie from construction to Finish. The constructor pauses the engine and queues the
 * start on the main run loop; the start builds the controller and the video player, and the
 * player's ready callback presents the controller. The end of the movie, an error, a touch, a
 * dismissal and destruction all lead to Finish, which takes the views down, lets go of the objects
 * on a later pass and resumes the engine. A global pointer names the latest playback, for
 * callbacks that must not hold on to a particular one.
 */
#include "Classes/UI/AVKitVideoPlayback.h"

#include "Classes/Orvex/ObjCRuntime.h"
#include "Classes/UI/CancelOnTouchView.h"
#include "Classes/UI/OrvexViewController.h"
#include "Classes/UI/ShellViewAccess.h"
#include "Platform/Host/RunLoop.h"
#include "Runtime/ShellInterface/AppFrame.h"

namespace
{
// Stays null until the framework has supplied the class; IsSupported reads its answer from this.
HostObjCClass* gPlayerViewControllerClass = nullptr;
AVKitVideoPlayback* gCurrentPlayback = nullptr;

// The player controller turns as the game's root controller allows, not as the platform's
// default would.
uint64_t RootSupportedInterfaceOrientations(const void*)
{
    OrvexViewControllerBase* root = ShellGetRootViewController();
    return root != nullptr ? root->SupportedInterfaceOrientations() : 0;
}
}  // namespace

void AVKitVideoPlayback::InitClass()
{
    if (gPlayerViewControllerClass != nullptr)
        return;
    // The class is looked up by name, so nothing here needs the framework at link time. If the
    // lookup fails, the bundle is unloaded and the pointer stays null.
    void* bundle = HostLoadAVKitBundle(kAVKitFrameworkPath);
    HostObjCClass* found = HostBundleClassNamed(bundle, "AVPlayerViewController");
    if (found == nullptr)
    {
        HostUnloadAVKitBundle(bundle);
        return;
    }
    gPlayerViewControllerClass = found;
    ObjCSetKnownInstanceMethod(found, "supportedInterfaceOrientations",
                               reinterpret_cast<HostIMP>(&RootSupportedInterfaceOrientations));
}

bool AVKitVideoPlayback::IsSupported()
{
    InitClass();
    return gPlayerViewControllerClass != nullptr;
}

AVKitVideoPlayback::AVKitVideoPlayback(const std::string& url, unsigned bgColor, bool showControls,
                                       const std::string& videoGravity, bool cancelOnTouch, HostView* rootView)
    : m_BgColor(bgColor), m_VideoGravity(videoGravity), m_ShowControls(showControls), m_CancelOnTouch(cancelOnTouch),
      m_RootView(rootView), m_Alive(std::make_shared<AVKitVideoPlayback*>(this))
{
    gCurrentPlayback = this;
    AppSetPaused(true);
    // The block holds only a weak reference to m_Alive, so a playback destroyed before the next
    // pass is not touched. The url is captured by value because the caller's string may be gone by
    // then.
    HostRunLoop::Main().Perform([alive = std::weak_ptr<AVKitVideoPlayback*>(m_Alive), url] {
        if (std::shared_ptr<AVKitVideoPlayback*> playback = alive.lock())
            (*playback)->ActuallyStartTheMovie(url);
    });
}

AVKitVideoPlayback::~AVKitVideoPlayback()
{
    // Dropped first, so a start still queued finds nothing to lock.
    m_Alive.reset();
    Finish();
    if (gCurrentPlayback == this)
        gCurrentPlayback = nullptr;
}

AVKitVideoPlayback* AVKitVideoPlayback::Current()
{
    return gCurrentPlayback;
}

// May be null when no view was given and there is no root controller; callers have to allow for
// that.
HostView* AVKitVideoPlayback::RootView() const
{
    if (m_RootView != nullptr)
        return m_RootView;
    OrvexViewControllerBase* root = ShellGetRootViewController();
    return root != nullptr ? root->View() : nullptr;
}

// The result is for comparing identity and for presenting from, which is why an untyped pointer is
// enough.
const void* AVKitVideoPlayback::TopMostController() const
{
    if (m_VideoViewController && m_VideoViewController->IsPresented())
        return m_VideoViewController.get();
    return ShellGetRootViewController();
}

void AVKitVideoPlayback::ActuallyStartTheMovie(const std::string& url)
{
    InitClass();
    m_VideoViewController = std::make_unique<HostPlayerViewController>();
    m_VideoViewController->showsPlaybackControls = m_ShowControls;
    m_VideoViewController->backgroundColor = m_BgColor;
    m_VideoViewController->videoGravity = m_VideoGravity;
    m_VideoViewController->transitioningDelegate = this;
    if (m_CancelOnTouch)
    {
        // The block asks for the current playback when the touch comes instead of capturing this
        // one, which may have ended or been replaced by then.
        m_CancelOnTouchView = std::make_unique<CancelOnTouchView>(RootView(), [] {
            if (AVKitVideoPlayback* current = AVKitVideoPlayback::Current())
                current->Finish();
        });
        m_VideoViewController->View()->AddSubview(m_CancelOnTouchView.get());
    }
    m_VideoPlayer = std::make_unique<VideoPlayer>();
    // Set before loading, so that a result arriving during LoadVideo finds its delegate.
    m_VideoPlayer->delegate = this;
    m_VideoPlayer->LoadVideo(url);
}

void AVKitVideoPlayback::OnPlayerReady()
{
    // Finish moves both objects out, so a late callback can find them empty.
    if (!m_VideoPlayer || !m_VideoViewController)
        return;
    m_VideoViewController->player = m_VideoPlayer->Player();
    // Only the plain aspect setting may be changed to fill, and only when the size check agrees;
    // any other gravity the caller chose is kept.
    const HostView* root = RootView();
    if (root != nullptr && m_VideoViewController->videoGravity == kVideoGravityResizeAspect &&
        VideoPlayer::CheckScalingModeAspectFill(m_VideoPlayer->VideoWidth(), m_VideoPlayer->VideoHeight(), root->Width(),
                                                root->Height()))
        m_VideoViewController->videoGravity = kVideoGravityResizeAspectFill;
    m_VideoPlayer->PlayVideoPlayer();
    // A second ready callback finds the controller already on top or on its way there and does not
    // present it again.
    const void* top = TopMostController();
    if (top != m_VideoViewController.get() && !m_VideoViewController->IsBeingPresented())
        m_VideoViewController->PresentFrom(top, false);
}

void AVKitVideoPlayback::OnPlayerDidFinishPlayingVideo()
{
    Finish();
}

void AVKitVideoPlayback::OnPlayerError(const HostError*)
{
    Finish();
}

void* AVKitVideoPlayback::AnimationControllerForDismissedController(HostPlayerViewController* dismissed)
{
    // The null test matters: after Finish the own controller is null too, and a null argument
    // would compare equal to it.
    if (dismissed != nullptr && dismissed == m_VideoViewController.get())
        Finish();
    return nullptr;
}

void AVKitVideoPlayback::HandleTap(int gestureState)
{
    if (m_CancelOnTouch && gestureState == 3)
        Finish();
}

void AVKitVideoPlayback::Finish()
{
    // The mutex is recursive because Dismiss can come back through
    // AnimationControllerForDismissedController into Finish on the same thread; a plain mutex
    // would lock up there.
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // Dismissing asks this object for the animation, which finishes again: by then the
    // controller is no longer on top, and what is already released stays released.
    if (m_VideoViewController && TopMostController() == m_VideoViewController.get() &&
        !m_VideoViewController->IsBeingDismissed())
        m_VideoViewController->Dismiss(false);
    // Each pointer is tested again at this point, since a nested Finish during Dismiss may already
    // have moved them out.
    if (m_CancelOnTouchView)
        m_CancelOnTouchView->RemoveFromSuperview();
    if (m_VideoPlayer)
    {
        // A load still on its way must not reach this object once it is gone.
        m_VideoPlayer->delegate = nullptr;
        m_VideoPlayer->UnloadPlayer();
    }
    // The video player's callback, the cancel view's block or the controller's dismissal may
    // be running: their objects go on the next pass.
    if (m_CancelOnTouchView || m_VideoPlayer || m_VideoViewController)
        HostRunLoop::Main().Perform(
            [view = std::shared_ptr<CancelOnTouchView>(std::move(m_CancelOnTouchView)),
             player = std::shared_ptr<VideoPlayer>(std::move(m_VideoPlayer)),
             controller = std::shared_ptr<HostPlayerViewController>(std::move(m_VideoViewController))] {});
    // A newer playback may have taken the slot, and it must stay current.
    if (gCurrentPlayback == this)
        gCurrentPlayback = nullptr;
    if (AppIsPaused())
        AppSetPaused(false);
}
