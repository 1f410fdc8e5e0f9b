#include "Platform/Host/Window.h"

#include <cstdio>
#include <cstdlib>

#include <SDL2/SDL.h>

namespace
{
bool gDisplayRequested = false;
constexpr HostScreenBounds kMainScreenBounds = {1136, 640};
}  // namespace

HostScreenBounds HostGetMainScreenBounds()
{
    return kMainScreenBounds;
}

void HostSetDisplayRequested(bool requested)
{
    gDisplayRequested = requested;
}

bool HostIsDisplayRequested()
{
    return gDisplayRequested;
}

HostWindow::HostWindow(HostScreenBounds bounds) : m_Bounds(bounds) {}

HostWindow::~HostWindow()
{
    if (m_Window == nullptr)
        return;
    SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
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
    m_Window = SDL_CreateWindow("OrvexPlayer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_Bounds.width,
                                m_Bounds.height, SDL_WINDOW_SHOWN);
    if (m_Window == nullptr)
    {
        std::printf("Host: the window could not be opened (%s); running headless\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Nothing draws into it yet: show it cleared.
    if (SDL_Surface* surface = SDL_GetWindowSurface(m_Window))
    {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        SDL_UpdateWindowSurface(m_Window);
    }
    return true;
}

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
    const double seconds = event.common.timestamp / 1000.0;
    switch (event.type)
    {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        return event.window.event != SDL_WINDOWEVENT_CLOSE;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
            DeliverTouch(kMouseTouch, event.type == SDL_MOUSEBUTTONDOWN ? 0 : 3, event.button.x, event.button.y, seconds);
        return true;
    case SDL_MOUSEMOTION:
        if ((event.motion.state & SDL_BUTTON_LMASK) != 0 && event.motion.which != SDL_TOUCH_MOUSEID)
            DeliverTouch(kMouseTouch, 1, event.motion.x, event.motion.y, seconds);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        const int phase = event.type == SDL_FINGERDOWN ? 0 : event.type == SDL_FINGERMOTION ? 1 : 3;
        DeliverTouch(static_cast<long long>(event.tfinger.fingerId), phase, event.tfinger.x * m_Bounds.width,
                     event.tfinger.y * m_Bounds.height, seconds);
        return true;
    }
    default:
        return true;
    }
}

void HostWindow::DeliverTouch(long long id, int phase, double x, double y, double timestamp)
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
        found = m_Touches.emplace(id, touch).first;
    }
    HostTouch& touch = *found->second;
    touch.previousX = touch.x;
    touch.previousY = touch.y;
    touch.x = x;
    touch.y = y;
    touch.phase = phase;
    touch.timestamp = timestamp;
    HostTouchSet all;
    for (const auto& entry : m_Touches)
        all.push_back(entry.second);
    const HostTouchSet changed = {found->second};
    if (phase == 3)
        m_Touches.erase(found);
    m_TouchHandler(phase, changed, all);
}
