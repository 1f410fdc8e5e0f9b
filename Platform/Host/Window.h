#pragma once

// The application window and the main screen. Headless (the default) the window is only its
// size; when a display is asked for (the player's -window) it is a real SDL2 window of that
// size, whose close button ends the application. Main thread only.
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

private:
    HostScreenBounds m_Bounds;
    SDL_Window* m_Window = nullptr;
};
