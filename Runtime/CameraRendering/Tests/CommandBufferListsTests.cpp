/*
 * Checks how command buffers are held and replayed by event index: adding and clearing change the
 * reference count, copying makes separate buffers, and replay accepts events that have none. The
 * lists are released with Destroy after use.
 */
#include <gtest/gtest.h>

#include "Runtime/CameraRendering/CommandBufferLists.h"
#include "Runtime/ShaderProperties/PassGlobals.h"

TEST(CommandBufferLists, CopiesHoldTheirOwnBuffersAndClearingReleasesThem)
{
    CommandBufferLists* lists = CommandBufferLists::Create(23, kMemRenderer);
    ASSERT_EQ(lists->GetListCount(), 23);
    auto* buffer = NewLabeled<RenderingCommandBuffer>(kMemRenderer, kMemRenderer);
    buffer->SetName("Blur");
    lists->Add(14, *buffer);
    // One reference belongs to the test and one to the list. ClearAll below drops the list's,
    // leaving 1 for the test to release.
    EXPECT_EQ(buffer->GetRefCount(), 2);

    CommandBufferLists* copy = CommandBufferLists::Copy(*lists, kMemRenderer);
    ASSERT_EQ(copy->GetList(14).size(), 1u);
    EXPECT_NE(copy->GetList(14)[0], buffer);
    EXPECT_EQ(copy->GetList(14)[0]->GetName(), "Blur");
    EXPECT_TRUE(copy->GetList(0).empty());

    PassGlobals passGlobals;
    ExecuteCommandBuffers(*lists, 14, passGlobals);
    // Event 3 is valid but empty, and 99 lies beyond the 23 lists; both must do nothing.
    ExecuteCommandBuffers(*lists, 3, passGlobals);
    ExecuteCommandBuffers(*lists, 99, passGlobals);
    ReleaseCommandBufferTemporaries(*lists);
    EXPECT_EQ(buffer->GetTemporaryTextureCount(), 0u);

    lists->ClearAll();
    EXPECT_TRUE(lists->GetList(14).empty());
    EXPECT_EQ(buffer->GetRefCount(), 1);
    buffer->ReleaseReference();
    copy->ClearAll();
    CommandBufferLists::Destroy(copy);
    CommandBufferLists::Destroy(lists);
}

TEST(CommandBufferLists, EmptyListsDoNothing)
{
    CommandBufferLists* lists = CommandBufferLists::Create(4, kMemRenderer);
    PassGlobals passGlobals;
    // With four lists the valid events are 0 to 3, so -1 and 4 probe just outside each end.
    for (int event = -1; event <= 4; ++event)
        ExecuteCommandBuffers(*lists, event, passGlobals);
    ReleaseCommandBufferTemporaries(*lists);
    lists->Clear(-1);
    lists->Clear(4);
    CommandBufferLists::Destroy(lists);
}
