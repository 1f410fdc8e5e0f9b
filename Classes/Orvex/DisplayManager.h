#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Classes/Orvex/OrvexDisplaySurface.h"

struct HostScreen;
class HostView;
class HostWindow;

// One screen the shell drives: its window, the view that shows engine frames on it and the
// rendering surface record through which the engine renders into that view.
class DisplayConnection
{
public:
    // Makes the screen use its preferred mode with overscan compensation 2.
    explicit DisplayConnection(HostScreen* screen);
    // Runs the release steps of the record's API, frees the record and drops view and window.
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    // The main screen's window and view, made by the application delegate (not owned).
    void CreateWithWindow(HostWindow* window, HostView* view);
    void CreateView(bool useForRendering, bool showRightAway = true);
    void ShouldShowWindow(bool show);
    bool IsWindowShown() const { return m_WindowShown; }

    void InitRendering();
    void RecreateSurface(const RenderingSurfaceParams& params);
    void Present();
    void RequestRenderingResolution(double width, double height);

    HostScreen* Screen() const { return m_Screen; }
    HostWindow* Window() const { return m_Window; }
    HostView* View() const { return m_View; }
    std::pair<double, double> ScreenSize() const { return m_ScreenSize; }
    std::pair<double, double> RequestedRenderingSize() const { return m_RequestedRenderingSize; }
    OrvexDisplaySurfaceBase* Surface() const { return m_Surface; }
    // The record typed; asking for the other API's type is a programming error.
    OrvexDisplaySurfaceGLES* SurfaceGLES() const;
    OrvexDisplaySurfaceMTL* SurfaceMTL() const;

private:
    void ReleaseSurface();
    // A window on the display shows what the surface's layer last presented.
    void ShowPresentedFrameInWindow();

    bool m_NeedRecreateSurface = false;
    std::pair<double, double> m_RequestedRenderingSize{-1, -1};
    HostScreen* m_Screen;
    HostWindow* m_Window = nullptr;
    HostView* m_View = nullptr;
    std::unique_ptr<HostWindow> m_OwnedWindow;
    std::unique_ptr<HostView> m_OwnedView;
    bool m_WindowShown = false;
    std::pair<double, double> m_ScreenSize{0, 0};
    OrvexDisplaySurfaceBase* m_Surface = nullptr;
};

// The process's screens and, per screen, its connection. Follows screen connection and
// disconnection and runs the per-frame passes over every display that has a surface.
class DisplayManager
{
public:
    // Creates the one instance; a second call reports "[DisplayManager Initialize] called
    // after creating handler" and keeps the existing one.
    static void Initialize();
    // The instance, created on first use.
    static DisplayManager* Instance();

    DisplayConnection* Display(const HostScreen* screen) const;
    bool DisplayAvailable(const HostScreen* screen) const { return Display(screen) != nullptr; }
    size_t DisplayCount() const { return m_Connections.size(); }
    DisplayConnection* MainDisplay() const { return m_MainDisplay; }

    // Calls the block for each connection that has a surface, in registration order.
    void EnumerateDisplays(const std::function<void(DisplayConnection*)>& block) const;
    void StartFrameRendering();
    void EndFrameRendering();
    void Present();

    void RegisterScreen(HostScreen* screen);
    void UpdateDisplayListInOrvex();
    void ScreenDidConnect(HostScreen* screen);
    void ScreenDidDisconnect(HostScreen* screen);

    // Drops every connection and registers the platform's screens again (tests start afresh).
    void ResetForTesting();

    // Made through Initialize or Instance only.
    DisplayManager();
    DisplayManager(const DisplayManager&) = delete;
    DisplayManager& operator=(const DisplayManager&) = delete;

private:
    void RegisterPlatformScreens();

    std::vector<std::pair<const HostScreen*, std::unique_ptr<DisplayConnection>>> m_Connections;
    DisplayConnection* m_MainDisplay = nullptr;
};

// The engine's display functions.
size_t ShellDisplayCount();
bool ShellDisplayAvailable(const HostScreen* screen);
void ShellGetDisplayRenderSize(const HostScreen* screen, int* width, int* height);
void ShellPrepareDisplay(DisplayConnection* connection);
void* ShellGetMainDisplayContextGLES();
void ShellStartFrameRendering();
void ShellInitMainDisplayRendering();
RenderSurfaceBase* ShellGetMainDisplayColorBuffer();
RenderSurfaceBase* ShellGetMainDisplayDepthBuffer();
float GetScreenScale(const HostScreen* screen);
