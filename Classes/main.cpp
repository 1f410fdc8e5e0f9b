// The player: the shell's program. It prepares the process, starts the engine's runtime and
// hands control to the application, whose delegate starts the engine on the bundle's Data
// folder, runs the given number of frames from the display link, quits through the input
// manager's quit flag and shuts down.
//
//   OrvexPlayer [-bundle <folder>] [-frames <count>] [-window] [-screenshot <file>]
//               [-screenshot-frame <frame>] [-audio-capture <file>]
//
// The bundle folder defaults to the folder that holds the executable; -frames defaults to
// 120; -window opens a window on the display instead of running headless; -screenshot writes
// the first presented frame to the file as a PNG, or with -screenshot-frame the first one
// presented from that frame on (frames count from 1); -audio-capture writes the sound
// system's master output, from the engine's start to the quit, to the file as a 16-bit WAV.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Runtime/TextCanvasGUI/Canvas/CanvasClasses.h"
#include "Runtime/TextCanvasGUI/IMGUI/IMGUIModule.h"
#include "Runtime/TextCanvasGUI/Text/TextRenderingModule.h"
#include "Classes/OrvexAppController.h"
#include "Classes/PlayerAudioCapture.h"
#include "Classes/PlayerClassRegistration.h"
#include "Classes/ShellProcess.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/EAGL/EAGLHostContexts.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/SystemLog.h"
#include "Platform/Host/Window.h"
#include "Runtime/AnimationClips/AnimationClasses.h"
#include "Runtime/AnimationClips/Module/AnimationModule.h"
#include "Runtime/Audio/AudioClasses.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/CoreServices/CommandLine/CommandLine.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/CoreServices/Memory/SystemHeapSettings.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/CoreServices/Modules/ModuleRegistrationPlaces.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/Lighting/GI/Realtime/RealtimeGIModule.h"
#include "Runtime/Lighting/LightingClasses.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/Networking/Cloud/CloudServiceClasses.h"
#include "Runtime/Networking/Multiplayer/NetworkingClasses.h"
#include "Runtime/Mono/PlayerGameAssemblies.h"
#include "Runtime/ParticleSystems/Legacy/LegacyParticlesModule.h"
#include "Runtime/ParticleSystems/ParticleSystemClasses.h"
#include "Runtime/ParticleSystems/ParticlesModule.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DClasses.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DManager.h"
#include "Runtime/PhysicsIntegration/PhysicsClasses.h"
#include "Runtime/PhysicsIntegration/PhysicsModule.h"
#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ShellInterface/AppStartup.h"
#include "Runtime/SceneGraph/Player/NativePlugins.h"
#include "Runtime/SceneGraph/Player/PlayerLoop.h"
#include "Runtime/SceneGraph/Scenes/RuntimeScene.h"
#include "Runtime/SceneGraph/Screen/Screenshot.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TextCanvasGUI/Text/TextClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"

namespace
{
constexpr long kDefaultFrameCount = 120;
constexpr long kMaximumFrameCount = 1000000;
extern "C" const char kReadOnlyDataMarker[] = "OrvexPlayer";

bool ParseFrameCount(const std::string& text, long& count)
{
    if (text.empty() || text.size() > 7)
        return false;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return false;
    }
    count = std::strtol(text.c_str(), nullptr, 10);
    return count <= kMaximumFrameCount;
}

// The data folder becomes the current directory, so the bundle folder is made absolute first.
std::string AbsoluteFolder(const std::string& path)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// The game's band (analytics, UI, kit and the game's own) comes right after the engine's library.
void RegisterPlayerManagedAssemblies()
{
    RegisterGameManagedAssemblies();
}

void PrintFirstScene()
{
    RuntimeSceneManager& scenes = GetRuntimeSceneManager();
    RuntimeScene* active = scenes.GetActiveScene();
    if (active == nullptr)
    {
        std::printf("Player: no scene is active after loading \"level0\"\n");
        return;
    }
    std::printf("Player: first scene \"%s\" (level0) is the active scene; scenes loaded: %d, root objects: %d\n",
                active->GetPath().c_str(), scenes.GetLoadedSceneCount(), active->GetRootCount());
}

// The player's own delegate: it counts frames and, after the last one, raises the quit flag
// as a script's quit would; the engine then shuts down and the quit handler ends the run.
class OrvexPlayerAppController : public OrvexAppController
{
public:
    explicit OrvexPlayerAppController(long frameCount) : m_FrameCount(frameCount)
    {
        SetQuitHandler([this] {
            ReportMissingScreenshot();
            std::printf("Player: ran %ld frames (%d fixed steps), then quit through the input manager's quit flag\n",
                        m_FramesRun, m_FixedStepsRun);
            std::printf("Player: shut down in order\n");
            HostRunLoop::Main().Stop();
        });
    }

    void StartOrvex() override
    {
        OrvexAppController::StartOrvex();
        PrintFirstScene();
    }

    void SetScreenshotPath(const std::string& path) { m_ScreenshotPath = path; }
    void SetScreenshotFrame(long frame) { m_ScreenshotFrame = frame; }

    void RunFrame() override
    {
        if (m_FramesRun == m_FrameCount)
        {
            AppRequestQuit();
            AppQuitIfRequested();
            return;
        }
        if (m_FramesRun + 1 == m_ScreenshotFrame && !m_ScreenshotPath.empty())
        {
            RequestScreenshot(m_ScreenshotPath.c_str(), 0);
            m_ScreenshotRequested = true;
        }
        OrvexAppController::RunFrame();
        ReportScreenshotOnce(m_FramesRun + 1);
        if (AppIsEngineShutDown())
            return;
        m_FixedStepsRun += GetLastFrameFixedStepCount();
        ++m_FramesRun;
    }

private:
    // The first presented frame captures the request (the frame that shows the game view is
    // not presented, and a headless one presents nothing); the PNG is complete once its save
    // thread has finished.
    void ReportScreenshotOnce(long frame)
    {
        if (!m_ScreenshotRequested || m_ScreenshotReported || IsScreenshotPending())
            return;
        m_ScreenshotReported = true;
        WaitForScreenshotSaving();
        std::error_code error;
        if (std::filesystem::is_regular_file(m_ScreenshotPath, error))
            std::printf("Player: frame %ld written as a PNG to %s\n", frame, m_ScreenshotPath.c_str());
        else
            std::printf("Player: frame %ld could not be written as a PNG to %s\n", frame, m_ScreenshotPath.c_str());
        std::fflush(stdout);
    }

    void ReportMissingScreenshot()
    {
        if (m_ScreenshotPath.empty() || m_ScreenshotReported)
            return;
        RequestScreenshot(nullptr, 0);
        std::printf("Player: no PNG written to %s: no frame was presented on a graphics device\n",
                    m_ScreenshotPath.c_str());
    }

    bool m_ScreenshotRequested = false;
    bool m_ScreenshotReported = false;
    std::string m_ScreenshotPath;
    long m_ScreenshotFrame = 1;
    long m_FrameCount;
    long m_FramesRun = 0;
    int m_FixedStepsRun = 0;
};
}  // namespace

int main(int argc, char** argv)
{
    ApplySystemHeapSettings();
    ShellProcessInit();
    AppInitRuntime(argc, argv);
    RegisterPlayerClassesAndModules();
    SetPlayerGameAssemblyRegistration(&RegisterPlayerManagedAssemblies);
    HostSystemLog("-> registered mono modules %p\n", static_cast<const void*>(kReadOnlyDataMarker));
    std::signal(SIGPIPE, SIG_IGN);

    long frameCount = kDefaultFrameCount;
    if (HasCommandLineArgument("frames") && !ParseFrameCount(GetCommandLineArgumentValue("frames"), frameCount))
    {
        std::fprintf(stderr, "OrvexPlayer: -frames takes a whole number from 0 to %ld\n", kMaximumFrameCount);
        RuntimeCleanup();
        return 2;
    }
    HostSetDisplayRequested(HasCommandLineArgument("window"));
    InstallShellCallbacks();
    InstallEAGLHostContextCreator();
    SetPluginRenderEntryWalker(&ForEachPluginRenderEntry);
    OrvexPlayerAppController controller(frameCount);
    if (HasCommandLineArgument("bundle"))
        controller.SetBundlePath(AbsoluteFolder(GetCommandLineArgumentValue("bundle")));
    if (HasCommandLineArgument("screenshot"))
        controller.SetScreenshotPath(AbsoluteFolder(GetCommandLineArgumentValue("screenshot")));
    if (HasCommandLineArgument("screenshot-frame"))
    {
        long screenshotFrame = 0;
        if (!ParseFrameCount(GetCommandLineArgumentValue("screenshot-frame"), screenshotFrame) || screenshotFrame < 1)
        {
            std::fprintf(stderr, "OrvexPlayer: -screenshot-frame takes a frame number from 1 to %ld\n",
                         kMaximumFrameCount);
            RuntimeCleanup();
            return 2;
        }
        controller.SetScreenshotFrame(screenshotFrame);
    }
    if (HasCommandLineArgument("audio-capture"))
    {
        if (GetCommandLineArgumentValue("audio-capture").empty())
        {
            std::fprintf(stderr, "OrvexPlayer: -audio-capture takes the WAV file to write\n");
            RuntimeCleanup();
            return 2;
        }
        CapturePlayerAudioTo(AbsoluteFolder(GetCommandLineArgumentValue("audio-capture")));
    }
    return HostApplicationMain(argc, argv, controller);
}
