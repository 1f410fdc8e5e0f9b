#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/FMOD/FMOD.h"
#include "Platform/FMOD/FMODTesting.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/ObjectModel/Component.h"
#include "Tests/Support/TemporaryFolder.h"

class AudioClip;
class GameObject;
class TimeManager;
class Transform;

// The 3D physics body's class in this test binary: only its presence is read here.
class AudioTestRigidbody : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(AudioTestRigidbody, Component, 54)
public:
    AudioTestRigidbody(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
    }
};

// A fresh audio manager per test, installed in its manager slot, its kit pumped by the test.
class AudioTest : public testing::Test
{
protected:
    AudioTest();
    ~AudioTest() override;

    // Produces the manager with its Reset values, lets `configure` change its stored settings,
    // then loads it as the global-manager load does.
    AudioManager* LoadManager(const std::function<void(AudioManager&)>& configure = nullptr);
    // Stops the kit's own output so that only Render mixes.
    void PumpOnly();
    std::vector<float> Render(int64_t frames);
    AudioClip* NewClip();
    // A loaded clip of a sine tone (440 Hz) in a resource bank, decoded at load.
    AudioClip* NewToneClip(const std::string& name, double seconds, float amplitude, int rate = 44100, int channels = 1);
    void DestroyManager();
    void UpdateAudio(int frames = 1);

    std::string WriteToneWav(const std::string& name, int channels, double seconds, float amplitude, int rate = 44100);
    // A resource file: `lead` bytes of other data, then a bank of the given files' bytes.
    std::string WriteBankFile(const std::string& name, const std::vector<std::string>& soundFiles, size_t lead = 0);
    void WaitUntilOpened(FMOD::Sound* sound);

    TemporaryFolder m_Folder;
    AudioManager* m_Manager = nullptr;
    std::vector<Object*> m_Clips;
};

// Audio with a scene: a time manager whose steps are 0.02 s and game objects destroyed after
// the test.
class AudioSceneTest : public AudioTest
{
protected:
    AudioSceneTest();
    ~AudioSceneTest() override;

    GameObject& MakeGameObject(const char* name, const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f),
                               GameObject* parent = nullptr);
    static Transform& TransformOf(GameObject& gameObject);
    template <class T>
    static T* Add(GameObject& gameObject)
    {
        return static_cast<T*>(AddComponentOfClass(gameObject, T::kClassID));
    }
    static Component* AddComponentOfClass(GameObject& gameObject, int classID);

    TimeManager* m_Time = nullptr;
    std::vector<int> m_GameObjectIDs;
};

struct ScopedKitCallLog
{
    ScopedKitCallLog()
    {
        FMOD::KitCallLog::Clear();
        FMOD::KitCallLog::Enable(true);
    }
    ~ScopedKitCallLog()
    {
        FMOD::KitCallLog::Enable(false);
        FMOD::KitCallLog::Clear();
        FMOD::KitCallLog::ClearInjectedFailures();
    }
    std::vector<std::string> Entries() const { return FMOD::KitCallLog::Entries(); }
    // The entries whose operation starts with `prefix`.
    std::vector<std::string> EntriesOf(const std::string& prefix) const;
};
