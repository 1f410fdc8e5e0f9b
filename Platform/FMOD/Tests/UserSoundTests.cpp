/*
 * Feeds the kit a generated sine through user callbacks and checks what it renders, which reads
 * and jumps it asks for, and which descriptions it refuses. The callbacks are plain functions, so
 * they reach the running test's SineFeed through a global pointer that the fixture sets and
 * clears. UserInfo builds a valid description, and each test changes only the part it is about.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/FMOD/Tests/KitTestSupport.h"

namespace
{
// A generator of a 440 Hz sine at 44.1 kHz, told of every jump.
struct SineFeed
{
    // Carries on from one read to the next, so the sine has no break where two reads meet.
    int64_t nextFrame = 0;
    std::vector<unsigned int> positions;
    std::vector<unsigned int> readSizes;
};
SineFeed* gFeed = nullptr;

FMOD_RESULT ReadSine(FMOD_SOUND*, void* data, unsigned int bytes)
{
    gFeed->readSizes.push_back(bytes);
    auto* out = static_cast<float*>(data);
    // The sound is mono float, so a frame is 4 bytes: a read of 4096 bytes fills 1024 frames and
    // moves nextFrame on by 1024.
    for (unsigned int i = 0; i < bytes / sizeof(float); ++i)
        out[i] = 0.5f * float(std::sin(2.0 * M_PI * 440.0 * double(gFeed->nextFrame++) / 44100.0));
    return FMOD_OK;
}

FMOD_RESULT SetSinePosition(FMOD_SOUND*, int, unsigned int position, FMOD_TIMEUNIT unit)
{
    EXPECT_EQ(unit, FMOD_TIMEUNIT_PCM);
    gFeed->positions.push_back(position);
    gFeed->nextFrame = position;
    return FMOD_OK;
}

FMOD_CREATESOUNDEXINFO UserInfo(unsigned long long frames)
{
    FMOD_CREATESOUNDEXINFO info;
    std::memset(&info, 0, sizeof(info));
    info.cbsize = sizeof(info);
    info.format = FMOD_SOUND_FORMAT_PCMFLOAT;
    info.defaultfrequency = 44100;
    info.numchannels = 1;
    // The length is in bytes, not frames: 3000 frames give 12000.
    info.length = frames * sizeof(float);
    info.pcmreadcallback = &ReadSine;
    info.pcmsetposcallback = &SetSinePosition;
    return info;
}

class UserSoundTest : public testing::Test
{
protected:
    UserSoundTest() { gFeed = &m_Feed; }
    ~UserSoundTest() override { gFeed = nullptr; }
    SineFeed m_Feed;
    KitTest::PumpedSystem m_System;
};

TEST_F(UserSoundTest, StreamAndSampleAreHeardAsTheCallbackWritesThem)
{
    for (FMOD_MODE kind : {FMOD_CREATESTREAM, FMOD_CREATESAMPLE})
    {
        // Starts the second kind with an empty record. Reads left over from the stream would
        // otherwise satisfy the check that a sample reads at creation.
        m_Feed = SineFeed();
        FMOD_CREATESOUNDEXINFO info = UserInfo(44100);
        FMOD::Sound* sound = nullptr;
        ASSERT_EQ(m_System->createSound(nullptr, FMOD_OPENUSER | kind | FMOD_SOFTWARE | FMOD_LOOP_NORMAL, &info, &sound), FMOD_OK);
        EXPECT_EQ(m_Feed.readSizes.empty(), kind == FMOD_CREATESTREAM) << "a sample reads at creation, a stream when played";
        unsigned int length = 0;
        sound->getLength(&length, FMOD_TIMEUNIT_PCM);
        EXPECT_EQ(length, 44100u);
        FMOD::Channel* channel = nullptr;
        ASSERT_EQ(m_System->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_OK);
        std::vector<float> capture = m_System.Render(8192);
        EXPECT_NEAR(KitTest::MeasuredFrequency(capture, 2, 0, 44100, 1024, 6144), 440.0, 5.0) << kind;
        // The RMS of a sine is its peak over the square root of 2, here about 0.354.
        EXPECT_NEAR(KitTest::Rms(capture, 2, 0, 1024, 6144), 0.5 / std::sqrt(2.0), 0.01) << kind;
        channel->stop();
        sound->release();
    }
}

TEST_F(UserSoundTest, LoopingStreamAsksForItsStartAgain)
{
    // 3000 frames are fewer than the 8192 rendered, so the stream has to wrap at least twice and
    // must ask for position 0.
    FMOD_CREATESOUNDEXINFO info = UserInfo(3000);
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(m_System->createSound(nullptr, FMOD_OPENUSER | FMOD_CREATESTREAM | FMOD_LOOP_NORMAL, &info, &sound), FMOD_OK);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(m_System->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_OK);
    m_System.Render(8192);
    ASSERT_FALSE(m_Feed.positions.empty());
    EXPECT_EQ(m_Feed.positions.front(), 0u);
    for (unsigned int bytes : m_Feed.readSizes)
        EXPECT_LE(bytes, 3000u * sizeof(float));
    channel->stop();
    sound->release();
}

TEST_F(UserSoundTest, UserSoundWithoutUsableFormatIsRefused)
{
    struct Case
    {
        const char* what;
        void (*damage)(FMOD_CREATESOUNDEXINFO&);
    };
    // Each case spoils one field of a fresh, valid description, so a refusal can be traced to that
    // field. A length of 3 is less than one 4-byte frame.
    const Case cases[] = {
        {"no read callback", [](FMOD_CREATESOUNDEXINFO& i) { i.pcmreadcallback = nullptr; }},
        {"no channels", [](FMOD_CREATESOUNDEXINFO& i) { i.numchannels = 0; }},
        {"length under a frame", [](FMOD_CREATESOUNDEXINFO& i) { i.length = 3; }},
        {"unknown format", [](FMOD_CREATESOUNDEXINFO& i) { i.format = 9; }},
        {"rate 0", [](FMOD_CREATESOUNDEXINFO& i) { i.defaultfrequency = 0; }},
    };
    for (const Case& c : cases)
    {
        FMOD_CREATESOUNDEXINFO info = UserInfo(1000);
        c.damage(info);
        FMOD::Sound* sound = nullptr;
        EXPECT_NE(m_System->createSound(nullptr, FMOD_OPENUSER | FMOD_CREATESTREAM, &info, &sound), FMOD_OK) << c.what;
        EXPECT_EQ(sound, nullptr) << c.what;
    }
    // A missing description has a fixed error code, while the cases above accept any failure.
    FMOD::Sound* sound = nullptr;
    EXPECT_EQ(m_System->createSound(nullptr, FMOD_OPENUSER | FMOD_CREATESTREAM, nullptr, &sound), FMOD_ERR_INVALID_PARAM);
}
}  // namespace
