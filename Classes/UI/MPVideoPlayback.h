#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "Classes/UI/OrvexViewController.h"
#include "Platform/Media/MoviePlayerController.h"

class CancelOnTouchView;

// A movie played full screen over the game view with the engine paused; finishing removes it
// and resumes the engine. The movie starts on the next pass of the main run loop.
class MPVideoPlayback : public OrvexViewControllerListener
{
public:
    // The root view is the application delegate's unless one is given.
    MPVideoPlayback(const std::string& url, unsigned bgColor, long long controlMode, long long scalingMode,
                    bool cancelOnTouch, HostView* rootView = nullptr);
    ~MPVideoPlayback() override;
    MPVideoPlayback(const MPVideoPlayback&) = delete;
    MPVideoPlayback& operator=(const MPVideoPlayback&) = delete;

    static MPVideoPlayback* Current();
    // Safe to call repeatedly; the engine is resumed only while it is paused.
    void Finish();

    bool RespondsTo(ViewControllerListenerMethod method) const override;
    void Notified(ViewControllerListenerMethod method, void* notification) override;

    HostMoviePlayerController* MoviePlayer() const { return m_MoviePlayer.get(); }
    CancelOnTouchView* CancelView() const { return m_CancelOnTouchView.get(); }

private:
    void ActuallyStartTheMovie(const std::string& url);
    void OnPlayerEvent(HostMoviePlayerController::Event event);
    HostView* RootView() const;

    std::recursive_mutex m_Mutex;
    std::unique_ptr<HostMoviePlayerController> m_MoviePlayer;
    std::unique_ptr<CancelOnTouchView> m_CancelOnTouchView;
    unsigned m_BgColor;
    long long m_ControlMode;
    long long m_ScalingMode;
    bool m_CancelOnTouch;
    HostView* m_RootView;
    std::shared_ptr<MPVideoPlayback*> m_Alive;
};
