/*
 * Opens a real SDL window when a display was requested and can be had, and otherwise carries on
 * headless. MakeKeyAndVisible builds SDL video, window and surface in that order;
 * CloseDisplayWindow takes them down in reverse. PumpEvents feeds waiting events to HandleEvent,
 * which turns mouse and finger input into DeliverTouch calls; that keeps the touches in progress
 * by id and calls the handler given to SetTouchTarget. Touches need that target but no open
 * window, so DeliverFinger works headless too.
 */
#include "Platform/Host/Window.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <SDL2/SDL.h>

#include "Platform/Host/WindowGLESSurface.h"

namespace
{
bool gDisplayRequested = false;
constexpr HostScreenBounds kMainScreenBounds = {1136, 640};
}  // namespace

HostScreenBounds HostGetMainScreenBounds()
{
    return kMainScreenBounds;
}

// Consulted when MakeKeyAndVisible runs; clearing it later leaves an open window open.
void HostSetDisplayRequested(bool requested)
{
    gDisplayRequested = requested;
}

bool HostIsDisplayRequested()
{
    return gDisplayRequested;
}

namespace
{
// The last subsystem out quits SDL as a whole, which also closes its session-bus connection.
void QuitVideo()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // SDL_WasInit(0) gives the mask of all subsystems still running, so zero means nothing else
    // uses SDL.
    if (SDL_WasInit(0) == 0)
        SDL_Quit();
}

// The window's context must be OpenGL ES on EGL, the API of the engine's own contexts: a
// desktop GL context made current on the main thread would take the engine's place.
void RequestOpenGLESContexts()
{
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}
}  // namespace

HostWindow::HostWindow(HostScreenBounds bounds) : m_Bounds(bounds) {}

HostWindow::~HostWindow()
{
    CloseDisplayWindow();
}

// Also takes down a window whose surface could not be made, with m_Surface still null; without a
// window it does nothing.
void HostWindow::CloseDisplayWindow()
{
    if (m_Window == nullptr)
        return;
    // The surface goes first, because its destructor still makes its context current on this
    // window.
    m_Surface.reset();
    SDL_DestroyWindow(m_Window);
    m_Window = nullptr;
    QuitVideo();
}


bool HostWindow::MakeKeyAndVisible()
{
    if (!gDisplayRequested || m_Window != nullptr)
        return m_Window != nullptr;
    // Without a display server the video drivers are not even loaded.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    {
        std::printf("Host: no display for a window (neither DISPLAY nor WAYLAND_DISPLAY is set); running headless\n");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        std::printf("Host: no display for a window (%s); running headless\n", SDL_GetError());
        return false;
    }
    // Set before SDL_CreateWindow, which chooses the window's pixel format from these attributes.
    RequestOpenGLESContexts();
    m_Window = SDL_CreateWindow("OrvexPlayer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_Bounds.width,
                                m_Bounds.height, SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL);
    if (m_Window == nullptr)
    {
        std::printf("Host: the window could not be opened (%s); running headless\n", SDL_GetError());
        QuitVideo();
        return false;
    }
    m_Surface = HostWindowGLESSurface::Create(m_Window);
    if (m_Surface == nullptr)
    {
        std::printf("Host: the window cannot show frames; running headless\n");
        CloseDisplayWindow();
        return false;
    }
    m_Surface->ShowCleared();
    return true;
}

bool HostWindow::ShowFrame(int width, int height, const uint8_t* rgbaBottomUp)
{
    return m_Surface != nullptr && m_Surface->ShowFrame(width, height, rgbaBottomUp);
}

// Stops at the event that asks to close and leaves later ones queued. Headless there is nothing to
// close, so the answer is true.
bool HostWindow::PumpEvents()
{
    if (m_Window == nullptr)
        return true;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!HandleEvent(event))
            return false;
    return true;
}

// The view is not owned and must stay alive while it is the target. Touches under way are
// forgotten; their later moves and ends find no entry and are dropped, so the new target gets no
// touch without its beginning.
void HostWindow::SetTouchTarget(HostView* view, TouchHandler handler)
{
    m_TouchView = view;
    m_TouchHandler = std::move(handler);
    m_Touches.clear();
}

bool HostWindow::HandleEvent(const SDL_Event& event)
{
    // Mouse events that a touch screen synthesises are left out: its fingers come as fingers.
    constexpr long long kMouseTouch = -1;
    // Separate ids let both buttons be held at once as two touches.
    constexpr long long kMouseSecondTouch = -2;
    // SDL stamps events in milliseconds: 1500 becomes 1.5.
    const double seconds = event.common.timestamp / 1000.0;
    switch (event.type)
    {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        return event.window.event != SDL_WINDOWEVENT_CLOSE;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        if (event.button.which == SDL_TOUCH_MOUSEID)
            return true;
        const int phase = event.type == SDL_MOUSEBUTTONDOWN ? 0 : 3;
        // At least 1, as 0 would tell DeliverTouch to count the taps itself.
        const int clicks = event.button.clicks > 0 ? event.button.clicks : 1;
        if (event.button.button == SDL_BUTTON_LEFT)
            DeliverTouch(kMouseTouch, phase, event.button.x, event.button.y, seconds, clicks);
        else if (event.button.button == SDL_BUTTON_RIGHT)
            DeliverTouch(kMouseSecondTouch, phase, event.button.x, event.button.y, seconds, clicks);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return true;
        // With both buttons held, one motion moves both touches in two handler calls; with neither
        // held, nothing is sent.
        if ((event.motion.state & SDL_BUTTON_LMASK) != 0)
            DeliverTouch(kMouseTouch, 1, event.motion.x, event.motion.y, seconds);
        if ((event.motion.state & SDL_BUTTON_RMASK) != 0)
            DeliverTouch(kMouseSecondTouch, 1, event.motion.x, event.motion.y, seconds);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        const int phase = event.type == SDL_FINGERDOWN ? 0 : event.type == SDL_FINGERMOTION ? 1 : 3;
        DeliverFinger(static_cast<long long>(event.tfinger.fingerId), phase, event.tfinger.x, event.tfinger.y, seconds);
        return true;
    }
    default:
        return true;
    }
}

void HostWindow::DeliverFinger(long long finger, int phase, double fractionX, double fractionY, double seconds)
{
    // With bounds of 1136 x 640, the fractions 0.5 and 0.25 become the point 568, 160.
    DeliverTouch(finger, phase, fractionX * m_Bounds.width, fractionY * m_Bounds.height, seconds);
}

// Distance is checked per axis, so the slop is a square. After a single tap that ended at 100, 100
// at 1.0 s, a touch beginning at 120, 130 counts 2 at 1.3 s but 1 at 1.4 s. The far-off initial
// timestamp makes the first touch count 1.
int HostWindow::CountTap(double x, double y, double timestamp) const
{
    const bool soon = timestamp - m_LastTap.timestamp <= kTapInterval;
    const bool near = std::abs(x - m_LastTap.x) <= kTapSlop && std::abs(y - m_LastTap.y) <= kTapSlop;
    return soon && near ? m_LastTap.tapCount + 1 : 1;
}

void HostWindow::DeliverTouch(long long id, int phase, double x, double y, double timestamp, int clicks)
{
    if (m_TouchView == nullptr || !m_TouchHandler)
        return;
    auto found = m_Touches.find(id);
    if (found == m_Touches.end())
    {
        // A move or an end without a beginning (the button went down elsewhere) is not a touch.
        if (phase != 0)
            return;
        auto touch = std::make_shared<HostTouch>();
        touch->view = m_TouchView;
        touch->x = touch->previousX = x;
        touch->y = touch->previousY = y;
        touch->tapCount = clicks > 0 ? clicks : CountTap(x, y, timestamp);
        found = m_Touches.emplace(id, touch).first;
    }
    HostTouch& touch = *found->second;
    // A new touch was just given x and y, so its previous and current positions match; for a known
    // one the last position moves to previous.
    touch.previousX = touch.x;
    touch.previousY = touch.y;
    touch.x = x;
    touch.y = y;
    touch.phase = phase;
    touch.timestamp = timestamp;
    // Collected before the erase below, so an ended touch is still among all; the sets share
    // ownership and keep it alive for the handler.
    HostTouchSet all;
    for (const auto& entry : m_Touches)
        all.push_back(entry.second);
    const HostTouchSet changed = {found->second};
    if (phase == 3)
    {
        m_LastTap = LastTap{x, y, timestamp, touch.tapCount};
        m_Touches.erase(found);
    }
    m_TouchHandler(phase, changed, all);
}
