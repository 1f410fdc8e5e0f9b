/*
 * Runs the registration places with the 2D physics one filled and checks that each of the three
 * callback lists grows by one entry.
 */
#include <gtest/gtest.h>

#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/CoreServices/Modules/ModuleRegistrationPlaces.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DManager.h"

namespace
{
// The 2D physics module's place adds its callbacks, one to each list, when the places run.
TEST(PlayerModuleRegistration, TheTwoDimensionalPhysicsModuleFillsItsPlace)
{
    ModuleLifecycleCallbacks& lists = GetModuleLifecycleCallbacks();
    // The lists are shared by the whole process and may already hold entries, so growth is
    // measured from these counts, which also index the new entries.
    const uint32_t initializeBefore = lists.initialize.count;
    const uint32_t secondaryBefore = lists.secondary.count;
    const uint32_t cleanupBefore = lists.cleanup.count;
    SetModuleRegistrationPlace(kPhysics2DModulePlace, &RegisterPhysics2DModuleCallbacks);
    RegisterModules();
    ASSERT_EQ(lists.initialize.count, initializeBefore + 1);
    ASSERT_EQ(lists.secondary.count, secondaryBefore + 1);
    ASSERT_EQ(lists.cleanup.count, cleanupBefore + 1);
    EXPECT_EQ(lists.initialize.items[initializeBefore], &CreatePhysics2DModule);
    EXPECT_EQ(lists.cleanup.items[cleanupBefore], &DestroyPhysics2DModule);
    EXPECT_NE(lists.secondary.items[secondaryBefore], nullptr);
    // The entries and the place are taken back so that later tests find the lists as they were.
    // The secondary callback is unregistered through its list slot, since the test has no name for
    // it.
    lists.initialize.Unregister(&CreatePhysics2DModule);
    lists.cleanup.Unregister(&DestroyPhysics2DModule);
    lists.secondary.Unregister(lists.secondary.items[secondaryBefore]);
    SetModuleRegistrationPlace(kPhysics2DModulePlace, nullptr);
}
}  // namespace
