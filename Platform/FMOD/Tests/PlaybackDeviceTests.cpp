/*
 * Runs the system against a real playback device of the audio library and checks that driver
 * identifiers depend on the name alone. The fixture selects SDL's dummy driver through the
 * environment, and the device then has to advance the mix clock by itself, with no pumping from
 * the test.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "Platform/FMOD/FMOD.h"
#include "Platform/FMOD/OutputDevice.h"

namespace
{
// The audio library's dummy driver offers one playback device without any sound hardware.
class PlaybackDevice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SDL reads the variable when its audio subsystem starts, so one already running has to be
        // shut down first for the choice to count.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(PlaybackDevice, DriversHaveStableGuidsAndTheDeviceRunsTheMix)
{
    FMOD::System* system = nullptr;
    ASSERT_EQ(FMOD::System_Create(&system), FMOD_OK);
    int drivers = 0;
    ASSERT_EQ(system->getNumDrivers(&drivers), FMOD_OK);
    ASSERT_EQ(drivers, 1);
    char name[64] = {};
    FMOD_GUID first{};
    FMOD_GUID again{};
    ASSERT_EQ(system->getDriverInfo(0, name, sizeof(name), &first), FMOD_OK);
    // Asks for the identifier alone, with no name buffer.
    system->getDriverInfo(0, nullptr, 0, &again);
    EXPECT_EQ(std::memcmp(&first, &again, sizeof(first)), 0);
    FMOD_GUID expected = FMOD::GuidFromName(name);
    EXPECT_EQ(std::memcmp(&first, &expected, sizeof(first)), 0);
    // With one driver, index 0 is the only valid one.
    EXPECT_EQ(system->getDriverInfo(1, name, sizeof(name), &again), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(system->setDriver(1), FMOD_ERR_INVALID_PARAM);

    ASSERT_EQ(system->init(8, 0, nullptr), FMOD_OK);
    unsigned int hi = 0;
    unsigned int lo = 0;
    // Polls for up to 200 × 10 ms, two seconds. The low word is enough to see a new clock move.
    for (int wait = 0; wait < 200 && lo == 0; ++wait)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        system->getDSPClock(&hi, &lo);
    }
    EXPECT_GT(lo, 0u) << "the device's callback mixes blocks";
    system->close();
    system->release();
}

TEST(OutputGuids, DifferentNamesGiveDifferentGuids)
{
    FMOD_GUID a = FMOD::GuidFromName("Speakers");
    FMOD_GUID b = FMOD::GuidFromName("Headphones");
    EXPECT_NE(std::memcmp(&a, &b, sizeof(a)), 0);
}
}  // namespace
