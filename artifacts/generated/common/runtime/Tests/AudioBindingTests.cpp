// The audio internal calls as scripts reach them through the managed API, on real native
// sources and clips.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Managed/EngineAPI/Components/AudioClip.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Sources/AudioSource.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

namespace
{
class AudioBindingTest : public BindingTest
{
protected:
    // A source that does not play on its own.
    AudioSource& MakeSource()
    {
        // The object is inactive while the component is added, so play-on-awake can be switched
        // off before the source first wakes on an active object.
        GameObject& gameObject = MakeGameObject("Speaker", {});
        gameObject.SetActive(false);
        std::string error;
        auto* source = static_cast<AudioSource*>(AddComponent(gameObject, AudioSource::kClassID, &error));
        EXPECT_NE(source, nullptr) << error;
        source->SetPlayOnAwake(false);
        gameObject.SetActive(true);
        return *source;
    }
};

// Writes through the managed property and reads both the native source and the managed getter
// where it can, so a setter and getter that only agree with each other would not be enough.
TEST_F(AudioBindingTest, PropertiesReachTheNativeSource)
{
    AudioSource& source = MakeSource();
    auto* managed = ManagedOf<OrvexEngine::AudioSource>(&source);
    managed->set_volume(0.25f);
    EXPECT_EQ(source.GetVolume(), 0.25f);
    EXPECT_EQ(managed->get_volume(), 0.25f);
    // A volume above the range is clamped, so 3 reads back as 1. The negative pitch below is kept
    // as it is.
    managed->set_volume(3.0f);
    EXPECT_EQ(managed->get_volume(), 1.0f);
    managed->set_pitch(-0.5f);
    EXPECT_EQ(managed->get_pitch(), -0.5f);
    managed->set_mute(true);
    EXPECT_TRUE(source.GetMute());
    EXPECT_TRUE(managed->get_mute());
    EXPECT_EQ(managed->get_time(), 0.0f);
    managed->set_time(2.0f);
    EXPECT_EQ(managed->get_time(), 0.0f) << "without a clip the position stays at the start";
    EXPECT_FALSE(managed->get_isPlaying());
    managed->Stop();
}

TEST_F(AudioBindingTest, ClipIsReadAndClearedThroughItsWrapper)
{
    AudioSource& source = MakeSource();
    auto* managed = ManagedOf<OrvexEngine::AudioSource>(&source);
    EXPECT_EQ(managed->get_clip(), nullptr);
    // The clip belongs to no game object, so it is produced directly and handed to Track.
    auto* clip = Track(static_cast<AudioClip*>(Object::Produce(AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    // The last argument is the length in seconds, which the managed get_length must return.
    clip->SetFormat(22050, 1, 16, 1.25f);
    auto* managedClip = ManagedOf<OrvexEngine::AudioClip>(clip);
    managed->set_clip(managedClip);
    EXPECT_EQ(source.GetAudioClip(), clip);
    // Compares references: reading the clip back must give the same wrapper that was set, not a
    // second one for the same clip.
    EXPECT_EQ(managed->get_clip(), managedClip);
    EXPECT_EQ(managedClip->get_length(), 1.25f);
    managed->set_clip(nullptr);
    EXPECT_EQ(source.GetAudioClip(), nullptr);
    EXPECT_EQ(managed->get_clip(), nullptr);
}

TEST_F(AudioBindingTest, NonFinitePitchIsRefusedWithoutRaisingEvenForADestroyedSource)
{
    struct Case
    {
        float pitch;
        const char* warning;
    };
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), "Attempt to set pitch to NaN value from script ignored!"},
        {std::numeric_limits<float>::infinity(), "Attempt to set pitch to infinite value from script ignored!"},
        {-std::numeric_limits<float>::infinity(), "Attempt to set pitch to infinite value from script ignored!"},
    };
    AudioSource& source = MakeSource();
    auto* managed = ManagedOf<OrvexEngine::AudioSource>(&source);
    // A known starting value. After each refused pitch the native source must still hold 1.5.
    managed->set_pitch(1.5f);
    for (const Case& c : cases)
    {
        // A new capture for each case, because both infinities expect the same text and the second
        // could otherwise pass on the first one's warning.
        LogCapture logs;
        EXPECT_TRUE(RaisedBy([&] { managed->set_pitch(c.pitch); }).className.empty());
        EXPECT_TRUE(logs.Contains(c.warning, kLogTypeWarning)) << c.warning;
        EXPECT_EQ(source.GetPitch(), 1.5f);
    }
    // The value is checked before the receiver: on a destroyed source a NaN pitch still only
    // warns, while a finite pitch raises, as the next test shows.
    DestroyObjectImmediate(source.GetGameObject(), true);
    LogCapture logs;
    EXPECT_TRUE(RaisedBy([&] { managed->set_pitch(std::numeric_limits<float>::quiet_NaN()); }).className.empty());
    EXPECT_TRUE(logs.Contains("Attempt to set pitch to NaN value from script ignored!", kLogTypeWarning));
}

TEST_F(AudioBindingTest, DestroyedReceiverRaisesNullReference)
{
    AudioSource& source = MakeSource();
    // The wrapper is taken while the source is alive. After the destruction it is a managed object
    // without a native one behind it.
    auto* managed = ManagedOf<OrvexEngine::AudioSource>(&source);
    DestroyObjectImmediate(source.GetGameObject(), true);
    // Thirteen calls, getters and setters alike. set_pitch gets a finite value here because a
    // non-finite one would be refused before the receiver is looked at.
    const std::function<void()> calls[] = {
        [&] { managed->get_volume(); }, [&] { managed->set_volume(1.0f); }, [&] { managed->get_pitch(); },
        [&] { managed->set_pitch(1.0f); }, [&] { managed->get_time(); },    [&] { managed->set_time(1.0f); },
        [&] { managed->get_clip(); },      [&] { managed->set_clip(nullptr); }, [&] { managed->Play(); },
        [&] { managed->Stop(); },          [&] { managed->get_isPlaying(); }, [&] { managed->get_mute(); },
        [&] { managed->set_mute(true); },
    };
    // The index in the message tells which call failed, since the lambdas themselves carry no
    // name.
    for (size_t index = 0; index < std::size(calls); ++index)
        EXPECT_EQ(RaisedBy(calls[index]).className, "NullReferenceException") << index;
}

TEST_F(AudioBindingTest, DelayedPlayWarnsThatItIsDeprecated)
{
    AudioSource& source = MakeSource();
    auto* managed = ManagedOf<OrvexEngine::AudioSource>(&source);
    LogCapture logs;
    // Plain Play must not give the warning, so the one expected below can only come from the delay
    // argument.
    managed->Play();
    EXPECT_EQ(logs.CountOf("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!"), 0u);
    managed->Play(44100);
    EXPECT_TRUE(logs.Contains("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!",
                              kLogTypeWarning));
}
}  // namespace
