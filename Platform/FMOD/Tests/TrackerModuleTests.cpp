// Tracker modules, read through the module library: the committed fixture (written by
// Fixtures/make-square-module.py) is one looped square wave of 32 samples played at period 428
// on the first channel for 16 rows at speed 6 and tempo 125.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Platform/FMOD/FMODSound.h"
#include "Platform/FMOD/Tests/KitTestSupport.h"
#include "Platform/FMOD/TrackerModule.h"

namespace
{
constexpr int kModuleRate = 44100;
// 16 rows of 6 ticks of 2.5 / 125 s.
constexpr double kSongSeconds = 16 * 6 * 2.5 / 125.0;
// The square's 32 samples at the period's rate: 7093789.2 / (2 x 428) Hz.
constexpr double kSquareFrequency = 7093789.2 / (2.0 * 428.0) / 32.0;

std::vector<uint8_t> Fixture()
{
    return KitTest::ReadBytes(std::string(ORVEX_FMOD_TEST_FIXTURES) + "/square.mod");
}

TEST(TrackerModule, TheFixtureRendersOnceThroughAtItsPitch)
{
    std::vector<uint8_t> bytes = Fixture();
    ASSERT_FALSE(bytes.empty());
    std::vector<float> rendered;
    ASSERT_TRUE(FMOD::RenderTrackerModule(bytes.data(), bytes.size(), kModuleRate, kModuleRate * 60, rendered));
    EXPECT_NEAR(double(rendered.size() / 2) / kModuleRate, kSongSeconds, 0.05) << "the song ends where it would start over";
    // The first channel is panned to the left: the tone is there.
    EXPECT_GT(KitTest::Peak(rendered, 2, 0), 0.05);
    EXPECT_NEAR(KitTest::MeasuredFrequency(rendered, 2, 0, kModuleRate, 4410, 44100), kSquareFrequency, 2.0);

    // A cap cuts the rendering; a rate outside the library's range takes the nearest.
    ASSERT_TRUE(FMOD::RenderTrackerModule(bytes.data(), bytes.size(), kModuleRate, 1000, rendered));
    EXPECT_EQ(rendered.size(), 2000u);
    ASSERT_TRUE(FMOD::RenderTrackerModule(bytes.data(), bytes.size(), 192000, kModuleRate * 60, rendered));
    EXPECT_NEAR(double(rendered.size() / 2) / FMOD::kMaxTrackerRate, kSongSeconds, 0.05);
}

TEST(TrackerModule, DamagedModulesRenderNothing)
{
    std::vector<uint8_t> bytes = Fixture();
    ASSERT_GT(bytes.size(), 1084u);
    std::vector<float> rendered = {1.0f};
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> noTag = bytes;
    noTag[1080] = 'X';
    const Case cases[] = {
        {"nothing", {}},
        {"the header cut short", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 600)},
        {"no format tag", noTag},
        {"text", std::vector<uint8_t>(1200, 'a')},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(FMOD::RenderTrackerModule(c.bytes.data(), c.bytes.size(), kModuleRate, kModuleRate * 60, rendered))
            << c.what;
        EXPECT_TRUE(rendered.empty()) << c.what;
    }
}

TEST(TrackerModule, TheKitOpensAModuleInEveryCreationModeAndPlaysIt)
{
    std::vector<uint8_t> bytes = Fixture();
    KitTest::PumpedSystem system;
    for (FMOD_MODE creation : {FMOD_CREATESAMPLE, FMOD_CREATECOMPRESSEDSAMPLE, FMOD_CREATESTREAM})
    {
        FMOD::Sound* sound = KitTest::CreateFromMemory(system.Get(), bytes, FMOD_2D | FMOD_LOOP_OFF | creation);
        ASSERT_NE(sound, nullptr) << creation;
        FMOD_SOUND_TYPE type = FMOD_SOUND_TYPE_UNKNOWN;
        int channels = 0;
        sound->getFormat(&type, nullptr, &channels, nullptr);
        EXPECT_EQ(type, FMOD_SOUND_TYPE_MOD);
        EXPECT_EQ(channels, 2);
        unsigned int milliseconds = 0;
        sound->getLength(&milliseconds, FMOD_TIMEUNIT_MS);
        EXPECT_NEAR(milliseconds, kSongSeconds * 1000.0, 50.0) << creation;
        FMOD::Channel* channel = nullptr;
        ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_OK);
        std::vector<float> capture = system.Render(16384);
        EXPECT_NEAR(KitTest::MeasuredFrequency(capture, 2, 0, kModuleRate, 4096, 12288), kSquareFrequency, 3.0) << creation;
        channel->stop();
        sound->release();
    }
}
}  // namespace
