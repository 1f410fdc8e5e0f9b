#pragma once

// The game's tests' world: the engine's classes with audio, 2D physics and cameras, the bindings'
// internal calls, the managed runtime with the engine library and the game's band (analytics,
// UI, kit, game) opened by a scripting manager, as the player opens them. Each test gets a manual
// clock with one call per player frame, a fresh audio manager on the kit's no-sound output
// pumped by the test, and a temporary Documents folder behind the persistent data path; its game
// objects are destroyed and the game's statics cleared when it ends.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Xelcor/ObjectLayout.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/Support/TestPlatform.h"
#include "Tests/Support/ScriptComponentTesting.h"

class AudioClip;
class AudioManager;
class DelayedCallManager;
class InputManager;
class TimeManager;

namespace OrvexEngine
{
struct AudioSource;
struct MonoBehaviour;
}

namespace GameTest
{
// The managed wrapper of a native object, typed.
template <typename T>
T* Managed(Object* native);
XelcorObject* ManagedObjectOf(Object* native);
// The class name of the managed exception the call raised, or "(nothing raised)".
std::string RaisedClassOf(const std::function<void()>& call);
// An audio source that does not play on its own, with the clip.
OrvexEngine::AudioSource* AddAudioSource(GameObject& gameObject, AudioClip* clip);

// Adds an engine component of the native class; a refusal fails the test with the reason.
template <class T>
T& AddNative(GameObject& gameObject)
{
    std::string error;
    auto* component = static_cast<T*>(AddComponent(gameObject, T::kClassID, &error));
    EXPECT_NE(component, nullptr) << error;
    return *component;
}
}

class GameWorldTest : public testing::Test
{
protected:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr int kOutputRate = 44100;

    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;
    static void DestroyObjectsInstantiatedAtTheRoot();

    GameObject& MakeGameObject(const char* name, GameObject* parent = nullptr);
    // Adds a script component of the managed class and returns its managed instance.
    static XelcorObject* AddScript(GameObject& gameObject, XelcorClass* klass);
    template <typename T>
    static T* Add(GameObject& gameObject)
    {
        return reinterpret_cast<T*>(AddScript(gameObject, T::Class()));
    }
    // An audio source that does not play on its own, with the clip.
    OrvexEngine::AudioSource* AddAudioSource(GameObject& gameObject, AudioClip* clip);
    // A loaded mono clip of a 440 Hz tone at the output's rate.
    AudioClip* ToneClip(const std::string& name, double seconds);

    // One player frame of the given length: time, start calls, fixed steps with the 2D physics
    // step (and the 3D one when m_SimulateBodies is set), behaviour updates with their coroutines
    // and invokes, late updates, audio, the end of the frame (delayed destruction).
    void RunFrame(double seconds = kFrameSeconds);
    // The coroutines running on the script component.
    static int CoroutinesOf(OrvexEngine::MonoBehaviour* script);
    // The next frames of the master output, interleaved stereo.
    std::vector<float> RenderAudio(int64_t frames);
    AudioManager& Audio() { return *m_Audio; }

    // Set by tests whose 3D bodies and triggers the fixed steps simulate (the world must have a
    // physics manager); the others' bodies keep the velocities they are given.
    bool m_SimulateBodies = false;

    std::string SaveFolder() const { return m_Documents.Path(); }
    std::string SavePath(const char* fileName) const { return m_Documents.Path() + fileName; }

private:
    ScopedManualClock m_Clock{1};
    ScopedTimebase m_Timebase{1, 1};
    TemporaryFolder m_Documents;
    ScopedUserFolder m_DocumentsFolder{HostUserDirectory::kDocuments, m_Documents.Path()};
    TemporaryFolder m_Sounds;
    InputManager* m_Input = nullptr;
    TimeManager* m_Time = nullptr;
    DelayedCallManager* m_Calls = nullptr;
    AudioManager* m_Audio = nullptr;
    std::vector<AudioClip*> m_Clips;
    ScriptComponentTesting::CreatedGameObjects m_Created;
};

template <typename T>
T* GameTest::Managed(Object* native)
{
    return reinterpret_cast<T*>(ManagedObjectOf(native));
}
