#pragma once

// The game played in process, end to end, as the player plays it: the data builder writes a data
// folder from the game's content, and the player's own start-up (its application delegate, the
// window's touch path, the GLES device on Mesa's surfaceless EGL, as the headless player draws)
// starts the engine on it. A test steps frames with a touch script, 1/60 s of game time each,
// reads frames back and reads the game's state from its managed objects and its saved files.
//
// Scene loads keep their loading thread, but each frame waits for it to read what was asked
// before the next frame runs: a load ends at the same frame of a script on any machine.
//
// The engine starts once per process (Start) and shuts down after the program's last test, so
// tests run in one program share one run and see the frames the earlier ones ran (ctest runs each
// test in a program of its own).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Xelcor/TypeTraits.h"
#include "Platform/Xelcor/XelcorApi.h"

namespace OrvexEngine
{
struct GameObject;
}

class GameSession
{
public:
    struct Options
    {
        uint32_t seed = 1;
        // The folder behind the persistent data path; a fresh one under the test run's root
        // when empty.
        std::string persistentFolder;
        // Where shots are written; a fresh one under the test run's root when empty.
        std::string shotsFolder;
        // The build list's scene the game starts on, by name, as the player's -scene; the first
        // when empty.
        std::string firstScene;
        // The sound system mixes each frame's 1/60 s of sound on the main thread after the frame,
        // in place of its output's real-time mixing: what a test hears follows game time however
        // slowly the frames run. A benchmark of the main thread's time turns it off.
        bool soundFollowsFrames = true;
        // The main screen's pixels per point (1, 2 or 3). Its 1136 x 640 points are drawn at one
        // texel each, a quarter of the player's default 2, which the software rasteriser spends
        // most of a play on; pixel checks take their sizes from the frame's.
        float screenScale = 1;
    };

    // A frame read back: RGBA, the top row first.
    struct Frame
    {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;

        const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
        // False when the file could not be written.
        bool WritePng(const std::string& path) const;
    };

    // Builds the data, starts the player and runs its start-up frames; later calls answer the
    // running session (their options are not looked at). Stops the program with the data
    // builder's output or the cause when the game cannot start.
    static GameSession& Start(const Options& options);
    static GameSession& Start();
    // The engine shut down as the player's quit does; the session is gone afterwards. Called after
    // the program's last test.
    static void ShutDown();

    // Runs `frames` frames playing the touch script (Classes/TouchScript.h), whose frame 1 is the
    // next frame; its shots go into the shots folder. False, with the script's error, when the
    // script cannot be read or fewer frames ran.
    bool Play(const std::string& touchScript, long frames, std::string* error = nullptr);
    bool Step(long frames) { return Play("", frames); }
    // Runs the next frame as the shot `name` and reads it back; an empty frame when it was not
    // written.
    Frame Shoot(const std::string& name);
    // A shot written earlier; an empty frame when there is none.
    Frame ReadShot(const std::string& name) const;
    std::string ShotPath(const std::string& name) const;

    // Frames run so far, the start-up's included.
    long FramesRun() const;
    const std::string& PersistentFolder() const { return m_PersistentFolder; }
    const std::string& ShotsFolder() const { return m_ShotsFolder; }
    // The scene the session started on, as its options named it (empty for the build's first).
    const std::string& FirstScene() const { return m_FirstScene; }
    // The bytes of a file under the persistent folder; nothing when it cannot be read.
    std::optional<std::string> ReadSavedFile(const std::string& relativePath) const;

    // The game's objects, as scripts find them.
    static OrvexEngine::GameObject* FindGameObject(const std::string& name);
    // The active objects with the tag, as scripts find them.
    static std::vector<OrvexEngine::GameObject*> FindTagged(const std::string& tag);
    // The active scene's name as the build list gives it.
    static std::string ActiveSceneName();
    // The game object's first component whose managed class has this name (with or without its
    // namespace); null when it has none.
    static XelcorObject* FindComponent(OrvexEngine::GameObject* gameObject, const std::string& className);
    // The named instance field of the object or its bases, when T is its type (int32_t for
    // System.Int32, a value type's struct, a pointer to the field's class or a base of it);
    // nothing when there is no such field.
    template <class T>
    static std::optional<T> ReadField(XelcorObject* object, const std::string& fieldName)
    {
        XelcorField* field = FindInstanceField(object, fieldName, xelcor::ClassOf<T>());
        if (field == nullptr)
            return std::nullopt;
        T value{};
        xelcor_api_field_get_value(object, field, &value);
        return value;
    }

private:
    GameSession() = default;
    static XelcorField* FindInstanceField(XelcorObject* object, const std::string& name, XelcorClass* readAs);
    void Launch(const Options& options);

    std::string m_PersistentFolder;
    std::string m_ShotsFolder;
    std::string m_FirstScene;
};
