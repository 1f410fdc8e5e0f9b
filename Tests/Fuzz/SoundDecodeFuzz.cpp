// Links: FMOD
// Arbitrary bytes opened by the sound kit the way the engine opens sounds: each creation mode,
// as a file of its own kind, as a sample bank and as raw PCM; every sound that opens is asked
// for its subsounds and length and played for a few mixed blocks (its subsounds too). The input
// is the file's bytes.
#include <cstdint>
#include <cstring>

#include "Platform/FMOD/FMOD.h"
#include "Platform/FMOD/FMODTesting.h"

namespace
{
FMOD::System* gSystem = nullptr;
constexpr int kMostSubsoundsPlayed = 3;
constexpr int kBlocksMixed = 2;

void Play(FMOD::Sound* sound)
{
    unsigned int length = 0;
    sound->getLength(&length, FMOD_TIMEUNIT_PCM);
    sound->getLength(&length, FMOD_TIMEUNIT_MS);
    FMOD::Channel* channel = nullptr;
    if (gSystem->playSound(FMOD_CHANNEL_FREE, sound, false, &channel) != FMOD_OK)
        return;
    channel->setFrequency(61000.0f);
    FMOD::Test_MixBlocks(gSystem, kBlocksMixed);
    channel->setPosition(1, FMOD_TIMEUNIT_PCM);
    FMOD::Test_MixBlocks(gSystem, 1);
    channel->stop();
}

void OpenAndUse(const uint8_t* data, size_t size, FMOD_MODE mode, FMOD_SOUND_TYPE suggested)
{
    FMOD_CREATESOUNDEXINFO info;
    std::memset(&info, 0, sizeof(info));
    info.cbsize = sizeof(info);
    info.length = size;
    info.suggestedsoundtype = suggested;
    if ((mode & FMOD_OPENRAW) != 0)
    {
        info.numchannels = size > 0 ? 1 + data[0] % 8 : 1;
        info.defaultfrequency = 8000 + (size > 1 ? data[1] : 0) * 100;
        info.format = size > 2 ? FMOD_SOUND_FORMAT_PCM8 + data[2] % 5 : FMOD_SOUND_FORMAT_PCM16;
    }
    FMOD::Sound* sound = nullptr;
    if (gSystem->createSound(reinterpret_cast<const char*>(data), mode | FMOD_OPENMEMORY, &info, &sound) != FMOD_OK)
        return;
    int subsounds = 0;
    sound->getNumSubSounds(&subsounds);
    for (int i = 0; i < subsounds && i < kMostSubsoundsPlayed; ++i)
    {
        FMOD::Sound* subsound = nullptr;
        if (sound->getSubSound(i, &subsound) == FMOD_OK)
            Play(subsound);
    }
    if (subsounds == 0)
        Play(sound);
    sound->release();
}
}  // namespace

// The Vorbis library behind the sound-file library leaks its stream info when a damaged Ogg
// stream fails to open; that is outside this code, so the leak checker is told to pass it over.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:vorbis_info_init\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FMOD::System_Create(&gSystem);
    gSystem->setOutput(FMOD_OUTPUTTYPE_NOSOUND);
    gSystem->init(16, 0, nullptr);
    FMOD::Test_StopOutput(gSystem);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const FMOD_MODE kCreation[] = {FMOD_CREATESAMPLE, FMOD_CREATECOMPRESSEDSAMPLE, FMOD_CREATESTREAM};
    for (FMOD_MODE creation : kCreation)
    {
        OpenAndUse(data, size, FMOD_LOOP_NORMAL | FMOD_3D | creation, FMOD_SOUND_TYPE_UNKNOWN);
        OpenAndUse(data, size, FMOD_LOOP_OFF | FMOD_2D | creation, FMOD_SOUND_TYPE_FSB);
    }
    OpenAndUse(data, size, FMOD_2D | FMOD_CREATESAMPLE | FMOD_OPENRAW, FMOD_SOUND_TYPE_RAW);
    OpenAndUse(data, size, FMOD_2D | FMOD_CREATECOMPRESSEDSAMPLE | FMOD_OPENRAW, FMOD_SOUND_TYPE_RAW);
    return 0;
}
