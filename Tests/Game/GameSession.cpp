/*
 * Runs the game inside a test program and lets tests drive it frame by frame. Start launches it
 * once: the data folder is found or built, the runtime prepared, then the application delegate's
 * launch calls made until a first frame has run. After that, Play installs a touch script in the
 * controller and pumps the host run loop, whose refreshes lead to the controller's RunFrame.
 * Progress is judged by the controller's frame counter, which also numbers the script's frames.
 * Shots travel through PNG files in the shots folder, and the finders read live managed objects.
 * ShutDown takes the shared globals apart again.
 */
#include "Tests/Game/GameSession.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <png.h>

#include "Classes/OrvexAppController.h"
#include "Classes/PlayerClassRegistration.h"
#include "Classes/ScriptedPlay.h"
#include "Classes/ShellProcess.h"
#include "Classes/TouchScript.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/SceneManagement/Scene.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Platform/EAGL/EAGLHostContexts.h"
#include "Platform/Host/Image.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/Screen.h"
#include "Platform/Host/UserDirectories.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/Mono/PlayerGameAssemblies.h"
#include "Runtime/SceneGraph/Player/NativePlugins.h"
#include "Runtime/SceneGraph/Scenes/PreloadManager.h"
#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ShellInterface/AppStartup.h"
#include "Tests/Game/FrameLockedSound.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// A frame waits for its display link, which at the start counts every second refresh until the
// script's first frame asks for every one; a game that pauses runs none.
constexpr int kMostRefreshesPerFrame = 8;

// The player's application delegate, which runs every frame under the session's touch script as
// the player's program runs its frames under -play.
class SessionController final : public OrvexAppController
{
public:
    SessionController()
    {
        // Quitting just raises a flag here, so the test program keeps running and RunOneFrame sees
        // the flag before its next refresh.
        SetQuitHandler([this] { m_Quit = true; });
    }

    void SetPlay(std::unique_ptr<ScriptedPlay> play) { m_Play = std::move(play); }
    // The pointer is borrowed: ShutDown deletes the controller first and the sound after it.
    void SetSound(FrameLockedSound* sound) { m_Sound = sound; }
    long FramesRun() const { return m_FramesRun; }
    bool HasQuit() const { return m_Quit; }

    void RunFrame() override
    {
        // The counter moves at the end of a frame, so the frame in progress is one more than it.
        // BeforeFrame and AfterFrame must get the same number for a script's touches and shots to
        // fall on one frame.
        const long frame = m_FramesRun + 1;
        m_Play->BeforeFrame(frame, GetWindow(), GetDisplayLink());
        OrvexAppController::RunFrame();
        m_Play->AfterFrame(frame);
        // A frame in which the engine shut down is left uncounted and unmixed, so RunOneFrame
        // reports it as not run.
        if (AppIsEngineShutDown())
            return;
        // The loads a frame started are read by its end, so that they integrate at the same
        // frames however busy the machine is; the player's own run stays threaded.
        GetPreloadManager().WaitForPerformedOperations();
        ++m_FramesRun;
        if (m_Sound != nullptr)
            m_Sound->MixOneFrame();
    }

private:
    std::unique_ptr<ScriptedPlay> m_Play;
    FrameLockedSound* m_Sound = nullptr;
    long m_FramesRun = 0;
    bool m_Quit = false;
};

// These are null until Launch fills them. The member functions that count or play frames use
// gController unchecked, so Start has to come first; gSound stays null when the options turn
// frame-locked sound off.
GameSession* gSession = nullptr;
SessionController* gController = nullptr;
FrameLockedSound* gSound = nullptr;

[[noreturn]] void StopProgram(const std::string& cause)
{
    std::fprintf(stderr, "GameSession: %s\n", cause.c_str());
    std::exit(1);
}

std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, so a missing log still leaves
    // StopProgram its command line to print.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The game's own content with its synthesised sounds, as the data builder writes it for the player.
void BuildData(const std::string& dataFolder, const std::string& log)
{
    // Each path is quoted so that spaces in it survive the shell. The error stream is joined to
    // the log after the log redirection, which puts both streams in the text shown on failure.
    const std::string command = "\"" ORVEX_DATABUILDER_EXECUTABLE "\" \"" + dataFolder + "\" -generated \"" +
                                ORVEX_GENERATED_CONTENT_FOLDER + "\" > \"" + log + "\" 2>&1";
    if (std::system(command.c_str()) != 0)
        StopProgram(command + " failed:\n" + ReadFile(log));
}

std::string MadeFolder(const std::string& given, const std::string& fallback)
{
    const std::string folder = given.empty() ? fallback : given;
    std::error_code error;
    // A folder that already exists is no error and keeps its contents, so a given persistent
    // folder can bring earlier saves into the run.
    std::filesystem::create_directories(folder, error);
    if (error)
        StopProgram("cannot make the folder " + folder + ": " + error.message());
    // A relative path is fixed against the current directory at this moment: with /work current,
    // "a/../shots" becomes /work/shots. Later changes of directory then cannot move the folder.
    return std::filesystem::absolute(folder).lexically_normal().string();
}

// The data folder a test run built once for all its programs (ORVEX_GAME_DATA_BUNDLE, read only),
// or one of this program's own.
std::string DataBundle(const std::string& root)
{
    // A variable set to nothing counts as unset. The value names the folder that holds Data, not
    // Data itself, matching what the branch below returns.
    if (const char* shared = std::getenv("ORVEX_GAME_DATA_BUNDLE"); shared != nullptr && *shared != '\0')
    {
        if (!std::filesystem::exists(std::string(shared) + "/Data/globalgamemanagers"))
            StopProgram(std::string("the run's data folder ") + shared + " holds no built data");
        return shared;
    }
    const std::string bundle = MadeFolder("", root + "/Bundle");
    BuildData(bundle + "/Data", root + "/DataBuilder.log");
    return bundle;
}

// The steps of the player's program before the application launches.
void PrepareAsThePlayer()
{
    // Static storage keeps the argument strings and their array valid for the rest of the process,
    // even after this function returns. The count passed is 1, leaving out the closing null.
    static char programName[] = "GameSession";
    static char* arguments[] = {programName, nullptr};
    ShellProcessInit();
    AppInitRuntime(1, arguments);
    RegisterPlayerClassesAndModules();
    SetPlayerGameAssemblyRegistration(&RegisterGameManagedAssemblies);
    InstallShellCallbacks();
    InstallEAGLHostContextCreator();
    SetPluginRenderEntryWalker(&ForEachPluginRenderEntry);
}

bool RunOneFrame()
{
    // Success means the counter moved, not that a refresh happened. If the display link skips one
    // refresh and fires on the next, the loop makes two passes and stops; after eight passes
    // without a frame the answer is false.
    const long before = gController->FramesRun();
    for (int refresh = 0; refresh < kMostRefreshesPerFrame && gController->FramesRun() == before; ++refresh)
    {
        if (gController->HasQuit())
            return false;
        HostRunLoop::Main().RunQueuedTasks();
        HostRunLoop::Main().Refresh();
    }
    return gController->FramesRun() > before;
}
}  // namespace

GameSession& GameSession::Start(const Options& options)
{
    if (gSession == nullptr)
    {
        gSession = new GameSession;
        // A launch that fails exits the process, so no caller gets a half-started session.
        gSession->Launch(options);
    }
    return *gSession;
}

GameSession& GameSession::Start()
{
    return Start(Options{});
}

void GameSession::Launch(const Options& options)
{
    // Screens made before the session (a program that looked at the main screen first) serve
    // when they are at the scale asked for.
    if (!HostSetMainScreenScale(options.screenScale) && HostGetMainScreen()->scale != options.screenScale)
        StopProgram("the main screen's scale " + std::to_string(options.screenScale) +
                    " is not a device's (1, 2 or 3), or the screens were made at another before the session");
    const std::string root = TestRunRootFolder() + "/GameSession";
    const std::string bundle = DataBundle(root);
    m_PersistentFolder = MadeFolder(options.persistentFolder, root + "/Persistent");
    m_ShotsFolder = MadeFolder(options.shotsFolder, root + "/Shots");
    m_FirstScene = options.firstScene;

    PrepareAsThePlayer();
    AppSetFirstSceneName(m_FirstScene);
    GetGlobalRandom().SetSeed(options.seed);
    HostSetUserDirectory(HostUserDirectory::kDocuments, m_PersistentFolder);
    ScriptedPlay::TakeOverHostClock();
    gController = new SessionController;
    gController->SetBundlePath(bundle);
    // Start-up frames already go through RunFrame, which uses its play unchecked, so one with an
    // empty script must be in place before the launch calls.
    gController->SetPlay(std::make_unique<ScriptedPlay>(TouchScript{}, m_ShotsFolder));
    // The launch as the application makes it; the start-up itself is queued on the run loop.
    gController->WillFinishLaunching();
    gController->DidFinishLaunching();
    gController->DidBecomeActive();
    HostRunLoop::Main().RunQueuedTasks();
    // The queued start-up has to have run at least one frame by now; a zero counter means that it
    // never got that far.
    if (AppIsEngineShutDown() || gController->FramesRun() == 0)
        StopProgram("the player did not start on " + bundle);
    if (options.soundFollowsFrames)
    {
        gSound = new FrameLockedSound;
        // The controller gets the sound only if it began; otherwise frames run without mixing and
        // ShutDown still frees the object. Start-up frames came before this and are not mixed
        // here.
        if (gSound->Begin())
            gController->SetSound(gSound);
    }
}

void GameSession::ShutDown()
{
    if (gSession == nullptr)
        return;
    // The quit is carried out while the controller still exists, because the quit handler writes
    // to its flag. The run loop is reset before the controller is deleted.
    AppRequestQuit();
    AppQuitIfRequested();
    HostRunLoop::Main().Reset();
    delete gController;
    gController = nullptr;
    delete gSound;
    gSound = nullptr;
    delete gSession;
    gSession = nullptr;
}

bool GameSession::Play(const std::string& touchScript, long frames, std::string* error)
{
    TouchScript script;
    std::string cause;
    // Parsing comes before anything changes, so an unreadable script runs no frame and leaves the
    // previous play installed.
    if (!script.Parse(touchScript, cause))
    {
        if (error != nullptr)
            *error = cause;
        return false;
    }
    // The offset maps the script's frame 1 to the next frame: after 12 frames run, it is 13. This
    // play replaces the last one, so a script line numbered beyond `frames` is not carried into
    // the next call. With zero frames the script is installed and the call succeeds.
    gController->SetPlay(std::make_unique<ScriptedPlay>(std::move(script), m_ShotsFolder, FramesRun() + 1));
    for (long frame = 0; frame < frames; ++frame)
    {
        if (!RunOneFrame())
        {
            if (error != nullptr)
                *error = "frame " + std::to_string(FramesRun() + 1) + " did not run (the game quit or paused)";
            return false;
        }
    }
    return true;
}

GameSession::Frame GameSession::Shoot(const std::string& name)
{
    // The name becomes part of a script line, so it must be one the script parser accepts:
    // "dragged" gives "1 shot dragged", read back from dragged.png in the shots folder.
    if (!Play("1 shot " + name, 1))
        return Frame{};
    return ReadShot(name);
}

GameSession::Frame GameSession::ReadShot(const std::string& name) const
{
    std::shared_ptr<const HostImage> image = HostImageWithContentsOfFile(ShotPath(name));
    if (!image)
        return Frame{};
    return Frame{image->width, image->height, image->rgba};
}

std::string GameSession::ShotPath(const std::string& name) const
{
    return m_ShotsFolder + "/" + name + ".png";
}

long GameSession::FramesRun() const
{
    return gController->FramesRun();
}

std::optional<std::string> GameSession::ReadSavedFile(const std::string& relativePath) const
{
    std::ifstream file(m_PersistentFolder + "/" + relativePath, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

bool GameSession::Frame::WritePng(const std::string& path) const
{
    // libpng needs this structure zeroed before its version and size are set. In the write below,
    // a row stride of 0 means tightly packed rows, so rgba must hold width * height * 4 bytes; an
    // empty frame is refused before its data is used.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    return width > 0 && png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

OrvexEngine::GameObject* GameSession::FindGameObject(const std::string& name)
{
    return OrvexEngine::GameObject::Find(System::String::FromUtf8(name));
}

std::vector<OrvexEngine::GameObject*> GameSession::FindTagged(const std::string& tag)
{
    System::SZArray<OrvexEngine::GameObject*>* found = OrvexEngine::GameObject::FindGameObjectsWithTag(System::String::FromUtf8(tag));
    // The vector copies the pointers, not the objects, which still belong to the engine.
    return std::vector<OrvexEngine::GameObject*>(found->Data(), found->Data() + found->Length());
}

std::string GameSession::ActiveSceneName()
{
    System::String* name = OrvexEngine::SceneManagement::SceneManager::GetSceneAt(0).get_name();
    return name != nullptr ? name->ToUtf8() : std::string();
}

XelcorObject* GameSession::FindComponent(OrvexEngine::GameObject* gameObject, const std::string& className)
{
    if (gameObject == nullptr)
        return nullptr;
    System::SZArray<OrvexEngine::Component*>* components =
        gameObject->GetComponents(System::Type::Of<OrvexEngine::Component*>());
    for (int32_t i = 0; i < int32_t(components->Length()); ++i)
    {
        XelcorObject* component = reinterpret_cast<XelcorObject*>(components->At(i));
        XelcorClass* klass = xelcor_api_object_get_class(component);
        const std::string name = xelcor_api_class_get_name(klass);
        const std::string space = xelcor_api_class_get_namespace(klass);
        // The component's own class is compared, not its bases. A Transform in namespace
        // OrvexEngine answers to "Transform" and "OrvexEngine.Transform"; a class without a
        // namespace answers to its bare name.
        if (className == name || (!space.empty() && className == space + "." + name))
            return component;
    }
    return nullptr;
}

XelcorField* GameSession::FindInstanceField(XelcorObject* object, const std::string& name, XelcorClass* readAs)
{
    if (object == nullptr)
        return nullptr;
    XelcorField* field = xelcor_api_class_get_field_from_name(xelcor_api_object_get_class(object), name.c_str());
    // Static fields are turned away as if absent, since ReadField reads the value out of an
    // object.
    if (field == nullptr || (xelcor_api_field_get_flags(field) & kFieldStatic) != 0)
        return nullptr;
    XelcorClass* type = xelcor_api_class_from_type(xelcor_api_field_get_type(field));
    // ReadField copies the field's bytes straight into a T, with no conversion. A value type must
    // therefore match exactly: an int32_t field asked for as float gives null. A reference type
    // may also be a base of the field's class, as when a test reads offerPool as System::Object*.
    const bool sameType = type == readAs;
    const bool referenceToBase = !xelcor_api_class_is_valuetype(readAs) && xelcor_api_class_is_subclass_of(type, readAs, true);
    return sameType || referenceToBase ? field : nullptr;
}
