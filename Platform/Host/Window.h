#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "Platform/Host/Touch.h"

// The application window and the main screen. Headless (the default) the window is only its
// size; when a display is asked for (the player's -window) it is a real SDL2 window of that
// size with an OpenGL ES context of its own, which shows the frames the engine presents and
// whose close button ends the application. Main thread only.
struct HostScreenBounds
{
    int width;
    int height;
};
// The main screen in points (landscape).
HostScreenBounds HostGetMainScreenBounds();

// Whether windows open on a display; false by default and in tests.
void HostSetDisplayRequested(bool requested);
bool HostIsDisplayRequested();

struct SDL_Window;
union SDL_Event;
class HostWindowGLESSurface;

class HostWindow
{
public:
    explicit HostWindow(HostScreenBounds bounds);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // Opens the display window when one is requested; a host without a display reports why
    // and the window stays headless. Answers whether a display window is open.
    bool MakeKeyAndVisible();
    bool IsOnDisplay() const { return m_Window != nullptr; }
    HostScreenBounds GetBounds() const { return m_Bounds; }
    // Handles the display window's waiting events; false once it was closed.
    bool PumpEvents();
    // Shows a presented frame (RGBA, rows from the bottom up) scaled to the display window;
    // false when there is no display window or showing failed.
    bool ShowFrame(int width, int height, const uint8_t* rgbaBottomUp);

    // The view that receives the window's touches: the mouse with its left button held (the
    // primary finger), the mouse with its right button held (a second finger at the pointer) and
    // every finger of a touch screen, located in the view's points (the window shows the view
    // one point per pixel). A mouse press's tap count is the clicks the host counted (2 for a
    // double click); a finger's counts the taps that began close to the last one's end, in place
    // and in time. The handler gets the changed touches and all touches of the event.
    using TouchHandler = std::function<void(int phase, const HostTouchSet& changed, const HostTouchSet& all)>;
    void SetTouchTarget(HostView* view, TouchHandler handler);
    // One window event; false for a request to close.
    bool HandleEvent(const SDL_Event& event);
    // A touch screen's finger (phase 0 began, 1 moved, 3 ended) at x, y as fractions of the view
    // from its top left, `seconds` into the run: the path of a touch screen's events, for
    // touches that a script plays.
    void DeliverFinger(long long finger, int phase, double fractionX, double fractionY, double seconds);

    // Taps further apart than this, or than kTapSlop points, count from 1 again.
    static constexpr double kTapInterval = 0.35;
    static constexpr double kTapSlop = 40.0;

private:
    void DeliverTouch(long long id, int phase, double x, double y, double timestamp, int clicks = 0);
    int CountTap(double x, double y, double timestamp) const;

    HostScreenBounds m_Bounds;
    void CloseDisplayWindow();

    SDL_Window* m_Window = nullptr;
    std::unique_ptr<HostWindowGLESSurface> m_Surface;
    HostView* m_TouchView = nullptr;
    TouchHandler m_TouchHandler;
    std::map<long long, HostTouchRef> m_Touches;
    // Where and when the last finger's touch ended, and its tap count.
    struct LastTap
    {
        double x = 0, y = 0, timestamp = -1e9;
        int tapCount = 0;
    } m_LastTap;
};
