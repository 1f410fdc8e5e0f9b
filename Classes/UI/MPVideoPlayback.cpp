#include "Classes/UI/MPVideoPlayback.h"

#include "Classes/UI/CancelOnTouchView.h"
#include "Classes/UI/ShellViewAccess.h"
#include "Classes/UI/VideoScaling.h"
#include "Platform/Host/RunLoop.h"
#include "Runtime/ShellInterface/AppFrame.h"

namespace
{
constexpr long long kScalingAspectFit = 1, kScalingAspectFill = 2;
MPVideoPlayback* gCurrentPlayback = nullptr;
}  // namespace

MPVideoPlayback::MPVideoPlayback(const std::string& url, unsigned bgColor, long long controlMode, long long scalingMode,
                                 bool cancelOnTouch, HostView* rootView)
    : m_BgColor(bgColor), m_ControlMode(controlMode), m_ScalingMode(scalingMode), m_CancelOnTouch(cancelOnTouch),
      m_RootView(rootView), m_Alive(std::make_shared<MPVideoPlayback*>(this))
{
    gCurrentPlayback = this;
    AppSetPaused(true);
    ShellRegisterViewControllerListener(this);
    HostRunLoop::Main().Perform([alive = std::weak_ptr<MPVideoPlayback*>(m_Alive), url] {
        if (std::shared_ptr<MPVideoPlayback*> playback = alive.lock())
            (*playback)->ActuallyStartTheMovie(url);
    });
}

MPVideoPlayback::~MPVideoPlayback()
{
    m_Alive.reset();
    Finish();
    if (gCurrentPlayback == this)
        gCurrentPlayback = nullptr;
}

MPVideoPlayback* MPVideoPlayback::Current()
{
    return gCurrentPlayback;
}

HostView* MPVideoPlayback::RootView() const
{
    if (m_RootView != nullptr)
        return m_RootView;
    OrvexViewControllerBase* root = ShellGetRootViewController();
    return root != nullptr ? root->View() : nullptr;
}

void MPVideoPlayback::ActuallyStartTheMovie(const std::string& url)
{
    m_MoviePlayer = HostMoviePlayerController::InitWithContentURL(url);
    if (!m_MoviePlayer)
        return;
    m_MoviePlayer->backgroundColor = m_BgColor;
    m_MoviePlayer->PrepareToPlay();
    m_MoviePlayer->controlStyle = m_ControlMode;
    m_MoviePlayer->scalingMode = m_ScalingMode;
    m_MoviePlayer->observer = [this](HostMoviePlayerController::Event event) { OnPlayerEvent(event); };
    HostView* root = RootView();
    if (root != nullptr)
        m_MoviePlayer->View()->SetSize(root->Width(), root->Height());
    HostView* shown = m_MoviePlayer->View();
    if (m_CancelOnTouch)
    {
        m_CancelOnTouchView = std::make_unique<CancelOnTouchView>(root, [] {
            if (MPVideoPlayback* current = MPVideoPlayback::Current())
                current->Finish();
        });
        m_CancelOnTouchView->AddSubview(shown);
        shown = m_CancelOnTouchView.get();
    }
    if (root != nullptr)
        root->AddSubview(shown);
    m_MoviePlayer->Play();
}

void MPVideoPlayback::OnPlayerEvent(HostMoviePlayerController::Event event)
{
    using Event = HostMoviePlayerController::Event;
    switch (event)
    {
    case Event::playbackDidFinish:
    case Event::didExitFullscreen:
        Finish();
        break;
    case Event::sourceTypeAvailable:
        if (m_MoviePlayer->sourceType == 0)
            Finish();
        break;
    case Event::mediaTypesAvailable:
        if (m_MoviePlayer->mediaTypes == 0)
            Finish();
        break;
    case Event::naturalSizeAvailable:
    {
        const HostView* root = RootView();
        if (root != nullptr && m_MoviePlayer->scalingMode == kScalingAspectFit &&
            CheckScalingModeAspectFill(m_MoviePlayer->naturalWidth, m_MoviePlayer->naturalHeight, root->Width(), root->Height()))
            m_MoviePlayer->scalingMode = kScalingAspectFill;
        break;
    }
    case Event::audioRouteChanged:
        m_MoviePlayer->Play();
        break;
    }
}

bool MPVideoPlayback::RespondsTo(ViewControllerListenerMethod method) const
{
    return method == ViewControllerListenerMethod::viewDidLayoutSubviews;
}

void MPVideoPlayback::Notified(ViewControllerListenerMethod, void*)
{
    const HostView* root = RootView();
    if (m_MoviePlayer && root != nullptr)
        m_MoviePlayer->View()->SetSize(root->Width(), root->Height());
}

void MPVideoPlayback::Finish()
{
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    if (m_MoviePlayer)
    {
        m_MoviePlayer->observer = nullptr;
        m_MoviePlayer->View()->RemoveFromSuperview();
    }
    if (m_CancelOnTouchView)
        m_CancelOnTouchView->RemoveFromSuperview();
    if (m_MoviePlayer)
    {
        m_MoviePlayer->Pause();
        m_MoviePlayer->Stop();
    }
    // The cancel view's block or the player's event may be running: both go on the next pass.
    HostRunLoop::Main().Perform([view = std::shared_ptr<CancelOnTouchView>(std::move(m_CancelOnTouchView)),
                                 player = std::shared_ptr<HostMoviePlayerController>(std::move(m_MoviePlayer))] {});
    if (gCurrentPlayback == this)
        gCurrentPlayback = nullptr;
    ShellUnregisterViewControllerListener(this);
    if (AppIsPaused())
        AppSetPaused(false);
}
