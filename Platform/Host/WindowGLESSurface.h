#pragma once

#include <cstdint>
#include <memory>

struct SDL_Window;

// The display window's own OpenGL ES context (SDL's ES profile on EGL) and what it shows: the
// frames the engine presented, uploaded into a texture and blitted into the window's default
// framebuffer, scaled to the window's drawable size. The engine's contexts live elsewhere
// (off screen); whatever context was current on the calling thread is current again after
// each call here.
class HostWindowGLESSurface
{
public:
    // Null when the window offers no OpenGL ES context; the reason is printed.
    static std::unique_ptr<HostWindowGLESSurface> Create(SDL_Window* window);
    ~HostWindowGLESSurface();
    HostWindowGLESSurface(const HostWindowGLESSurface&) = delete;
    HostWindowGLESSurface& operator=(const HostWindowGLESSurface&) = delete;

    // Shows one RGBA frame whose rows run from the bottom up; false on a GL error (printed).
    bool ShowFrame(int width, int height, const uint8_t* rgbaBottomUp);
    // Shows black, as the window looks before the first frame.
    bool ShowCleared();

private:
    HostWindowGLESSurface(SDL_Window* window, void* context) : m_Window(window), m_Context(context) {}
    bool Finish(const char* step);

    SDL_Window* m_Window;
    void* m_Context;
    unsigned m_Texture = 0;
    unsigned m_ReadFramebuffer = 0;
    int m_TextureWidth = 0;
    int m_TextureHeight = 0;
};
