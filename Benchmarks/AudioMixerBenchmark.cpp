// The sound kit's mixer, decoder and the sound manager's channel path, each against the floor
// or the direct call it stands on:
// - 32 real voices of 44.1 kHz mono tones at pitch 1.07 in 3D with a rolloff callback, and 480
//   more virtual ones, mixed for 10 s of output through the pump entry, against a plain loop
//   doing the same linear-interpolation multiply-adds;
// - an Ogg Vorbis opened as a decoded sample against sf_readf_float of the same bytes;
// - GetHandle on a shared sound, CreateChannel and Stop, against the same kit calls made
//   directly on the stand-in (the baseline makes every kit call the manager's channel makes).
// Every iteration checks it did its work; the reference loops do the same work.
#include <benchmark/benchmark.h>

#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/FMOD/FMOD.h"
#include "Platform/FMOD/FMODTesting.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/Audio/AudioClasses.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/Sound/SoundChannel.h"
#include "Runtime/Audio/Sound/SoundManager.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/TransformClasses.h"

namespace
{
constexpr int kRate = 44100;
constexpr int kRealVoices = 32;
constexpr int kVirtualVoices = 480;
constexpr float kPitch = 1.07f;
// Ten seconds is 441000 output frames. At pitch 1.07 a voice reads about 471870 source frames for
// them, which fits in the 12 s tone of 529200 frames, so the plain loop never has to wrap its read
// position.
constexpr int64_t kOutputFrames = int64_t(kRate) * 10;
constexpr int kChannelCycles = 10000;

// The phase is worked out in double and narrowed to float only at the end, so late samples of a
// long tone stay as exact as early ones. The peak is 0.25.
std::vector<float> Tone(int64_t frames, double frequency)
{
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int64_t i = 0; i < frames; ++i)
        samples[size_t(i)] = 0.25f * float(std::sin(2.0 * M_PI * frequency * double(i) / kRate));
    return samples;
}

// Goes through a temporary file: libsndfile writes the mono tone there, the bytes are read back,
// and the file is deleted. The path is the same for each call, so two calls must not overlap.
std::vector<uint8_t> Encode(const std::vector<float>& samples, int format)
{
    std::string path = std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") + "/audio-benchmark-tone";
    SF_INFO info;
    std::memset(&info, 0, sizeof(info));
    info.samplerate = kRate;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    sf_writef_float(file, samples.data(), sf_count_t(samples.size()));
    // Closing comes before the read, because libsndfile finishes the header and writes out what
    // the encoder still holds only here. Reading earlier could return a cut-off file.
    sf_close(file);
    std::vector<uint8_t> bytes;
    FILE* in = std::fopen(path.c_str(), "rb");
    std::fseek(in, 0, SEEK_END);
    bytes.resize(size_t(std::ftell(in)));
    std::fseek(in, 0, SEEK_SET);
    size_t read = std::fread(bytes.data(), 1, bytes.size(), in);
    // Keeps only the bytes that fread delivered, so a short read does not leave a tail of zeros
    // behind the encoded data.
    bytes.resize(read);
    std::fclose(in);
    std::remove(path.c_str());
    return bytes;
}

// The output type and the number of software channels have to be set before init, which fixes
// them. The first count is how many channels can play at once, the second how many of them are
// really mixed.
FMOD::System* NewPumpedSystem(int virtualVoices, int realVoices)
{
    FMOD::System* system = nullptr;
    FMOD::System_Create(&system);
    system->setOutput(FMOD_OUTPUTTYPE_NOSOUND);
    system->setSoftwareChannels(realVoices);
    system->init(virtualVoices, 0, nullptr);
    FMOD::Test_StopOutput(system);
    return system;
}

// FMOD_OPENMEMORY makes the first argument of createSound a data pointer instead of a path, and
// the length then has to come from the info structure. The sound starts as null, so a create that
// fails without writing it returns null.
FMOD::Sound* SoundFromMemory(FMOD::System* system, const std::vector<uint8_t>& bytes, FMOD_MODE mode)
{
    FMOD_CREATESOUNDEXINFO info;
    std::memset(&info, 0, sizeof(info));
    // FMOD tells the structure's version by its size, so this has to be set after the memset and
    // before createSound.
    info.cbsize = sizeof(info);
    info.length = bytes.size();
    FMOD::Sound* sound = nullptr;
    system->createSound(reinterpret_cast<const char*>(bytes.data()), mode | FMOD_OPENMEMORY, &info, &sound);
    return sound;
}

// Full gain up to distance 1, then one over the distance: at 3 it gives 1 / (1 + 2), a third. The
// max keeps closer voices from rising above 1.
float InverseDistance(FMOD_CHANNEL*, float distance)
{
    return 1.0f / (1.0f + std::max(distance - 1.0f, 0.0f));
}

void BM_StandInMix32RealVoices(benchmark::State& state)
{
    FMOD::System* system = NewPumpedSystem(kRealVoices + kVirtualVoices, kRealVoices);
    system->set3DRolloffCallback(&InverseDistance);
    std::vector<uint8_t> wav = Encode(Tone(kRate * 12, 440.0), SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    FMOD::Sound* sound = SoundFromMemory(system, wav, FMOD_3D | FMOD_CREATESAMPLE | FMOD_LOOP_NORMAL);
    // Each channel starts paused and is released only once its place, pitch and priority are set,
    // so no block is mixed with half the settings.
    for (int i = 0; i < kRealVoices + kVirtualVoices; ++i)
    {
        FMOD::Channel* channel = nullptr;
        system->playSound(FMOD_CHANNEL_FREE, sound, true, &channel);
        // Spreads the voices over x from -3 to 3 and z from 2 to 6. Voice 9, for example, gets x =
        // 2 - 3 = -1 and z = 2 + 4 = 6.
        FMOD_VECTOR position = {float(i % 7) - 3.0f, 0.0f, 2.0f + float(i % 5)};
        channel->set3DAttributes(&position, nullptr);
        // setFrequency takes an absolute rate in Hz, not a ratio: 44100 * 1.07 is 47187. Because
        // this is not the output rate, the mixer has to interpolate between samples.
        channel->setFrequency(kRate * kPitch);
        // In FMOD 0 is the most important priority, so the first 32 channels win the 32 software
        // voices and the other 480 stay virtual.
        channel->setPriority(i < kRealVoices ? 0 : 200);
        channel->setPaused(false);
    }
    unsigned int block = 0;
    system->getDSPBufferSize(&block, nullptr);
    // Rounds up to whole blocks. With a block of 1024 frames this gives 431 blocks, or 441344
    // frames, which covers the 441000 asked for.
    int blocks = int((kOutputFrames + block - 1) / block);
    for (auto _ : state)
    {
        unsigned int hi = 0;
        unsigned int before = 0;
        system->getDSPClock(&hi, &before);
        FMOD::Test_BeginCapture(system);
        FMOD::Test_MixBlocks(system, blocks);
        std::vector<float> capture = FMOD::Test_TakeCapture(system);
        unsigned int after = 0;
        system->getDSPClock(&hi, &after);
        // The clock must have advanced by exactly the frames requested. The subtraction is
        // unsigned, so it still holds if the low word wraps during the mix. The empty test stands
        // before the index into the capture.
        if (after - before != unsigned(blocks) * block || capture.empty() || capture[capture.size() / 2] == 0.0f)
            state.SkipWithError("the mix did not run");
    }
    // Items are output frames here and in the plain loop, so the two rates can be compared
    // directly.
    state.SetItemsProcessed(state.iterations() * kOutputFrames);
    system->close();
    system->release();
}
BENCHMARK(BM_StandInMix32RealVoices)->Unit(benchmark::kMillisecond);

// The floor: the multiply-adds of 32 linearly interpolated voices into a stereo block, nothing
// else.
void BM_PlainInterpolationLoop(benchmark::State& state)
{
    std::vector<float> tone = Tone(kRate * 12, 440.0);
    std::vector<float> out(static_cast<size_t>(kOutputFrames) * 2);
    for (auto _ : state)
    {
        // Clearing belongs to the timed work, since the voices are added onto the buffer and would
        // otherwise pile up from one iteration to the next.
        std::fill(out.begin(), out.end(), 0.0f);
        for (int voice = 0; voice < kRealVoices; ++voice)
        {
            double position = 0.0;
            float left = 0.5f / float(voice + 1);
            float right = 0.25f;
            for (int64_t t = 0; t < kOutputFrames; ++t)
            {
                // The position is never negative, so the cast rounds down. At t = 1 the position
                // is about 1.07, so the value is tone[1] plus 0.07 of the step to tone[2].
                int64_t index = int64_t(position);
                float fraction = float(position - double(index));
                float value = tone[size_t(index)] + (tone[size_t(index) + 1] - tone[size_t(index)]) * fraction;
                out[size_t(t) * 2] += value * left;
                out[size_t(t) * 2 + 1] += value * right;
                // The position is kept in double, because a float would lose the fraction as the
                // index climbs into the hundreds of thousands.
                position += kPitch;
            }
        }
        benchmark::DoNotOptimize(out.data());
        if (out[out.size() / 2] == 0.0f)
            state.SkipWithError("the loop did not run");
    }
    state.SetItemsProcessed(state.iterations() * kOutputFrames);
}
BENCHMARK(BM_PlainInterpolationLoop)->Unit(benchmark::kMillisecond);

// Encoded on the first call and kept for the whole run, so both Ogg benchmarks decode identical
// bytes.
const std::vector<uint8_t>& OggBytes()
{
    static std::vector<uint8_t> bytes = Encode(Tone(kRate * 4, 440.0), SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    return bytes;
}

void BM_StandInOggDecodedSample(benchmark::State& state)
{
    FMOD::System* system = NewPumpedSystem(8, 8);
    for (auto _ : state)
    {
        FMOD::Sound* sound = SoundFromMemory(system, OggBytes(), FMOD_2D | FMOD_CREATESAMPLE);
        unsigned int length = 0;
        // Four seconds are 176400 frames. Up to 2048 may be missing, so the check asks for at
        // least 174352 rather than an exact length. The null test has to come first.
        if (sound == nullptr || sound->getLength(&length, FMOD_TIMEUNIT_PCM) != FMOD_OK || length < unsigned(kRate * 4) - 2048)
            state.SkipWithError("the sound did not decode");
        if (sound != nullptr)
            sound->release();
    }
    system->close();
    system->release();
}
BENCHMARK(BM_StandInOggDecodedSample)->Unit(benchmark::kMillisecond);

// A read cursor over bytes it does not own; the vector has to outlive it. The position counts
// bytes from the start.
struct MemoryRead
{
    const std::vector<uint8_t>* bytes;
    sf_count_t position;
};

void BM_SndfileReadfFloat(benchmark::State& state)
{
    // The entries follow the order of SF_VIRTUAL_IO: length, seek, read, write, tell. The lambdas
    // capture nothing, as they must to become C function pointers, so their state arrives through
    // the user pointer.
    SF_VIRTUAL_IO io = {
        [](void* user) -> sf_count_t { return sf_count_t(static_cast<MemoryRead*>(user)->bytes->size()); },
        [](sf_count_t offset, int whence, void* user) -> sf_count_t {
            auto* read = static_cast<MemoryRead*>(user);
            sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? read->position : sf_count_t(read->bytes->size());
            read->position = base + offset;
            return read->position;
        },
        [](void* destination, sf_count_t count, void* user) -> sf_count_t {
            auto* read = static_cast<MemoryRead*>(user);
            // Limits the read to what is left. At the end it takes 0 bytes, which libsndfile sees
            // as the end of the file.
            sf_count_t taken = std::min(count, sf_count_t(read->bytes->size()) - read->position);
            std::memcpy(destination, read->bytes->data() + read->position, size_t(taken));
            read->position += taken;
            return taken;
        },
        [](const void*, sf_count_t, void*) -> sf_count_t { return 0; },
        [](void* user) -> sf_count_t { return static_cast<MemoryRead*>(user)->position; },
    };
    for (auto _ : state)
    {
        // A new cursor for each iteration, because the previous decode left the old one somewhere
        // past the start.
        MemoryRead read{&OggBytes(), 0};
        SF_INFO info;
        std::memset(&info, 0, sizeof(info));
        SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &read);
        // sf_readf_float counts frames but writes one float per channel, so the buffer needs
        // frames times channels.
        std::vector<float> samples(size_t(info.frames * info.channels));
        sf_count_t frames = sf_readf_float(file, samples.data(), info.frames);
        sf_close(file);
        if (frames < kRate * 4 - 2048)
            state.SkipWithError("the bytes did not decode");
    }
}
BENCHMARK(BM_SndfileReadfFloat)->Unit(benchmark::kMillisecond);

struct AudioManagerFixture
{
    AudioManagerFixture()
    {
        // The file system is created by the runtime start-up once its hooks are in.
        InstallRuntimeFileSystemHooks();
        RuntimeInitialize();
        RegisterTransformClasses();
        RegisterMonoClasses();
        RegisterAudioClasses();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        CreateMessageHandler();
        Object::CallInitializeClass();
        Object::CallPostInitializeClass();
        GetMessageHandler().BuildHandlerTables();
        manager = static_cast<AudioManager*>(Object::Produce(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The manager is reset and put in the context before AfterLoad, and its kit system is
        // asked for only after that.
        manager->Reset();
        SetManagerInContext(kAudioManager, manager);
        manager->AfterLoad(kAfterLoadFromFile);
        FMOD::Test_StopOutput(manager->GetFMODSystem());
        wavPath = std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") + "/audio-benchmark.wav";
        std::vector<uint8_t> wav = Encode(Tone(kRate, 440.0), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        // Encode deletes its own file, so the bytes are written out again at a path that both
        // channel benchmarks can open.
        FILE* file = std::fopen(wavPath.c_str(), "wb");
        std::fwrite(wav.data(), 1, wav.size(), file);
        std::fclose(file);
    }
    AudioManager* manager;
    std::string wavPath;
};

// Built on the first call, which both users make before their timed loop, so the runtime starts
// once and its cost is not measured.
AudioManagerFixture& Audio()
{
    static AudioManagerFixture fixture;
    return fixture;
}

void BM_SoundManagerHandleChannelStop(benchmark::State& state)
{
    SoundManager* sounds = Audio().manager->GetSoundManager();
    StreamedResource resource;
    resource.m_Source = Audio().wavPath;
    constexpr FMOD_MODE kMode = FMOD_LOOP_OFF | FMOD_2D | FMOD_SOFTWARE | FMOD_CREATESAMPLE;
    // Held for the whole run so that the shareable sound has an owner between cycles. Without it,
    // the handle dropped at the end of a cycle could be the last one.
    SoundHandle keep = sounds->GetHandle(resource, 0, kMode, SoundHandle::Instance::kInstanceShareable, nullptr, false);
    for (auto _ : state)
    {
        for (int cycle = 0; cycle < kChannelCycles; ++cycle)
        {
            SoundHandle handle = sounds->GetHandle(resource, 0, kMode, SoundHandle::Instance::kInstanceShareable, nullptr, false);
            SoundChannel channel = handle.CreateChannel(true);
            if (!channel.IsValid())
            {
                state.SkipWithError("no channel");
                break;
            }
            channel->Stop();
        }
    }
    state.SetItemsProcessed(state.iterations() * kChannelCycles);
}
BENCHMARK(BM_SoundManagerHandleChannelStop)->Unit(benchmark::kMillisecond);

void BM_KitPlayAndStop(benchmark::State& state)
{
    // Uses the manager's own system, so both channel benchmarks run against the same kit settings.
    FMOD::System* system = Audio().manager->GetFMODSystem();
    FMOD::Sound* sound = nullptr;
    if (system->createSound(Audio().wavPath.c_str(), FMOD_2D | FMOD_CREATESAMPLE, nullptr, &sound) != FMOD_OK)
    {
        state.SkipWithError("no sound");
        return;
    }
    for (auto _ : state)
    {
        for (int cycle = 0; cycle < kChannelCycles; ++cycle)
        {
            FMOD::Channel* channel = nullptr;
            if (system->playSound(FMOD_CHANNEL_FREE, sound, true, &channel) != FMOD_OK)
            {
                state.SkipWithError("no channel");
                break;
            }
            // The calls the sound manager's channel makes: attach, apply its volume, pitch and
            // pause, stop, and the end callback's detach.
            float frequency = 0.0f;
            void* userData = nullptr;
            // Any non-null pointer will do for the attach. This one points at a local, so it is
            // cleared again below before the local goes out of scope.
            channel->setUserData(&frequency);
            channel->setCallback(nullptr);
            channel->getFrequency(&frequency);
            channel->setVolume(1.0f);
            channel->setFrequency(frequency);
            channel->setPaused(true);
            channel->stop();
            channel->getUserData(&userData);
            channel->setUserData(nullptr);
        }
    }
    state.SetItemsProcessed(state.iterations() * kChannelCycles);
    sound->release();
}
BENCHMARK(BM_KitPlayAndStop)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
