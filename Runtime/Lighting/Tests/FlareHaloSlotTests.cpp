/*
 * Checks how the halo and flare managers hand out, update and free their entries. Halos sit in a
 * list that closes up on deletion and are found by handle, while a flare's handle is its slot,
 * which stays in place and is reused. Each camera keeps one brightness per flare slot, so those
 * arrays have to keep pace with the slots. The halo manager's registration is observed through
 * hooks that must be set before it is created.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Lighting/FlareManager.h"
#include "Runtime/Lighting/HaloManager.h"

namespace
{
std::vector<int32_t> HandlesOf(const HaloManager& manager)
{
    std::vector<int32_t> handles;
    for (const Halo& halo : manager.GetHalos())
        handles.push_back(halo.handle);
    return handles;
}

TEST(HaloManager, HandlesCountOnFromTheLastHalo)
{
    HaloManager manager;
    EXPECT_EQ(1, manager.AddHalo());
    EXPECT_EQ(2, manager.AddHalo());
    EXPECT_EQ(3, manager.AddHalo());
    manager.DeleteHalo(2);
    EXPECT_EQ((std::vector<int32_t>{1, 3}), HandlesOf(manager));
    // The next handle is the last halo's plus one, so the gap at 2 is not filled: after 1, 3 comes
    // 4.
    EXPECT_EQ(4, manager.AddHalo());
    manager.DeleteHalo(4);
    EXPECT_EQ(4, manager.AddHalo()) << "deleting the last and adding again reuses its number";
    manager.DeleteHalo(99);
    EXPECT_EQ((std::vector<int32_t>{1, 3, 4}), HandlesOf(manager));
}

TEST(HaloManager, UpdatesReachTheHaloOfTheHandleOnly)
{
    HaloManager manager;
    manager.AddHalo();
    const int32_t second = manager.AddHalo();
    // A copy, so the final check compares the first halo with its state before the updates.
    const Halo untouched = manager.GetHalos()[0];
    EXPECT_EQ(ColorRGBA32(0, 0, 0, 255), untouched.color);
    EXPECT_EQ(1.0f, untouched.size);
    EXPECT_EQ(1, untouched.layers);
    manager.UpdateHalo(second, Vector3f(1.0f, 2.0f, 3.0f), ColorRGBA32(10, 20, 30, 40), 8, nullptr, 2.5f);
    // No halo has handle 77, so this call changes nothing.
    manager.UpdateHalo(77, Vector3f(9.0f, 9.0f, 9.0f), ColorRGBA32(), 0, nullptr, 0.0f);
    const Halo& updated = manager.GetHalos()[1];
    EXPECT_EQ(Vector3f(1.0f, 2.0f, 3.0f), updated.position);
    EXPECT_EQ(ColorRGBA32(10, 20, 30, 40), updated.color);
    EXPECT_EQ(8, updated.layers);
    EXPECT_EQ(2.5f, updated.size);
    EXPECT_EQ(untouched.position, manager.GetHalos()[0].position);
}

// Logs the hook calls in order; a removal is entered with queue -1.
std::vector<std::pair<void*, int>> gRegistered;

TEST(HaloManager, TheProcessManagerJoinsTheRenderablesAtQueue3000)
{
    RenderableRegistrationHooks hooks;
    hooks.add = [](void* renderable, int queue) { gRegistered.emplace_back(renderable, queue); };
    hooks.remove = [](void* renderable) { gRegistered.emplace_back(renderable, -1); };
    SetHaloRenderableRegistrationHooks(hooks);
    EXPECT_EQ(nullptr, GetHaloManager());
    CreateHaloManager();
    ASSERT_NE(nullptr, GetHaloManager());
    // Kept for comparing addresses only, since the object is gone after the next line.
    void* manager = GetHaloManager();
    DestroyHaloManager();
    EXPECT_EQ(nullptr, GetHaloManager());
    ASSERT_EQ(2u, gRegistered.size());
    EXPECT_EQ(std::make_pair(manager, 3000), gRegistered[0]);
    EXPECT_EQ(std::make_pair(manager, -1), gRegistered[1]);
    // The hooks are global, so they are cleared for later tests.
    SetHaloRenderableRegistrationHooks(RenderableRegistrationHooks());
}

TEST(FlareManager, ADeletedSlotIsReusedWithBrightnessZeroForEveryCamera)
{
    FlareManager manager;
    // Gives two distinct, aligned addresses. No Camera is ever constructed there, so nothing may
    // read through the references.
    alignas(16) char cameraStorage[2][16] = {};
    Camera& first = reinterpret_cast<Camera&>(cameraStorage[0]);   // cameras are only keys here
    Camera& second = reinterpret_cast<Camera&>(cameraStorage[1]);
    EXPECT_EQ(0, manager.AddFlare());
    // Added while one flare exists, so its array has to grow with the next two. The second camera
    // arrives later and gets all three entries at once.
    manager.AddCamera(first);
    EXPECT_EQ(1, manager.AddFlare());
    EXPECT_EQ(2, manager.AddFlare());
    manager.AddCamera(second);
    ASSERT_EQ(3u, manager.FindCameraBrightness(first)->size());
    ASSERT_EQ(3u, manager.FindCameraBrightness(second)->size());

    const FlareEntry fresh = manager.GetFlares()[1];
    EXPECT_TRUE(fresh.used);
    EXPECT_EQ(-1, fresh.layers);
    EXPECT_EQ(-1, fresh.ignoreLayers);
    EXPECT_EQ(3.0f, fresh.fadeSpeed);

    manager.UpdateFlare(1, 42, Vector3f(0.0f, 1.0f, 0.0f), true, ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f), 1, 6, 0.5f, 2.0f);
    EXPECT_EQ(42, manager.GetFlares()[1].flare);
    EXPECT_EQ(6, manager.GetFlares()[1].ignoreLayers);
    // The slot is only marked unused. Closing the gap would change the handle of flare 2 and
    // misalign the cameras' brightness arrays.
    manager.DeleteFlare(1);
    EXPECT_FALSE(manager.GetFlares()[1].used);
    EXPECT_EQ(3u, manager.GetFlares().size()) << "the slot keeps its place";
    EXPECT_EQ(1, manager.AddFlare());
    // A new flare in an old slot starts dark for each camera and does not take over the brightness
    // of the deleted one.
    EXPECT_EQ(0.0f, (*manager.FindCameraBrightness(first))[1]);
    EXPECT_EQ(0.0f, (*manager.FindCameraBrightness(second))[1]);

    manager.UpdateFlare(17, 1, Vector3f(), false, ColorRGBA(), 0, 0, 0.0f, 0.0f);   // no such slot: nothing
    manager.DeleteFlare(-1);
    manager.RemoveCamera(first);
    EXPECT_EQ(nullptr, manager.FindCameraBrightness(first));
    EXPECT_NE(nullptr, manager.FindCameraBrightness(second));
}
}  // namespace
