// The player: the shell's program. It prepares the process, starts the engine's runtime and
// hands control to the application, whose delegate starts the engine on the bundle's Data
// folder, runs the given number of frames from the display link, quits through the input
// manager's quit flag and shuts down.
//
//   OrvexPlayer [-bundle <folder>] [-frames <count>] [-window] [-screenshot <file>]
//               [-screenshot-frame <frame>] [-audio-capture <file>] [-play <touch script>]
//               [-shots <folder>] [-seed <n>] [-persistent <folder>] [-scene <name>]
//               [-screen-scale <1|2|3>]
//
// The bundle folder defaults to the folder that holds the executable; -frames defaults to
// 120; -window opens a window on the display instead of running headless; -screenshot writes
// the first presented frame to the file as a PNG, or with -screenshot-frame the first one
// presented from that frame on (frames count from 1); -audio-capture writes the sound
// system's master output, from the engine's start to the quit, to the file as a 16-bit WAV.
// -play plays a touch script (Classes/TouchScript.h) through the window's touch path, each
// frame 1/60 s of game time, writing its shots into the -shots folder (build/Shots unless
// given); a script that cannot be read stops the player before the first frame. -seed fixes
// the engine's random state; -persistent names the folder behind the persistent data path.
// -scene starts on the build list's scene of that name instead of its first; a name the build
// does not list stops the start-up with the list's names and status 1. -screen-scale sets the
// main screen's pixels per point: its 1136 x 640 points are drawn at 2272 x 1280 by default, at
// 1136 x 640 with 1 (a quarter of the pixels, for runs that need not look sharp).
// In -window mode the left mouse button is the first finger, the right one a second finger
// at the pointer, and a double click a tap of tap count 2.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Classes/OrvexAppController.h"
#include "Classes/PlayerAudioCapture.h"
#include "Classes/PlayerClassRegistration.h"
#include "Classes/PlayerExtraAssemblies.h"
#include "Classes/ScriptedPlay.h"
#include "Classes/ShellProcess.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/EAGL/EAGLHostContexts.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/Screen.h"
#include "Platform/Host/SystemLog.h"
#include "Platform/Host/UserDirectories.h"
#include "Platform/Host/Window.h"
#include "Runtime/CoreServices/CommandLine/CommandLine.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/CoreServices/Memory/SystemHeapSettings.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/Mono/PlayerGameAssemblies.h"
#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ShellInterface/AppStartup.h"
#include "Runtime/SceneGraph/Player/NativePlugins.h"
#include "Runtime/SceneGraph/Player/PlayerLoop.h"
#include "Runtime/SceneGraph/Scenes/RuntimeScene.h"
#include "Runtime/SceneGraph/Screen/Screenshot.h"
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"

namespace
{
constexpr long kDefaultFrameCount = 120;
constexpr long kMaximumFrameCount = 1000000;
constexpr const char kDefaultShotsFolder[] = "build/Shots";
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

bool ParseSeed(const std::string& text, uint32_t& seed)
{
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    seed = uint32_t(value);
    return value <= 0xFFFFFFFFull;
}

// The data folder becomes the current directory, so the bundle folder is made absolute first.
std::string AbsoluteFolder(const std::string& path)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// The game's band (analytics, UI, kit and the game's own) comes right after the engine's library,
// then whatever this build of the player adds.
void RegisterPlayerManagedAssemblies()
{
    RegisterGameManagedAssemblies();
    RegisterPlayerExtraAssemblies();
}

void PrintFirstScene()
{
    RuntimeSceneManager& scenes = GetRuntimeSceneManager();
    RuntimeScene* active = scenes.GetActiveScene();
    if (active == nullptr)
    {
        std::printf("Player: no scene is active after loading the first scene\n");
        return;
    }
    std::printf("Player: first scene \"%s\" (level%d) is the active scene; scenes loaded: %d, root objects: %d\n",
                active->GetPath().c_str(), active->GetBuildIndex(), scenes.GetLoadedSceneCount(), active->GetRootCount());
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
    void SetScriptedPlay(std::unique_ptr<ScriptedPlay> play) { m_Play = std::move(play); }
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
        if (m_Play)
            m_Play->BeforeFrame(m_FramesRun + 1, GetWindow(), GetDisplayLink());
        OrvexAppController::RunFrame();
        if (m_Play)
            m_Play->AfterFrame(m_FramesRun + 1);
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
    std::unique_ptr<ScriptedPlay> m_Play;
    long m_FrameCount;
    long m_FramesRun = 0;
    int m_FixedStepsRun = 0;
};

// -screen-scale, before anything makes the screens; false after printing what was wrong.
bool ApplyScreenScaleArgument()
{
    const std::string text = GetCommandLineArgumentValue("screen-scale");
    if (text.size() != 1 || !HostSetMainScreenScale(float(text[0] - '0')))
    {
        std::fprintf(stderr, "OrvexPlayer: -screen-scale takes 1, 2 or 3\n");
        return false;
    }
    return true;
}

// -play, -shots, -seed and -persistent; false after printing what was wrong.
bool ApplyScriptedRunArguments(OrvexPlayerAppController& controller)
{
    if (HasCommandLineArgument("seed"))
    {
        uint32_t seed = 0;
        if (!ParseSeed(GetCommandLineArgumentValue("seed"), seed))
        {
            std::fprintf(stderr, "OrvexPlayer: -seed takes a whole number from 0 to 4294967295\n");
            return false;
        }
        GetGlobalRandom().SetSeed(seed);
    }
    if (HasCommandLineArgument("persistent"))
    {
        const std::string folder = GetCommandLineArgumentValue("persistent");
        std::error_code error;
        if (folder.empty() || (!std::filesystem::create_directories(folder, error) && error))
        {
            std::fprintf(stderr, "OrvexPlayer: -persistent takes a folder that can be made\n");
            return false;
        }
        HostSetUserDirectory(HostUserDirectory::kDocuments, AbsoluteFolder(folder));
    }
    if (!HasCommandLineArgument("play"))
        return true;
    TouchScript script;
    std::string error;
    if (!script.ReadFile(GetCommandLineArgumentValue("play"), error))
    {
        std::fprintf(stderr, "OrvexPlayer: %s\n", error.c_str());
        return false;
    }
    const std::string shots = HasCommandLineArgument("shots") ? GetCommandLineArgumentValue("shots") : kDefaultShotsFolder;
    controller.SetScriptedPlay(std::make_unique<ScriptedPlay>(std::move(script), AbsoluteFolder(shots)));
    ScriptedPlay::TakeOverHostClock();
    return true;
}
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
    if (HasCommandLineArgument("scene"))
    {
        if (GetCommandLineArgumentValue("scene").empty())
        {
            std::fprintf(stderr, "OrvexPlayer: -scene takes the name of a scene of the build list\n");
            RuntimeCleanup();
            return 2;
        }
        AppSetFirstSceneName(GetCommandLineArgumentValue("scene"));
    }
    if (HasCommandLineArgument("screen-scale") && !ApplyScreenScaleArgument())
    {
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
    if (!ApplyScriptedRunArguments(controller))
    {
        RuntimeCleanup();
        return 2;
    }
    return HostApplicationMain(argc, argv, controller);
}
