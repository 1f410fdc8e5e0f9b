#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/Lighting/GI/Realtime/GIDebugTextures.h"
#include "Runtime/Lighting/GI/Realtime/GIDebugVisualiser.h"
#include "Runtime/Lighting/GI/Realtime/Tests/GISolveScene.h"

namespace
{
class GIDebugVisualiserTest : public GISolveScene
{
};
}  // namespace

TEST_F(GIDebugVisualiserTest, StartsWithNothingSelectedAndDrawsNothing)
{
    GIDebugVisualiser visualiser;
    EXPECT_EQ(visualiser.GetSelectedRenderer(), 0);
    EXPECT_EQ(visualiser.GetTextureType(), kGIDebugIrradiance);
    EXPECT_EQ(visualiser.GetCycleInterval(), 2.0f);
    EXPECT_FALSE(visualiser.GetAutoCycle());
    visualiser.Update();
    EXPECT_EQ(visualiser.GetTexture(), nullptr);

    const bool existed = GetGIDebugVisualiser() != nullptr;
    InitializeGIDebugVisualiser();
    GIDebugVisualiser* made = GetGIDebugVisualiser();
    ASSERT_NE(made, nullptr);
    InitializeGIDebugVisualiser();
    EXPECT_EQ(GetGIDebugVisualiser(), made);
    if (!existed)
    {
        CleanupGIDebugVisualiser();
        EXPECT_EQ(GetGIDebugVisualiser(), nullptr);
    }
}

// Forwards and backwards over the mapping's renderers, wrapping, past one that is gone.
TEST_F(GIDebugVisualiserTest, CyclingStepsThroughTheLiveRenderersAndWraps)
{
    Object* first = AddMappedRenderer(0, kInstance);
    Object* gone = AddMappedRenderer(0, kInstance);
    Object* third = AddMappedRenderer(0, kInstance);
    m_GameObjects.erase(std::find(m_GameObjects.begin(), m_GameObjects.end(), gone));
    DestroyObjectImmediate(gone, true);
    GIDebugVisualiser visualiser;
    visualiser.Cycle(1);
    EXPECT_EQ(visualiser.GetSelectedRenderer(), first->GetInstanceID());
    visualiser.Cycle(1);
    EXPECT_EQ(visualiser.GetSelectedRenderer(), third->GetInstanceID());
    visualiser.Cycle(1);
    EXPECT_EQ(visualiser.GetSelectedRenderer(), first->GetInstanceID());
    visualiser.Cycle(-1);
    EXPECT_EQ(visualiser.GetSelectedRenderer(), third->GetInstanceID());
}

// The shown texture stays while its hash does; output uploaded since makes a new one and the
// old one goes.
TEST_F(GIDebugVisualiserTest, TheTextureIsKeptUntilItsHashChanges)
{
    WriteSolveSystem({{{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0, 0}}, {0.0f});
    Object* renderer = AddMappedRenderer(0, kInstance);
    InitializeRealtimeGI();
    EnlightenRuntimeManager& manager = *GetEnlightenRuntimeManager();
    manager.SyncSystems(m_Folder.Path().c_str());
    {
        GIDebugVisualiser visualiser;
        visualiser.SetSelectedRenderer(renderer->GetInstanceID());
        visualiser.SetTextureType(kGIDebugInputLighting);
        visualiser.Update();
        ASSERT_NE(visualiser.GetTexture(), nullptr);
        const int32_t shown = visualiser.GetTexture()->GetInstanceID();
        visualiser.Update();
        EXPECT_EQ(visualiser.GetTexture()->GetInstanceID(), shown);

        const int32_t uploads = manager.GetOutputUpdateCount();
        manager.Update();
        manager.GetUpdateManager()->FlushAndWait();
        ASSERT_GT(manager.GetOutputUpdateCount(), uploads);
        visualiser.Update();
        ASSERT_NE(visualiser.GetTexture(), nullptr);
        EXPECT_NE(visualiser.GetTexture()->GetInstanceID(), shown);
        EXPECT_EQ(PPtr<Texture2D>(shown).Dereference(), nullptr);
    }
    CleanupRealtimeGI();
}
