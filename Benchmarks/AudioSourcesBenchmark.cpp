// - 200 playing 3D sources and a listener that moves every frame: one audio manager update (the
//   listener, every source's spatial update with its curves and reverb mix, and the rolloff
//   callbacks the kit's update asks for) against a plain loop doing the same distance, curve
//   and Room arithmetic and the same kit calls directly on 200 kit channels. Every iteration
//   checks that the kit saw the listener where it moved and the reverb level its distance gives.
// - Eight playing sources, each with a script filter whose OnAudioFilterRead does nothing: the
//   mixer's time for one block against the same eight sources with a native unit copying each
//   block in their place. Every iteration checks that each filter ran once on the lent array.
// - A mixer runtime of 16 groups and 8 effects (sends, receives, duck volumes and embedded
//   faders) in a snapshot transition that runs through every frame: its update against a plain
//   loop doing the same interpolation, curve and gain arithmetic and the same kit calls (wet and
//   dry levels, effect parameters) on the same units. Every iteration checks that the gains and
//   levels moved with the transition.
#include <benchmark/benchmark.h>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/FMOD/FMOD.h"
#include "Platform/FMOD/FMODTesting.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/Audio/AudioClasses.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Sources/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/Sources/AudioSource.h"
#include "Runtime/Audio/Mixer/AudioMixer.h"
#include "Runtime/Audio/Mixer/AudioMixerRuntime.h"
#include "Runtime/Audio/Mixer/AudioMixerTransition.h"
#include "Runtime/CoreServices/Curves/AnimationCurve.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/Tests/StandaloneScriptingStart.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Tools/DataBuilder/StoredAudio.h"

namespace AudioSourcesBench
{
// Both the class definition and the scripting start-up use this name, so the two have to stay the
// same.
constexpr const char* kAssemblyName = "AudioSourcesBench.dll";

// Counts its blocks and whether each came in the same array as the one before.
struct IdleFilter : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnAudioFilterRead(System::SZArray<float>* data, int32_t)
    {
        ++s_Blocks;
        // The last array is shared by all the filters, so the count also rises when two filters
        // are lent different arrays. The null test keeps the very first block from counting as a
        // change.
        if (data != s_LastArray && s_LastArray != nullptr)
            ++s_ArraysChanged;
        s_LastArray = data;
    }
    static int64_t s_Blocks;
    static int64_t s_ArraysChanged;
    static const void* s_LastArray;
};
int64_t IdleFilter::s_Blocks = 0;
int64_t IdleFilter::s_ArraysChanged = 0;
const void* IdleFilter::s_LastArray = nullptr;
}  // namespace AudioSourcesBench

XELCOR_DEFINE_CLASS(AudioSourcesBench::IdleFilter, AudioSourcesBench::kAssemblyName, "AudioSourcesBench", "IdleFilter",
                    OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
    c.Method<&AudioSourcesBench::IdleFilter::OnAudioFilterRead>("OnAudioFilterRead");
}

namespace
{
constexpr int kRate = 44100;
constexpr int kFilteredSources = 8;
constexpr int kSources = 200;
// The curves are read at distance divided by this. The farthest pair of source and listener is
// about 32.5 apart, so the readings stay below 0.66 and never run past the last key at 1.
constexpr float kMaxDistance = 50.0f;

std::string TemporaryPath(const char* name)
{
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder != nullptr ? folder : "/tmp") + "/" + name;
}

// Writes one second of a 440 Hz mono tone in 16 bits. SceneFixture describes its clip with the
// same rate, channel count, bit depth and length, so a change here has to be made there too.
void WriteTone(const std::string& path)
{
    SF_INFO info;
    std::memset(&info, 0, sizeof(info));
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    std::vector<float> samples(kRate);
    for (int i = 0; i < kRate; ++i)
        samples[size_t(i)] = 0.25f * float(std::sin(2.0 * M_PI * 440.0 * i / kRate));
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    sf_writef_float(file, samples.data(), kRate);
    sf_close(file);
}

// Rows of 20 sources, 3 apart in z; the integer division picks the row. Index 45 gives x = 5 - 10
// = -5 and z = 2 + 2 * 3 = 8.
Vector3f SourcePosition(int index)
{
    return Vector3f(float(index % 20) - 10.0f, 0.0f, 2.0f + float(index / 20) * 3.0f);
}

// The listener's place in frame `frame`: it walks back and forth along x.
Vector3f ListenerPosition(int64_t frame)
{
    // x rises by 0.25 a frame from -5 to 4.75 and starts again at -5 on frame 40. Two frames in a
    // row never share a place, so a missed update shows, and steps of a quarter are exact in
    // float.
    return Vector3f(float(frame % 40) * 0.25f - 5.0f, 0.0f, 0.0f);
}

void FillReverbCurve(AnimationCurve& curve)
{
    curve.GetKeys().clear();
    curve.AddKey(Keyframe(0.0f, 1.0f, -1.0f, -1.0f));
    curve.AddKey(Keyframe(1.0f, 0.0f, -1.0f, -1.0f));
    curve.InvalidateCache();
}

// Flat tangents give a smooth fall from 1 to 0.5 that passes 0.75 halfway. Unlike the reverb line,
// this needs the full cubic evaluation.
void FillBlendCurve(AnimationCurve& curve)
{
    curve.GetKeys().clear();
    curve.AddKey(Keyframe(0.0f, 1.0f, 0.0f, 0.0f));
    curve.AddKey(Keyframe(1.0f, 0.5f, 0.0f, 0.0f));
    curve.InvalidateCache();
}

float Distance(const Vector3f& a, const Vector3f& b)
{
    return Magnitude(a - b);
}

bool RoomMatches(FMOD::Channel* channel, const Vector3f& source, const Vector3f& listener, AnimationCurve& reverb)
{
    FMOD_REVERB_CHANNELPROPERTIES properties{};
    channel->getReverbProperties(&properties);
    float mix = std::fmin(std::fmax(reverb.Evaluate(Distance(source, listener) / kMaxDistance), 0.0f), 1.1f);
    return properties.Room == ReverbRoomForMix(mix);
}

// Brings up scripting, the time and audio managers, one shared clip, a listener and the 200
// playing sources. Each step uses what the ones before it set up, so the order matters. The module
// is a member because SetAudioInterface is handed its address.
struct SceneFixture
{
    SceneFixture()
    {
        InstallRuntimeFileSystemHooks();
        StartStandaloneScripting("AudioSourcesBenchmark", AudioSourcesBench::kAssemblyName, {&AudioSourcesBench::IdleFilter::Class},
                                 [] {
                                     RegisterAudioClasses();
                                     RegisterNativeClass<TimeManager>(nullptr, nullptr, nullptr);
                                 });
        CreatePersistentManager();
        SetAudioInterface(&module);
        time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        time->Reset();
        SetManagerInContext(kTimeManager, time);
        time->ResetTime(true);
        manager = static_cast<AudioManager*>(Object::Produce(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        manager->Reset();
        // Set after Reset and before AfterLoad, so the count is in place when the manager finishes
        // loading. It leaves eight channels beyond the 200 sources.
        manager->SetVirtualVoiceCount(kSources + 8);
        SetManagerInContext(kAudioManager, manager);
        manager->AfterLoad(kAfterLoadFromFile);
        FMOD::Test_StopOutput(manager->GetFMODSystem());

        std::string wav = TemporaryPath("audio-sources-benchmark.wav");
        std::string resource = TemporaryPath("audio-sources-benchmark.resource");
        WriteTone(wav);
        StreamedResource range;
        // Fills in the range that SetResource hands to the clip below, so it has to run before the
        // clip is set up.
        WriteAudioClipResource(resource, resource, {wav}, range, 0);
        clip = static_cast<AudioClip*>(Object::Produce(AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        clip->SetFormat(kRate, 1, 16, 1.0f);
        clip->SetLoading(kDecodedSample, true, false);
        clip->SetResource(range, 0, 0);
        // Called once format, loading mode and resource are all set, because this is where the
        // clip takes them up as loaded data.
        clip->AfterLoad(0);

        GameObject* ear = CreateGameObjectWithTransform("Ear");
        listenerTransform = static_cast<Transform*>(ear->GetTransform());
        AddComponent(*ear, AudioListener::kClassID, nullptr);
        for (int index = 0; index < kSources; ++index)
        {
            GameObject* gameObject = CreateGameObjectWithTransform("Source");
            static_cast<Transform*>(gameObject->GetTransform())->SetPosition(SourcePosition(index));
            // The source is added while its object is inactive, so play-on-awake is already off
            // when the object is switched on. Playback then starts only at the explicit Play,
            // after the clip, the loop flag and the curves are set.
            gameObject->SetActive(false);
            auto* source = static_cast<AudioSource*>(AddComponent(*gameObject, AudioSource::kClassID, nullptr));
            source->SetPlayOnAwake(false);
            gameObject->SetActive(true);
            source->SetAudioClip(clip);
            source->SetLoop(true);
            source->SetMaxDistance(kMaxDistance);
            FillBlendCurve(source->GetSpatialBlendCurve());
            FillReverbCurve(source->GetReverbZoneMixCurve());
            source->Play();
            sources.push_back(source);
        }
        // One update before any timing, so the first measured frame does not carry the work of the
        // sources' start.
        manager->Update();
    }

    AudioModule module;
    TimeManager* time;
    AudioManager* manager;
    AudioClip* clip;
    Transform* listenerTransform;
    std::vector<AudioSource*> sources;
};

// Built once and shared by the scene, filter and mixer benchmarks. Whoever changes its sources has
// to put them back, as the destructor of FilteredSources does.
SceneFixture& Scene()
{
    static SceneFixture fixture;
    return fixture;
}

void BM_AudioManagerUpdate200Sources(benchmark::State& state)
{
    SceneFixture& scene = Scene();
    FMOD::System* system = scene.manager->GetFMODSystem();
    int64_t frame = 0;
    for (auto _ : state)
    {
        // The listener moves before the update, so the update has to carry a new place to the kit
        // in each iteration.
        Vector3f listener = ListenerPosition(frame++);
        scene.listenerTransform->SetPosition(listener);
        scene.manager->Update();
        FMOD_VECTOR heard{};
        // Reads the listener back from the kit rather than from the scene, which shows that the
        // update passed it on.
        system->get3DListenerAttributes(0, &heard, nullptr, nullptr, nullptr);
        AudioSource& first = *scene.sources.front();
        FMOD::Channel* channel = first.GetChannel().IsValid() ? first.GetChannel()->GetFMODChannel() : nullptr;
        // Comparing floats for equality works here because the x values are multiples of 0.25. The
        // null test comes before RoomMatches, which calls straight into the channel.
        if (heard.x != listener.x || channel == nullptr ||
            !RoomMatches(channel, SourcePosition(0), listener, first.GetReverbZoneMixCurve()))
            state.SkipWithError("the update did not reach the kit");
    }
    state.SetItemsProcessed(state.iterations() * kSources);
}
BENCHMARK(BM_AudioManagerUpdate200Sources)->Unit(benchmark::kMicrosecond);

// The reference: the same positions, distances, curve readings, Room levels and kit calls, made
// directly on kit channels, with a rolloff callback that does the logarithmic arithmetic.
struct PlainChannel
{
    // The channel's user data points back at this record, so a record must stay at its address
    // while the channel plays. Each one has its own curves, as each audio source does.
    FMOD::Channel* channel;
    Vector3f position;
    Vector3f lastPosition;
    AnimationCurve blend{kMemAudio};
    AnimationCurve spread{kMemAudio};
    AnimationCurve reverb{kMemAudio};
};

// The rolloff callback is given only a channel and a distance, so the loop leaves the listener's
// place here before it updates the kit.
Vector3f gPlainListener;
std::vector<PlainChannel>* gPlainChannels = nullptr;

float PlainRolloff(FMOD_CHANNEL* channel, float)
{
    void* data = nullptr;
    reinterpret_cast<FMOD::Channel*>(channel)->getUserData(&data);
    auto* plain = static_cast<PlainChannel*>(data);
    // The channels start unpaused and get their user data just afterwards, so a callback in
    // between finds none and answers with full gain.
    if (plain == nullptr)
        return 1.0f;
    float distance = Distance(plain->position, gPlainListener);
    // The lower bound avoids a division by zero when source and listener meet, and the cap keeps
    // near sources at full gain: distance 4 gives 0.25, distance 0.5 gives 2 and is cut to 1.
    return std::fmin(1.0f / std::fmax(distance, 9.99999997e-07f), 1.0f);
}

void BM_PlainSpatialLoop200Channels(benchmark::State& state)
{
    FMOD::System* system = nullptr;
    FMOD::System_Create(&system);
    system->setOutput(FMOD_OUTPUTTYPE_NOSOUND);
    system->init(kSources + 8, 0, nullptr);
    FMOD::Test_StopOutput(system);
    system->set3DRolloffCallback(&PlainRolloff);
    std::string wav = TemporaryPath("audio-sources-benchmark-plain.wav");
    WriteTone(wav);
    FMOD::Sound* sound = nullptr;
    system->createSound(wav.c_str(), FMOD_3D | FMOD_CREATESAMPLE | FMOD_LOOP_NORMAL, nullptr, &sound);
    // Sized in full at once and never grown, because the channels keep pointers to its elements.
    std::vector<PlainChannel> channels(kSources);
    gPlainChannels = &channels;
    for (int index = 0; index < kSources; ++index)
    {
        PlainChannel& plain = channels[size_t(index)];
        system->playSound(FMOD_CHANNEL_FREE, sound, false, &plain.channel);
        plain.channel->setUserData(&plain);
        plain.position = plain.lastPosition = SourcePosition(index);
        FillBlendCurve(plain.blend);
        // A single key at 0, so the spread is always 0 degrees, and the loop can read the key's
        // value without evaluating a curve.
        plain.spread.AddKey(Keyframe(0.0f, 0.0f));
        FillReverbCurve(plain.reverb);
    }
    const float inverseDelta = 50.0f;
    int64_t frame = 0;
    for (auto _ : state)
    {
        Vector3f listener = ListenerPosition(frame++);
        FMOD_VECTOR kitListener{listener.x, listener.y, listener.z};
        FMOD_VECTOR zero{0.0f, 0.0f, 0.0f};
        FMOD_VECTOR forward{0.0f, 0.0f, 1.0f};
        FMOD_VECTOR up{0.0f, 1.0f, 0.0f};
        system->set3DListenerAttributes(0, &kitListener, &zero, &forward, &up);
        // Has to be set before system->update, or the rolloff callback would measure from the
        // previous frame's listener.
        gPlainListener = listener;
        for (PlainChannel& plain : channels)
        {
            bool playing = false;
            plain.channel->isPlaying(&playing);
            // The sources stand still, so the velocity comes out as zero. The arithmetic is kept
            // because it is part of the work being compared.
            Vector3f velocity = (plain.position - plain.lastPosition) * inverseDelta;
            FMOD_VECTOR position{plain.position.x, plain.position.y, plain.position.z};
            FMOD_VECTOR kitVelocity{velocity.x, velocity.y, velocity.z};
            plain.channel->set3DAttributes(&position, &kitVelocity);
            float distance = Distance(plain.position, listener);
            float blend = std::fmin(std::fmax(plain.blend.Evaluate(distance / kMaxDistance), 0.0f), 1.0f);
            // The curve holds the spread as a fraction of a full circle, while the kit wants
            // degrees.
            float spread = plain.spread.GetKey(0).value * 360.0f;
            plain.channel->set3DPanLevel(blend);
            plain.channel->set3DSpread(spread);
            plain.channel->setPan(0.0f);
            float mix = std::fmin(std::fmax(plain.reverb.Evaluate(distance / kMaxDistance), 0.0f), 1.1f);
            FMOD_REVERB_CHANNELPROPERTIES properties{};
            // The properties are read first and written back with only Room changed, so the other
            // fields keep what the channel had.
            plain.channel->getReverbProperties(&properties);
            properties.Room = ReverbRoomForMix(mix);
            plain.channel->setReverbProperties(&properties);
            plain.lastPosition = plain.position;
            plain.channel->setVolume(1.0f);
        }
        system->update();
        if (!RoomMatches(channels.front().channel, channels.front().position, listener, channels.front().reverb))
            state.SkipWithError("the loop did not reach the kit");
    }
    state.SetItemsProcessed(state.iterations() * kSources);
    gPlainChannels = nullptr;
    // The sound belongs to the system, so it is released while the system is still open.
    sound->release();
    system->close();
    system->release();
}
BENCHMARK(BM_PlainSpatialLoop200Channels)->Unit(benchmark::kMicrosecond);

// Eight sources of their own (the 200 of the scene are stopped for this), each with a filter.
struct FilteredSources
{
    explicit FilteredSources(bool scripted)
    {
        SceneFixture& scene = Scene();
        // Stops the scene's 200 sources, so a mixed block holds only the eight new ones and its
        // time can be put down to their filters.
        for (AudioSource* source : scene.sources)
            source->Stop();
        for (int index = 0; index < kFilteredSources; ++index)
        {
            GameObject* gameObject = CreateGameObjectWithTransform("Filtered");
            gameObject->SetActive(false);
            auto* source = static_cast<AudioSource*>(AddComponent(*gameObject, AudioSource::kClassID, nullptr));
            source->SetPlayOnAwake(false);
            gameObject->SetActive(true);
            source->SetAudioClip(scene.clip);
            source->SetLoop(true);
            // The script goes on before Play. The native unit is added after it, since it is
            // attached to the wet group that the playing source hands out.
            if (scripted)
                AddComponentByManagedType(*gameObject, ScriptingClassGetReflectionType(AudioSourcesBench::IdleFilter::Class()));
            source->Play();
            if (!scripted)
                AddCopyingUnit(*source);
            gameObjects.push_back(gameObject);
        }
        scene.manager->Update();
    }
    // Puts the scene back as the other benchmarks expect it. The objects go first, so their
    // sources have stopped before the units are released, and then the 200 sources play again and
    // one update runs.
    ~FilteredSources()
    {
        for (GameObject* gameObject : gameObjects)
            DestroyObjectImmediate(gameObject, true);
        for (FMOD::DSP* unit : units)
            unit->release();
        for (AudioSource* source : Scene().sources)
            source->Play();
        Scene().manager->Update();
    }

    // The length counts frames and the samples are interleaved, so the size is multiplied by the
    // channels: 1024 stereo frames are 2048 floats, or 8192 bytes.
    static FMOD_RESULT CopyBlock(FMOD_DSP_STATE*, float* in, float* out, unsigned int length, int inChannels, int)
    {
        ++s_NativeBlocks;
        std::memcpy(out, in, sizeof(float) * length * size_t(inChannels));
        return FMOD_OK;
    }
    void AddCopyingUnit(AudioSource& source)
    {
        FMOD_DSP_DESCRIPTION description;
        // Zeroing leaves the other callbacks null, so the unit does nothing except read.
        std::memset(&description, 0, sizeof(description));
        description.read = &CopyBlock;
        FMOD::DSP* unit = nullptr;
        Scene().manager->GetFMODSystem()->createDSP(&description, &unit);
        source.GetWetGroup()->addDSP(unit, nullptr);
        // Remembered here because the destructor has to release each unit itself; destroying the
        // game objects is not relied on for that.
        units.push_back(unit);
    }

    std::vector<GameObject*> gameObjects;
    std::vector<FMOD::DSP*> units;
    static int64_t s_NativeBlocks;
};
int64_t FilteredSources::s_NativeBlocks = 0;

void BM_EightScriptFiltersPerBlock(benchmark::State& state)
{
    // The sources are set up before the timed loop and taken down when the function returns, so
    // neither is measured.
    FilteredSources sources(true);
    FMOD::System* system = Scene().manager->GetFMODSystem();
    for (auto _ : state)
    {
        int64_t before = AudioSourcesBench::IdleFilter::s_Blocks;
        FMOD::Test_MixBlocks(system, 1);
        // The counter is shared by all the filters, so one block has to add exactly eight. A
        // change count of 0 means that all of them were lent one and the same array.
        if (AudioSourcesBench::IdleFilter::s_Blocks - before != kFilteredSources ||
            AudioSourcesBench::IdleFilter::s_ArraysChanged != 0)
            state.SkipWithError("the filters did not each run once on the lent array");
    }
    state.SetItemsProcessed(state.iterations() * kFilteredSources);
}
BENCHMARK(BM_EightScriptFiltersPerBlock)->Unit(benchmark::kMicrosecond);

void BM_EightNativeCopyUnitsPerBlock(benchmark::State& state)
{
    // The same eight sources with a native copy in place of the script, so the difference between
    // the two times is the cost of calling into the script.
    FilteredSources sources(false);
    FMOD::System* system = Scene().manager->GetFMODSystem();
    for (auto _ : state)
    {
        int64_t before = FilteredSources::s_NativeBlocks;
        FMOD::Test_MixBlocks(system, 1);
        if (FilteredSources::s_NativeBlocks - before != kFilteredSources)
            state.SkipWithError("the units did not each run once");
    }
    state.SetItemsProcessed(state.iterations() * kFilteredSources);
}
BENCHMARK(BM_EightNativeCopyUnitsPerBlock)->Unit(benchmark::kMicrosecond);
// A mixer of 16 groups (a root and 15 children in two levels) with two each of send, receive,
// duck volume and embedded fader; every group volume, send level and duck parameter differs
// between the two snapshots, and half the parameters have a curve override.
constexpr uint32_t kMixerGroups = 16;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kTransitionSeconds = 60.0f;
// At 1/60 s a frame, a 60 s transition needs 3600 frames. A new one starts after 3000, when the
// old has reached about 0.83, so no transition ever finishes and the values keep moving in each
// frame.
constexpr int64_t kFramesPerTransition = 3000;

struct MixerFixture
{
    MixerFixture()
    {
        // The mixer needs the audio manager and its kit system, so the scene is built first.
        Scene();
        constant.snapshots.resize(2);
        // Adds one value to each snapshot and returns its index. Going through here keeps both
        // value arrays and the parameter count in step, which the loops over the count depend on.
        auto parameter = [&](float first, float second) {
            constant.snapshots[0].values.push_back(first);
            constant.snapshots[1].values.push_back(second);
            return constant.parameterCount++;
        };
        for (uint32_t g = 0; g < kMixerGroups; ++g)
        {
            AudioMixerGroupConstant group;
            // Group 0 is the root, 1 to 3 are its children, and 4 to 15 hang under those three:
            // group 4 goes under 2, group 5 under 3, group 6 under 1.
            group.parentIndex = g == 0 ? -1 : g < 4 ? 0 : int32_t(1 + g % 3);
            // The two volumes differ for each of the 16 groups: group 5 goes from -5 to -35 dB.
            // Equal values would leave a fader still and fail the checks on movement.
            group.volumeParameter = int32_t(parameter(-float(g), -40.0f + float(g)));
            group.guid.words[0] = g + 1;
            constant.groups.push_back(group);
            // The names lie one after another in a single buffer, each closed by a zero byte.
            constant.groupNames.push_back(char('A' + g));
            constant.groupNames.push_back('\0');
        }
        // Returns the index of the new effect, so that a send can name its receive. A wet level of
        // -1 means the effect has no such parameter. A duck volume also takes seven parameters of
        // its own.
        auto effect = [&](int32_t type, int32_t group, int32_t wet, int32_t target) {
            AudioMixerEffectConstant record;
            record.type = type;
            record.groupIndex = group;
            record.wetLevelParameter = wet;
            record.sendTargetEffect = target;
            if (type == kMixerEffectDuckVolume)
                for (int k = 0; k < 7; ++k)
                    record.parameterIndices.push_back(parameter(-10.0f + float(k), -20.0f + float(k)));
            constant.effects.push_back(record);
            return int32_t(constant.effects.size() - 1);
        };
        // The receives come first, because the sends need their indices as targets. That puts the
        // sends at 2 and 3, and MixerMovedTo relies on the first one being effect 2.
        int32_t firstReceive = effect(kMixerEffectReceive, 1, -1, -1);
        int32_t secondReceive = effect(kMixerEffectReceive, 2, -1, -1);
        effect(kMixerEffectSend, 4, int32_t(parameter(-6.0f, -30.0f)), firstReceive);
        effect(kMixerEffectSend, 5, int32_t(parameter(-3.0f, -20.0f)), secondReceive);
        effect(kMixerEffectDuckVolume, 6, -1, -1);
        effect(kMixerEffectDuckVolume, 7, -1, -1);
        effect(kMixerEffectEmbeddedFader, 8, -1, -1);
        effect(kMixerEffectEmbeddedFader, 9, -1, -1);
        // There are 32 parameters: 16 volumes, 2 send levels and 2 times 7 duck values. The even
        // ones get an override, and only in the second snapshot, so the way back to the first uses
        // that snapshot's own transition type.
        for (uint32_t p = 0; p < constant.parameterCount; p += 2)
            constant.snapshots[1].overrides.push_back(AudioMixerTransitionOverride{p, 1});
        AudioMixerSettings settings;
        settings.constant = &constant;
        settings.name = "Benchmark";
        settings.allocator = &allocator;
        settings.followRootPeak = false;
        mixer = std::make_unique<AudioMixer>(settings);
        mixer->EnsureInitialized();
        mixer->UpdateOutputRouting();
    }

    // Members are destroyed in reverse order, so the mixer goes before the constant and the
    // allocator it was given pointers to. Keep it declared last.
    kinetra::memory::KinetraAllocator allocator{kMemAudio};
    AudioMixerConstant constant;
    std::unique_ptr<AudioMixer> mixer;
};

// Shared by both mixer benchmarks, so the plain loop calls the same units and connections as the
// runtime does.
MixerFixture& Mixer()
{
    static MixerFixture fixture;
    return fixture;
}

// Group 1's fader gain and the first send's level, as the transition gives them at a frame.
bool MixerMovedTo(const AudioMixerRuntime& runtime, float previousGain, float previousLevel)
{
    // Both values have to change: the gain shows that the group volumes were applied, the level
    // that the sends were.
    return runtime.faders[1].targetGain != previousGain && runtime.effects[2].wetLevel != previousLevel;
}

void BM_MixerRuntimeUpdate16Groups8Effects(benchmark::State& state)
{
    MixerFixture& fixture = Mixer();
    AudioMixer& mixer = *fixture.mixer;
    AudioMixerRuntime* runtime = mixer.GetRuntime();
    if (runtime == nullptr)
    {
        state.SkipWithError("the mixer runtime was not built");
        return;
    }
    int64_t frame = 0;
    // Starts with the second snapshot and flips between 1 and 0 at each new transition, so the
    // target is never the one just used.
    uint32_t snapshot = 1;
    for (auto _ : state)
    {
        if (frame++ % kFramesPerTransition == 0)
        {
            mixer.TransitionToSnapshot(snapshot, kTransitionSeconds);
            snapshot ^= 1u;
        }
        // Read before the update, since the check compares the values on either side of it.
        float gain = runtime->faders[1].targetGain;
        float level = runtime->effects[2].wetLevel;
        mixer.Update(kFrameSeconds);
        if (!MixerMovedTo(*runtime, gain, level))
            state.SkipWithError("the update did not move the gains with the transition");
    }
    state.SetItemsProcessed(state.iterations() * int64_t(fixture.constant.parameterCount));
}
BENCHMARK(BM_MixerRuntimeUpdate16Groups8Effects)->Unit(benchmark::kMicrosecond);

// The reference: the same progress, per-parameter curve (with its override), interpolation,
// dB-to-gain and kit calls on the same units and connections, as a plain loop over the arrays.
void BM_PlainMixerInterpolationLoop(benchmark::State& state)
{
    MixerFixture& fixture = Mixer();
    const AudioMixerConstant& constant = fixture.constant;
    AudioMixerRuntime* runtime = fixture.mixer->GetRuntime();
    if (runtime == nullptr)
    {
        state.SkipWithError("the mixer runtime was not built");
        return;
    }
    uint32_t count = constant.parameterCount;
    std::vector<float> start(count), current(count), previous(count);
    // All three arrays start from the first snapshot, so the first transition, towards the second,
    // has a real distance to cover.
    for (uint32_t p = 0; p < count; ++p)
        start[p] = current[p] = previous[p] = constant.snapshots[0].values[p];
    std::vector<float> gains(kMixerGroups, 1.0f);
    float progress = 1.0f;
    uint32_t target = 0;
    int64_t frame = 0;
    for (auto _ : state)
    {
        if (frame++ % kFramesPerTransition == 0)
        {
            target ^= 1u;
            // The new transition starts from where the values stand, not from a snapshot. The old
            // one was cut short, so starting from a snapshot would make them jump.
            start = current;
            progress = 0.0f;
        }
        // Each frame adds 1/3600. The limit at 1 would hold the values on the target if a
        // transition were ever left to finish.
        progress = std::min(1.0f, progress + kFrameSeconds / kTransitionSeconds);
        const AudioMixerSnapshotConstant& snapshot = constant.snapshots[target];
        for (uint32_t p = 0; p < count; ++p)
        {
            int32_t curve = snapshot.transitionType;
            // An override replaces the snapshot's own type for its parameter alone. The search
            // runs to the end, so if a parameter were listed twice, the last entry would count.
            for (const AudioMixerTransitionOverride& entry : snapshot.overrides)
                if (entry.parameterIndex == p)
                    curve = entry.transitionType;
            current[p] = AudioMixerTransitionValue(curve, start[p], snapshot.values[p], progress);
        }
        float before = gains[1];
        for (uint32_t g = 0; g < kMixerGroups; ++g)
        {
            uint32_t volume = uint32_t(constant.groups[g].volumeParameter);
            // Only volumes that changed since the last frame are converted, so a still parameter
            // costs one comparison.
            if (current[volume] != previous[volume])
                gains[g] = AudioMixerDecibelsToGain(current[volume]);
        }
        // Stays 0 unless a send's level changes in this frame, which is how the check below
        // notices that no send moved.
        float level = 0.0f;
        for (uint32_t e = 0; e < constant.effects.size(); ++e)
        {
            const AudioMixerEffectConstant& effect = constant.effects[e];
            AudioMixerEffectRecord& record = runtime->effects[e];
            // The sign is tested before the index is used, because -1 cast to unsigned would point
            // far outside the array.
            if (effect.wetLevelParameter >= 0 && current[uint32_t(effect.wetLevelParameter)] != previous[uint32_t(effect.wetLevelParameter)])
            {
                level = AudioMixerDecibelsToGain(current[uint32_t(effect.wetLevelParameter)]);
                if (record.wetConnection != nullptr)
                    record.wetConnection->setMix(level);
                // Dry and wet add up to 1: a wet level of 0.25 leaves 0.75 on the dry path. An
                // effect may lack either connection, so each is tested by itself.
                if (record.dryConnection != nullptr)
                    record.dryConnection->setMix(1.0f - level);
            }
            for (uint32_t k = 0; k < effect.parameterIndices.size(); ++k)
            {
                uint32_t p = effect.parameterIndices[k];
                if (current[p] != previous[p] && record.unit != nullptr)
                    record.unit->setParameter(int(k), current[p]);
            }
        }
        // Copied only after volumes, levels and effect parameters have all been compared. Doing it
        // earlier would make each of them look unchanged.
        previous = current;
        if (gains[1] == before || level == 0.0f)
            state.SkipWithError("the loop did not move the gains with the transition");
        // Most of the gains are never read again, so without this the compiler could drop the work
        // of computing them.
        benchmark::DoNotOptimize(gains.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(count));
}
BENCHMARK(BM_PlainMixerInterpolationLoop)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
