#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Host/Application.h"
#include "Runtime/ShellInterface/RenderingAPI.h"

class HostDisplayLink;
class HostWindow;
class HostView;
class OrvexView;
class OrvexViewControllerBase;
class RenderPluginDelegate;

// The application delegate. At launch it starts the engine without graphics, chooses the
// rendering API and makes the window; on the first activation it runs the second start stage
// (graphics, first scene, display link); it forwards activation and resignation as focus and
// pause, and drives one engine frame per display-link tick (OrvexAppControllerRendering.cpp).
// The user-interface part lives in UI/OrvexAppControllerViewHandling.cpp. One per process.
class OrvexAppController : public HostApplicationDelegate
{
public:
    OrvexAppController();
    ~OrvexAppController() override;
    OrvexAppController(const OrvexAppController&) = delete;
    OrvexAppController& operator=(const OrvexAppController&) = delete;

    // The application's delegate while one exists.
    static OrvexAppController* GetShared();

    bool WillFinishLaunching() override;
    bool DidFinishLaunching() override;
    void DidBecomeActive() override;
    void WillResignActive() override;
    void DidEnterBackground() override;
    void WillEnterForeground() override;
    void WillTerminate() override;
    void DidReceiveMemoryWarning() override;

    // Second start stage, scheduled on the first activation.
    virtual void StartOrvex();
    // Hooks for a derived controller.
    virtual void PreStartOrvex() {}
    virtual void ShouldAttachRenderDelegate() {}

    // Rendering.
    void SelectRenderingAPI();
    RenderingAPI GetRenderingAPI() const;
    bool HasChosenRenderingAPI() const { return m_RenderingAPIChosen; }
    // The choice without the check that one was made: none before and when nothing initialised.
    RenderingAPI GetChosenRenderingAPI() const { return m_RenderingAPI; }
    void CreateDisplayLink();
    void RepaintDisplayLink();
    void Repaint();
    // One frame: input, start of frame, one player-loop step, end of frame.
    virtual void RunFrame();
    void CallbackGfxInited();
    void CallbackPresent(const void* frameStats);
    void CallbackFramerateChange(int rate);
    HostDisplayLink* GetDisplayLink() const { return m_DisplayLink.get(); }
    bool AcceptsInputEachFrame() const { return m_AcceptInput; }
    void* GetEAGLContext() const { return m_EAGLContext; }
    void* GetMetalDevice() const { return m_MetalDevice; }
    void* GetMetalBundle() const { return m_MetalBundle; }
    // What SelectRenderingAPI settles on, taken as given: for a host that decides the API
    // outside the build settings (tests of the display code).
    void AdoptRenderingAPI(RenderingAPI api, void* eaglContext, void* metalDevice);

    // The native rendering plug-in following the main display; the shell itself sets none.
    RenderPluginDelegate* GetRenderDelegate() const { return m_RenderDelegate.get(); }
    void SetRenderDelegate(std::shared_ptr<RenderPluginDelegate> delegate) { m_RenderDelegate = std::move(delegate); }

    // View handling (UI/OrvexAppControllerViewHandling.cpp).
    void CreateUI();
    void ShowGameUI();
    HostWindow* GetWindow() const { return m_Window.get(); }
    OrvexView* GetOrvexView() const { return m_OrvexView.get(); }
    OrvexViewControllerBase* GetRootViewController() const { return m_RootController; }
    int GetCurOrientation() const { return m_CurOrientation; }
    std::unique_ptr<OrvexView> CreateOrvexView();
    std::unique_ptr<OrvexViewControllerBase> CreateAutorotatingOrvexViewController();
    std::unique_ptr<OrvexViewControllerBase> CreateOrvexViewControllerForOrientation(int orientation);
    OrvexViewControllerBase* CreateRootViewControllerForOrientation(int orientation);
    OrvexViewControllerBase* CreateRootViewController();
    void WillStartWithViewController(OrvexViewControllerBase* controller);
    void WillTransitionToViewController(OrvexViewControllerBase* to, OrvexViewControllerBase* from);
    void TransitionToViewController(OrvexViewControllerBase* controller);
    void InterfaceWillChangeOrientationTo(int orientation);
    void InterfaceDidChangeOrientationFrom(int orientation);
    void UpdateAppOrientation(int orientation);
    void OrientOrvex(int orientation);
    void OrientInterface(int orientation);
    // Each tick: keeps the root controller matching the engine's orientation request.
    void CheckOrientationRequest();
    // Asks the platform to rotate to the device's orientation; nothing to rotate on this host.
    virtual void AttemptRotation() {}

    // Run instead of ending the process when the engine quits.
    void SetQuitHandler(std::function<void()> handler) { m_QuitHandler = std::move(handler); }
    const std::function<void()>& GetQuitHandler() const { return m_QuitHandler; }
    bool IsPaused() const;
    void SetPaused(bool paused);
    // The folder whose Data folder is played; the main bundle's unless set.
    void SetBundlePath(const std::string& path) { m_BundlePath = path; }

private:
    bool TryMetal();
    bool TryGLES(int version);

    std::unique_ptr<HostDisplayLink> m_DisplayLink;
    std::unique_ptr<HostWindow> m_Window;
    std::unique_ptr<OrvexView> m_OrvexView;
    HostView* m_RootView = nullptr;
    OrvexViewControllerBase* m_RootController = nullptr;
    // Slot 0 the autorotating controller, slot o the fixed controller of orientation o.
    std::unique_ptr<OrvexViewControllerBase> m_ViewControllerForOrientation[5];
    int m_CurOrientation = 0;
    std::function<void()> m_QuitHandler;
    std::shared_ptr<RenderPluginDelegate> m_RenderDelegate;
    std::string m_BundlePath;
    RenderingAPI m_RenderingAPI = kRenderingAPINone;
    bool m_RenderingAPIChosen = false;
    bool m_AcceptInput = false;
    bool m_FirstFrameDone = false;
    void* m_MetalBundle = nullptr;
    void* m_MetalDevice = nullptr;
    void* m_EAGLContext = nullptr;
};

// Fills the engine's table of shell functions with this shell's.
void InstallShellCallbacks();
