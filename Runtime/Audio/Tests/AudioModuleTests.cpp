/*
 * Checks that the audio module registers its lifecycle callbacks in the right place and that the
 * interface it installs passes frames, fixed steps and pauses on to the audio manager. The
 * callback lists, places and interface are global, so the fixture starts each test with empty
 * lists and puts the saved ones back afterwards.
 */
#include <gtest/gtest.h>

#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/Sources/AudioListener.h"
#include "Runtime/Audio/Tests/AudioTestSupport.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/CoreServices/Modules/ModuleRegistrationPlaces.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
// An empty callback that only takes up a slot, so the test can tell where the audio one lands. The
// unary plus turns the lambda into a plain function pointer.
void RecordPlace0()
{
    GetModuleLifecycleCallbacks().initialize.Register(+[] {});
}

void RecordPlace3()
{
    GetModuleLifecycleCallbacks().initialize.Register(+[] {});
}

class AudioModuleTest : public AudioSceneTest
{
protected:
    // The lists are saved before being emptied; in the other order the saved copy would be empty
    // too.
    AudioModuleTest() : m_Saved(GetModuleLifecycleCallbacks()) { GetModuleLifecycleCallbacks() = ModuleLifecycleCallbacks{}; }
    ~AudioModuleTest() override
    {
        SetAudioInterface(nullptr);
        for (int place = 0; place < kModuleRegistrationPlaceCount; ++place)
            SetModuleRegistrationPlace(ModuleRegistrationPlace(place), nullptr);
        GetModuleLifecycleCallbacks() = m_Saved;
    }

    ModuleLifecycleCallbacks m_Saved;
};

TEST_F(AudioModuleTest, RegistrationPutsTheAudioCallbacksInTheirPlace)
{
    SetModuleRegistrationPlace(kAnimationModulePlace, &RecordPlace0);
    SetModuleRegistrationPlace(kAudioModulePlace, &RegisterAudioModule);
    SetModuleRegistrationPlace(kParticleSystemModulePlace, &RecordPlace3);
    RegisterModules();
    ModuleLifecycleCallbacks& lists = GetModuleLifecycleCallbacks();
    ASSERT_EQ(lists.initialize.count, 3u);
    EXPECT_EQ(lists.secondary.count, 1u);
    EXPECT_EQ(lists.cleanup.count, 1u);

    EXPECT_EQ(GetAudioInterface(), nullptr);
    // The places run in the order animation, audio, particles, so index 1 is the audio callback
    // between the two empty ones.
    lists.initialize.items[1]();
    ASSERT_NE(GetAudioInterface(), nullptr);
    lists.cleanup.items[0]();
    EXPECT_EQ(GetAudioInterface(), nullptr);
}

TEST_F(AudioModuleTest, ModuleForwardsFramesStepsAndPausesToTheManager)
{
    LoadManager();
    PumpOnly();
    RegisterAudioModule();
    GetModuleLifecycleCallbacks().initialize.Invoke();
    IAudio* audio = GetAudioInterface();
    ASSERT_NE(audio, nullptr);

    GameObject& ear = MakeGameObject("Ear");
    Add<AudioListener>(ear);
    TransformOf(ear).SetPosition(Vector3f(2.0f, 0.0f, 0.0f));
    // The fixed step must leave the listener at the origin; the frame update below then moves it
    // to x = 2.
    audio->FixedUpdate();
    FMOD_VECTOR position{};
    m_Manager->GetFMODSystem()->get3DListenerAttributes(0, &position, nullptr, nullptr, nullptr);
    EXPECT_EQ(position.x, 0.0f) << "a listener without a rigidbody ignores the fixed step";
    audio->Update();
    m_Manager->GetFMODSystem()->get3DListenerAttributes(0, &position, nullptr, nullptr, nullptr);
    EXPECT_EQ(position.x, 2.0f);

    audio->SetApplicationPause(true);
    // The argument of IsPaused selects which pause is read: true for the application's, false for
    // the one set by SetPause. The checks below show that they are kept apart.
    EXPECT_TRUE(m_Manager->IsPaused(true));
    audio->SetApplicationPause(false);
    audio->SetPause(true);
    EXPECT_TRUE(m_Manager->IsPaused(false));
    EXPECT_FALSE(m_Manager->IsPaused(true));
    EXPECT_TRUE(audio->SetOutputDriverByGUID(nullptr));
    GetModuleLifecycleCallbacks().cleanup.Invoke();
}
}  // namespace
