#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "Classes/Orvex/VideoPlayer.h"
#include "Platform/Media/PlayerViewController.h"

class CancelOnTouchView;

// A movie played full screen by the platform's player view controller, fed by a VideoPlayer,
// with the engine paused; finishing dismisses the controller and resumes the engine. The
// movie starts on the next pass of the main run loop. The controller framework is optional:
// without it IsSupported answers false and callers use MPVideoPlayback.
class AVKitVideoPlayback : public VideoPlayerDelegate, public HostViewControllerTransitioningDelegate
{
public:
    // Loads the framework and takes its controller class, installing its orientations (those
    // of the delegate's root view controller); once found, later calls do nothing, and a
    // missing framework is tried again next time.
    static void InitClass();
    static bool IsSupported();

    // The root view is the application delegate's unless one is given.
    AVKitVideoPlayback(const std::string& url, unsigned bgColor, bool showControls, const std::string& videoGravity,
                       bool cancelOnTouch, HostView* rootView = nullptr);
    ~AVKitVideoPlayback() override;
    AVKitVideoPlayback(const AVKitVideoPlayback&) = delete;
    AVKitVideoPlayback& operator=(const AVKitVideoPlayback&) = delete;

    static AVKitVideoPlayback* Current();
    // Safe to call repeatedly; the engine is resumed only while it is paused.
    void Finish();

    void OnPlayerReady() override;
    void OnPlayerDidFinishPlayingVideo() override;
    void OnPlayerError(const HostError* error) override;
    void* AnimationControllerForDismissedController(HostPlayerViewController* dismissed) override;
    // A tap gesture's action: ends playback when cancel-on-touch is set and the gesture ended (3).
    void HandleTap(int gestureState);

    HostPlayerViewController* VideoViewController() const { return m_VideoViewController.get(); }
    VideoPlayer* GetVideoPlayer() const { return m_VideoPlayer.get(); }
    CancelOnTouchView* CancelView() const { return m_CancelOnTouchView.get(); }

private:
    void ActuallyStartTheMovie(const std::string& url);
    HostView* RootView() const;
    // The controller the shell shows on top: the video controller while presented, else the root.
    const void* TopMostController() const;

    std::recursive_mutex m_Mutex;
    std::unique_ptr<HostPlayerViewController> m_VideoViewController;
    std::unique_ptr<VideoPlayer> m_VideoPlayer;
    std::unique_ptr<CancelOnTouchView> m_CancelOnTouchView;
    unsigned m_BgColor;
    std::string m_VideoGravity;
    bool m_ShowControls;
    bool m_CancelOnTouch;
    HostView* m_RootView;
    std::shared_ptr<AVKitVideoPlayback*> m_Alive;
};
