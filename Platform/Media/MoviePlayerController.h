#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Host/View.h"

// Stand-in for the full-screen movie player: a view, the control style and scaling mode, and
// the playback state. The host decodes nothing; tests announce the natural size, the end of
// playback and audio route changes through the events below.
class HostMoviePlayerController
{
public:
    // Null for an empty URL.
    static std::unique_ptr<HostMoviePlayerController> InitWithContentURL(const std::string& url);
    explicit HostMoviePlayerController(std::string url) : m_URL(std::move(url)), m_View(0, 0, 0, 0) {}

    const std::string& URL() const { return m_URL; }
    HostView* View() { return &m_View; }
    void PrepareToPlay() { m_Prepared = true; }
    void Play() { m_Playing = true; }
    void Pause() { m_Playing = false; }
    void Stop() { m_Playing = false; m_Stopped = true; }
    bool IsPlaying() const { return m_Playing; }
    bool IsStopped() const { return m_Stopped; }

    long long controlStyle = 0;
    long long scalingMode = 1;  // 1 aspect fit, 2 aspect fill
    unsigned backgroundColor = 0;

    // Events, as the platform's notifications for this player deliver them.
    enum class Event
    {
        playbackDidFinish,
        didExitFullscreen,
        sourceTypeAvailable,
        mediaTypesAvailable,
        naturalSizeAvailable,
        audioRouteChanged,
    };
    std::function<void(Event)> observer;
    void Post(Event event)
    {
        // A copy: the observer may drop itself (and this player) while it runs.
        std::function<void(Event)> current = observer;
        if (current)
            current(event);
    }
    double naturalWidth = 0, naturalHeight = 0;
    long long sourceType = 0;
    long long mediaTypes = 0;

private:
    std::string m_URL;
    HostView m_View;
    bool m_Prepared = false;
    bool m_Playing = false;
    bool m_Stopped = false;
};
