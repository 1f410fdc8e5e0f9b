/*
 * Checks the order in which modules enter the engine's lifecycle lists, and that removing the
 * canvas hooks empties their player loop entries. The first test sets three registration places,
 * runs RegisterModules and inspects the slots each list gained. Both tests work on the live
 * tables, so the first writes back a saved copy and the second installs the hooks again.
 */
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/CoreServices/Modules/ModuleRegistrationPlaces.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasClasses.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/TextCanvasGUI/Text/TextRenderingModule.h"

namespace
{
// Acts as the last place's registration function and also as the entry it adds to each list. The
// test only compares its address.
void RegisterLastPlaceMarker()
{
    ModuleLifecycleCallbacks& lists = GetModuleLifecycleCallbacks();
    lists.initialize.Register(&RegisterLastPlaceMarker);
    lists.secondary.Register(&RegisterLastPlaceMarker);
    lists.cleanup.Register(&RegisterLastPlaceMarker);
}

int PositionIn(const CallbackArray<void()>& list, void (*function)(), uint32_t from)
{
    // Starting at `from` leaves out entries that were there before the test. An absent function
    // gives -1, which matches no expected position.
    for (uint32_t i = from; i < list.count; ++i)
        if (list.items[i] == function)
            return int(i);
    return -1;
}
}  // namespace

TEST(CanvasModule, TheUIPlaceRegistersBetweenTheTextAndTheLastModules)
{
    ModuleLifecycleCallbacks& lists = GetModuleLifecycleCallbacks();
    const ModuleLifecycleCallbacks saved = lists;
    SetModuleRegistrationPlace(kTextRenderingModulePlace, &RegisterTextRenderingModule);
    SetModuleRegistrationPlace(kUIModulePlace, &RegisterUIModule);
    SetModuleRegistrationPlace(kIMGUIModulePlace, &RegisterLastPlaceMarker);
    // The lengths before registration. Positions are checked relative to them, as other modules
    // may already be in the lists.
    const uint32_t initializeFrom = lists.initialize.count;
    const uint32_t secondaryFrom = lists.secondary.count;
    const uint32_t cleanupFrom = lists.cleanup.count;
    RegisterModules();
    // The places are emptied before the first assertion, which could end the test early, so a
    // later RegisterModules doesn't run these functions.
    for (int place : {int(kTextRenderingModulePlace), int(kUIModulePlace), int(kIMGUIModulePlace)})
        SetModuleRegistrationPlace(ModuleRegistrationPlace(place), nullptr);

    struct Case
    {
        const CallbackArray<void()>& list;
        uint32_t from;
        void (*text)();
    };
    for (const Case& c : {Case{lists.initialize, initializeFrom, &CreateTextRenderingModule},
                          Case{lists.cleanup, cleanupFrom, &DestroyTextRenderingModule},
                          Case{lists.secondary, secondaryFrom, nullptr}})
    {
        // Each list gains text (place 8), one UI entry (place 9) and then the last place's marker.
        ASSERT_EQ(c.list.count, c.from + 3);
        // With c.from = 5, text must be at 5, the UI entry at 6 and the marker at 7, for a count
        // of 8. The secondary case names no text function, so its first slot isn't compared.
        if (c.text != nullptr)
            EXPECT_EQ(PositionIn(c.list, c.text, c.from), int(c.from));
        EXPECT_EQ(PositionIn(c.list, &RegisterLastPlaceMarker, c.from), int(c.from) + 2);
        // The UI entry is recognised by elimination: it is neither null nor the marker.
        EXPECT_NE(c.list.items[c.from + 1], nullptr);
        EXPECT_NE(c.list.items[c.from + 1], &RegisterLastPlaceMarker);
    }
    lists = saved;
}

TEST(CanvasModule, RemovingTheHooksClearsEveryPlayerLoopEntry)
{
    const PlayerLoopHooks saved = GetPlayerLoopHooks();
    // The hooks and the manager must exist beforehand, or finding null after the removal would
    // prove nothing.
    ASSERT_NE(GetPlayerLoopHooks().CanvasWillRender, nullptr);
    ASSERT_NE(UI::GetCanvasManagerPtr(), nullptr);
    UI::RemoveCanvasHooks();
    const PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    EXPECT_EQ(hooks.CanvasEarlyUpdate, nullptr);
    EXPECT_EQ(hooks.CanvasLateUpdate, nullptr);
    EXPECT_EQ(hooks.CanvasWillRender, nullptr);
    EXPECT_EQ(hooks.CanvasBeforeRender, nullptr);
    EXPECT_EQ(hooks.CanvasAfterJobs, nullptr);
    EXPECT_EQ(hooks.DisplayCanvasRender, nullptr);
    // Puts the hooks back for the tests that follow, and the last check confirms that the same
    // function returns.
    UI::InstallCanvasHooks();
    EXPECT_EQ(GetPlayerLoopHooks().CanvasWillRender, saved.CanvasWillRender);
}
