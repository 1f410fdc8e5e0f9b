#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "Runtime/TexturesImages/Tests/TextureTestSupport.h"

namespace
{
TEST_F(TextureTest, TheMapKeepsTheFirstOwnerOfAnIDUntilItIsRemoved)
{
    TestTexture* first = NewTexture();
    TestTexture* second = NewTexture();
    ASSERT_NE(first->GetTextureID(), 0);
    ASSERT_NE(first->GetTextureID(), second->GetTextureID());
    EXPECT_EQ(TextureIdMap::Find(first->GetTextureID()), nullptr);  // no device storage yet

    TextureIdMap::Register(first->GetTextureID(), first);
    TextureIdMap::Register(first->GetTextureID(), second);
    EXPECT_EQ(TextureIdMap::Find(first->GetTextureID()), first);
    EXPECT_TRUE(TextureIdMap::Unregister(first->GetTextureID()));
    EXPECT_FALSE(TextureIdMap::Unregister(first->GetTextureID()));
    EXPECT_EQ(TextureIdMap::Find(first->GetTextureID()), nullptr);
    EXPECT_EQ(TextureIdMap::Find(0), nullptr);
}

TEST_F(TextureTest, ATextureLeavesTheMapAndGivesUpItsIDWhenDestroyed)
{
    TestTexture* texture = NewTexture();
    const TextureID id = texture->GetTextureID();
    TextureIdMap::Register(id, texture);
    textures.clear();
    DeleteObject(texture);
    EXPECT_EQ(TextureIdMap::Find(id), nullptr);
}

// The render thread looks textures up while the main thread makes and destroys them. The
// reader only compares the pointers it finds, never follows them: the map is what is guarded.
// Every tenth round the writer waits for a whole sweep of the reader's to begin and end while
// that round's textures are registered, so the reader finds some on any scheduler.
TEST_F(TextureTest, LookupsFromAnotherThreadSeeOnlyRegisteredTexturesWhileTheyComeAndGo)
{
    constexpr int kRounds = 300;
    constexpr int kTexturesPerRound = 8;
    std::vector<Texture*> made;
    std::mutex madeLock;
    std::atomic<TextureID> highestID{0};
    std::atomic<bool> done{false};
    std::atomic<int> strangers{0};
    std::atomic<int> found{0};
    std::atomic<int> sweeps{0};

    std::thread reader([&] {
        for (; !done.load(); sweeps.fetch_add(1))
        {
            const TextureID highest = highestID.load();
            for (TextureID id = 1; id <= highest; ++id)
                if (Texture* texture = TextureIdMap::Find(id))
                {
                    std::lock_guard lock(madeLock);
                    if (std::find(made.begin(), made.end(), texture) == made.end())
                        ++strangers;
                    ++found;
                }
        }
    });
    for (int round = 0; round < kRounds; ++round)
    {
        std::vector<TestTexture*> batch;
        for (int i = 0; i < kTexturesPerRound; ++i)
        {
            TestTexture* texture = NewTexture();
            {
                std::lock_guard lock(madeLock);
                made.push_back(texture);
            }
            TextureIdMap::Register(texture->GetTextureID(), texture);
            highestID.store(std::max(highestID.load(), texture->GetTextureID()));
            batch.push_back(texture);
        }
        if (round % 10 == 0)
        {
            const int seen = sweeps.load();
            while (sweeps.load() < seen + 2)
                std::this_thread::yield();
        }
        // Destroying unregisters; the pointers stay listed so that a reused address is no stranger.
        for (size_t i = 0; i < batch.size(); i += 2)
        {
            textures.erase(std::find(textures.begin(), textures.end(), batch[i]));
            DeleteObject(batch[i]);
        }
    }
    done.store(true);
    reader.join();
    EXPECT_EQ(strangers.load(), 0);
    EXPECT_GT(found.load(), 0);
}
}  // namespace
