#pragma once

#include <string>

// The shell's GL context on this machine: an OpenGL ES context on Mesa's surfaceless EGL
// platform (software rasteriser, no display or window system needed), made current on the
// calling thread, drawing into an off-screen default framebuffer of the given size.
class SurfacelessGLContext
{
public:
    SurfacelessGLContext() = default;
    ~SurfacelessGLContext();
    SurfacelessGLContext(const SurfacelessGLContext&) = delete;
    SurfacelessGLContext& operator=(const SurfacelessGLContext&) = delete;

    // False, with the reason in Error(), when no display, configuration or context of that
    // ES version can be had; nothing is left current then.
    bool Create(int width, int height, int esMajorVersion, int esMinorVersion);
    void Destroy();

    bool IsCurrent() const;
    // Shows the off-screen framebuffer's contents (keeps it defined after a swap).
    void Present();

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    const std::string& Error() const { return m_Error; }

private:
    bool Fail(const char* what);

    void* m_Display = nullptr;
    void* m_Context = nullptr;
    void* m_Surface = nullptr;
    int m_Width = 0;
    int m_Height = 0;
    std::string m_Error;
};
