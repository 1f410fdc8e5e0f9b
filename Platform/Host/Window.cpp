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
    {
        if (event.type == SDL_QUIT)
            return false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
            return false;
    }
    return true;
}
