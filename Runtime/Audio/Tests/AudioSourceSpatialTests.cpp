#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Platform/FMOD/FMOD.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Sources/AudioListener.h"
#include "Runtime/Audio/Sources/AudioSource.h"
#include "Runtime/Audio/Tests/AudioTestSupport.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/PhysicsInterfaceStub.h"

namespace
{
class RecordingPhysics : public PhysicsInterfaceStub
{
public:
    Vector3f GetRigidbodyVelocity(Rigidbody& body) override
    {
        askedFor = &body;
        return Vector3f(0.0f, 0.0f, -7.0f);
    }
    Rigidbody* askedFor = nullptr;
};

class AudioSourceSpatialTest : public AudioSceneTest
{
protected:
    AudioSourceSpatialTest()
    {
        LoadManager();
        PumpOnly();
    }

    AudioSource& MakeSource(const Vector3f& position, GameObject* parent = nullptr)
    {
        GameObject& gameObject = MakeGameObject("Source", position, parent);
        gameObject.SetActive(false);
        AudioSource* source = Add<AudioSource>(gameObject);
        source->SetPlayOnAwake(false);
        gameObject.SetActive(true);
        return *source;
    }

    AudioSource& PlayingSource(const Vector3f& position, GameObject* parent = nullptr)
    {
        AudioSource& source = MakeSource(position, parent);
        source.SetAudioClip(NewToneClip("tone", 1.0, 0.5f));
        source.Play();
        UpdateAudio();
        return source;
    }

    static FMOD::Channel* KitChannel(AudioSource& source) { return source.GetChannel()->GetFMODChannel(); }
};

TEST_F(AudioSourceSpatialTest, RolloffModesAttenuateByDistance)
{
    struct Case
    {
        const char* what;
        int32_t mode;
        float minimum, maximum, scale, distance, expected;
    };
    const Case cases[] = {
        {"logarithmic at 10", kRolloffLogarithmic, 1.0f, 500.0f, 1.0f, 10.0f, 0.1f},
        {"logarithmic inside the minimum", kRolloffLogarithmic, 1.0f, 500.0f, 1.0f, 0.5f, 1.0f},
        {"logarithmic at 0", kRolloffLogarithmic, 1.0f, 500.0f, 1.0f, 0.0f, 1.0f},
        {"logarithmic scale 2", kRolloffLogarithmic, 1.0f, 500.0f, 2.0f, 10.0f, 1.0f / 19.0f},
        {"logarithmic past the maximum", kRolloffLogarithmic, 1.0f, 5.0f, 1.0f, 50.0f, 0.02f},
        {"linear half way", kRolloffLinear, 1.0f, 500.0f, 1.0f, 250.5f, 0.5f},
        {"linear beyond", kRolloffLinear, 1.0f, 500.0f, 1.0f, 600.0f, 0.0f},
        {"linear with min equal to max", kRolloffLinear, 3.0f, 3.0f, 1.0f, 100.0f, 1.0f},
        {"custom without a maximum", kRolloffCustom, 0.0f, 0.0f, 1.0f, 5.0f, 1.0f},
        {"custom at 0", kRolloffCustom, 1.0f, 500.0f, 1.0f, 0.0f, 1.0f},
        {"custom at the maximum", kRolloffCustom, 1.0f, 500.0f, 1.0f, 500.0f, 0.0f},
        {"custom beyond", kRolloffCustom, 1.0f, 500.0f, 1.0f, 900.0f, 0.0f},
        {"unknown mode", 3, 1.0f, 500.0f, 1.0f, 10.0f, 1.0f},
    };
    AudioSource& source = MakeSource(Vector3f(0.0f, 0.0f, 0.0f));
    for (const Case& c : cases)
    {
        m_Manager->SetRolloffScale(c.scale);
        source.SetRolloffMode(c.mode);
        source.SetMinDistance(c.minimum);
        source.SetMaxDistance(c.maximum);
        EXPECT_NEAR(source.EvaluateRolloff(c.distance), c.expected, 1e-6f) << c.what;
    }
}

TEST_F(AudioSourceSpatialTest, ReverbZoneMixGivesTheRoomLevel)
{
    struct Case
    {
        float mix;
        int32_t room;
    };
    const Case cases[] = {{1.0f, 0}, {0.5f, -602}, {1.1f, 1000}, {0.0f, -10000}};
    for (const Case& c : cases)
        EXPECT_EQ(ReverbRoomForMix(c.mix), c.room) << c.mix;
}

TEST_F(AudioSourceSpatialTest, CurvesSetBlendSpreadAndRoomOfThePlayingChannel)
{
    struct Case
    {
        float spread;
        float reverbMix;
        bool bypassReverb;
        float degrees;
        int32_t room;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0.25f, 1.0f, false, 90.0f, 0},   {1.5f, 0.5f, false, 360.0f, -602}, {-0.2f, 1.1f, false, 0.0f, 1000},
        {0.0f, 0.0f, false, 0.0f, -10000}, {0.5f, 1.0f, true, 180.0f, -10000}, {nan, nan, false, 0.0f, -10000},
    };
    AudioSource& source = PlayingSource(Vector3f(0.0f, 0.0f, 3.0f));
    for (const Case& c : cases)
    {
        source.GetSpreadCurve().GetKeys()[0].value = c.spread;
        source.GetReverbZoneMixCurve().GetKeys()[0].value = c.reverbMix;
        source.GetSpatialBlendCurve().GetKeys()[0].value = 0.75f;
        source.SetBypassReverbZones(c.bypassReverb);
        source.Update3DState();
        float degrees = -1.0f;
        float blend = -1.0f;
        FMOD_REVERB_CHANNELPROPERTIES properties{};
        KitChannel(source)->get3DSpread(&degrees);
        KitChannel(source)->get3DPanLevel(&blend);
        KitChannel(source)->getReverbProperties(&properties);
        EXPECT_FLOAT_EQ(degrees, c.degrees) << c.spread;
        EXPECT_FLOAT_EQ(blend, 0.75f);
        EXPECT_EQ(properties.Room, c.room) << c.reverbMix;
    }
}

TEST_F(AudioSourceSpatialTest, CurvesAreReadAtTheDistanceOverTheMaximum)
{
    GameObject& ear = MakeGameObject("Ear");
    Add<AudioListener>(ear);
    AudioSource& source = PlayingSource(Vector3f(0.0f, 0.0f, 5.0f));
    source.SetMaxDistance(10.0f);
    AnimationCurve& blend = source.GetSpatialBlendCurve();
    blend.GetKeys().clear();
    blend.AddKey(Keyframe(0.0f, 0.0f, 1.0f, 1.0f));
    blend.AddKey(Keyframe(1.0f, 1.0f, 1.0f, 1.0f));
    blend.InvalidateCache();
    source.Update3DState();
    float level = 0.0f;
    KitChannel(source)->get3DPanLevel(&level);
    EXPECT_NEAR(level, 0.5f, 1e-5f);
}

TEST_F(AudioSourceSpatialTest, WithoutAListenerTheDistanceIsZero)
{
    AudioSource& source = MakeSource(Vector3f(0.0f, 0.0f, 100.0f));
    EXPECT_EQ(source.GetDistanceAttenuation(), 1.0f);
    GameObject& ear = MakeGameObject("Ear");
    Add<AudioListener>(ear);
    EXPECT_NEAR(source.GetDistanceAttenuation(), 0.01f, 1e-6f);
}

TEST_F(AudioSourceSpatialTest, SourceUnderARigidbodyMovesInTheFixedStepByFiniteDifference)
{
    RecordingPhysics physics;
    SetPhysicsInterface(&physics);
    GameObject& body = MakeGameObject("Body");
    Add<AudioTestRigidbody>(body);
    AudioSource& source = PlayingSource(Vector3f(0.0f, 0.0f, 0.0f), &body);
    TransformOf(*source.GetGameObject()).SetPosition(Vector3f(0.5f, 0.0f, 0.0f));
    UpdateAudio();
    EXPECT_EQ(source.GetVelocityUpdateMode(), AudioSource::kVelocityUpdateFixed);
    EXPECT_EQ(source.GetLastPosition().x, 0.0f);
    m_Manager->FixedUpdate();
    FMOD_VECTOR position{};
    FMOD_VECTOR velocity{};
    KitChannel(source)->get3DAttributes(&position, &velocity);
    EXPECT_FLOAT_EQ(position.x, 0.5f);
    EXPECT_FLOAT_EQ(velocity.x, 25.0f);
    EXPECT_EQ(physics.askedFor, nullptr) << "the body is on the parent";
    SetPhysicsInterface(nullptr);
}

TEST_F(AudioSourceSpatialTest, SourceWithItsOwnRigidbodyTakesTheBodysVelocity)
{
    RecordingPhysics physics;
    SetPhysicsInterface(&physics);
    AudioSource& source = PlayingSource(Vector3f(0.0f, 0.0f, 0.0f));
    Component* body = Add<AudioTestRigidbody>(*source.GetGameObject());
    source.Update3DState();
    FMOD_VECTOR position{};
    FMOD_VECTOR velocity{};
    KitChannel(source)->get3DAttributes(&position, &velocity);
    EXPECT_FLOAT_EQ(velocity.z, -7.0f);
    EXPECT_EQ(static_cast<void*>(physics.askedFor), static_cast<void*>(body));
    SetPhysicsInterface(nullptr);
}

TEST_F(AudioSourceSpatialTest, RolloffCallbackAnswersFullVolumeWithoutAnOwningSource)
{
    AudioSource& source = PlayingSource(Vector3f(0.0f, 0.0f, 10.0f));
    GameObject& ear = MakeGameObject("Ear");
    Add<AudioListener>(ear);
    FMOD::Channel* channel = KitChannel(source);
    auto* kitChannel = reinterpret_cast<FMOD_CHANNEL*>(channel);
    EXPECT_NEAR(AudioSource::RolloffCallback(kitChannel, 0.0f), 0.1f, 1e-6f);

    void* ownData = nullptr;
    channel->getUserData(&ownData);
    int foreign = 5;
    SoundUserDataGeneric other{SoundUserDataGeneric::TagOf("SomethingElse"), &foreign, "SomethingElse"};
    channel->setUserData(&other);
    EXPECT_EQ(AudioSource::RolloffCallback(kitChannel, 0.0f), 1.0f);
    channel->setUserData(nullptr);
    EXPECT_EQ(AudioSource::RolloffCallback(kitChannel, 0.0f), 1.0f);
    channel->setUserData(ownData);
    source.GetChannel()->SetOwner(nullptr);
    EXPECT_EQ(AudioSource::RolloffCallback(kitChannel, 0.0f), 1.0f);
    source.GetChannel()->SetOwner(&source);
    EXPECT_EQ(AudioSource::RolloffCallback(nullptr, 0.0f), 1.0f);
}
}  // namespace
