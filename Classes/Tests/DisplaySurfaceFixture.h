#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/DisplayRenderingCapabilities.h"
#include "Classes/Orvex/GLESHelper.h"
#include "Classes/OrvexAppController.h"
#include "Classes/UI/OrvexRenderingView.h"
#include "Platform/EAGL/EAGLContext.h"
#include "Platform/Host/Screen.h"
#include "Runtime/ShellInterface/AppDisplaySurfaces.h"
#include "Tests/Support/LogCapture.h"

// The engine's side of the display surfaces as a recording stand-in: every surface the shell
// asks for is a record of what it wraps, and every call is written to the log in order. The
// back-buffer blit copies the source's framebuffer onto the system framebuffer with GL, as the
// device's blit would.
struct FakeEngineSurface
{
    bool color = false;
    bool storageless = false;
    uint32_t texture = 0;
    uint32_t renderbuffer = 0;
    uint32_t format = 0;
    void* metalTexture = nullptr;
    void* metalResolve = nullptr;
    AppSurfaceDesc desc{};
    uint32_t framebuffer = 0;
};

class RecordingSurfaceEngine
{
public:
    RecordingSurfaceEngine();
    ~RecordingSurfaceEngine();

    static RecordingSurfaceEngine& Current();
    static FakeEngineSurface* Of(RenderSurfaceBase* surface) { return reinterpret_cast<FakeEngineSurface*>(surface); }
    RenderSurfaceBase* Make();
    size_t CountOf(const std::string& call) const;

    std::vector<std::unique_ptr<FakeEngineSurface>> surfaces;
    std::vector<std::string> calls;
    bool extensionsAnswer = true;
    bool blitWithGL = true;

private:
    ShellSurfaceDeviceHooks m_Saved;
};

// A main display with a game view of the given size in points (the main screen's scale makes
// pixels of them), the API chosen with a master context of that version, and the engine side
// recording. Skipped when this machine has no such OpenGL ES context.
class GLESDisplayTest : public testing::Test
{
protected:
    void SetUpDisplay(int api, double widthPoints, double heightPoints);
    void TearDown() override;

    DisplayConnection* Main() const { return DisplayManager::Instance()->MainDisplay(); }
    OrvexDisplaySurfaceGLES* Surface() const { return Main()->SurfaceGLES(); }
    // Clears the framebuffer to the colour within the display's context.
    void ClearFramebuffer(uint32_t framebuffer, float red, float green, float blue);
    uint32_t FramebufferStatus(uint32_t framebuffer);
    CAEAGLLayer* Layer() const;

    LogCapture m_Log;
    std::unique_ptr<EAGLContext> m_Master;
    std::unique_ptr<OrvexAppController> m_Controller;
    std::unique_ptr<OrvexRenderingView> m_View;
    std::unique_ptr<RecordingSurfaceEngine> m_Engine;
    DisplayRenderingCapabilities m_SavedCaps;
};
