#include <algorithm>
#include <set>
#include <vector>

#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"

using XelcorLivenessTest = XelcorTest;

namespace
{
struct LivenessReports
{
    std::vector<int32_t> ids;  // ids only: references must not outlive the walk in native memory
    std::vector<int32_t> batchSizes;
    int worldStops = 0;
    int worldStarts = 0;
};

LivenessReports* gLivenessReports = nullptr;

void CollectLivenessBatch(XelcorObject** objects, int32_t count, void* userData)
{
    auto* reports = static_cast<LivenessReports*>(userData);
    reports->batchSizes.push_back(count);
    for (int32_t i = 0; i < count; ++i)
        reports->ids.push_back(reinterpret_cast<XelcorFixture::Asset*>(objects[i])->id);
}

void LivenessWorldStopped() { ++gLivenessReports->worldStops; }
void LivenessWorldStarted() { ++gLivenessReports->worldStarts; }

XelcorFixture::Asset* NewAsset(int32_t id)
{
    auto* asset = xelcor::New<XelcorFixture::Asset>();
    asset->id = id;
    return asset;
}

std::multiset<int32_t> Sorted(const std::vector<int32_t>& ids)
{
    return std::multiset<int32_t>(ids.begin(), ids.end());
}
}

TEST_F(XelcorLivenessTest, ReportsExactlyTheFilterClassObjectsReachableFromARoot)
{
    using namespace XelcorFixture;
    auto* root = xelcor::New<Holder>();
    root->single = NewAsset(1);
    root->items = System::SZArray<System::Object*>::New(4);
    root->items->Set(0, NewAsset(2));
    root->items->Set(1, root->single);  // reached twice, reported once
    auto* special = xelcor::New<SpecialAsset>();
    special->id = 3;
    root->items->Set(2, special);
    root->items->Set(3, xelcor::New<Recorder>());  // not of the filter class
    root->slots = System::SZArray<AssetSlot>::New(2);
    root->slots->At(1).asset = NewAsset(4);
    root->inlineSlot.asset = NewAsset(5);
    root->next = xelcor::New<Holder>();
    root->next->single = NewAsset(6);
    root->next->next = root;  // a cycle
    Asset* unreachable = NewAsset(100);

    LivenessReports reports;
    gLivenessReports = &reports;
    void* state = xelcor_api_liveness_calculation_begin(FixtureClass("Asset"), 2, &CollectLivenessBatch, &reports,
                                                        &LivenessWorldStopped, &LivenessWorldStarted);
    EXPECT_EQ(reports.worldStops, 1);
    xelcor_api_liveness_calculation_from_root(root, state);
    xelcor_api_liveness_calculation_end(state);
    EXPECT_EQ(reports.worldStarts, 1);

    EXPECT_EQ(Sorted(reports.ids), (std::multiset<int32_t>{1, 2, 3, 4, 5, 6}));
    for (int32_t size : reports.batchSizes)
        EXPECT_LE(size, 2);
    EXPECT_EQ(unreachable->id, 100);
}

TEST_F(XelcorLivenessTest, ReportsObjectsReachableFromStatics)
{
    using namespace XelcorFixture;
    Holder::s_Registry = NewAsset(7);
    auto* notStatic = NewAsset(8);

    LivenessReports reports;
    gLivenessReports = &reports;
    void* state = xelcor_api_liveness_calculation_begin(FixtureClass("Asset"), 16, &CollectLivenessBatch, &reports,
                                                        nullptr, nullptr);
    xelcor_api_liveness_calculation_from_statics(state);
    xelcor_api_liveness_calculation_end(state);

    EXPECT_EQ(std::count(reports.ids.begin(), reports.ids.end(), 7), 1);
    EXPECT_EQ(std::count(reports.ids.begin(), reports.ids.end(), 8), 0);
    EXPECT_EQ(notStatic->id, 8);
    Holder::s_Registry = nullptr;
}

namespace
{
XELCOR_ITERATOR xelcor::Iterator HoldAssetAcrossYields(int32_t id)
{
    XelcorFixture::Asset* held = NewAsset(id);  // only this frame knows it
    co_yield nullptr;
    co_yield held;
}
}

TEST_F(XelcorLivenessTest, ReportsObjectsHeldOnlyByAnIteratorsLocals)
{
    auto* holder = xelcor::New<XelcorFixture::Holder>();
    holder->items = System::SZArray<System::Object*>::New(1);
    auto* enumerator = System::Collections::IteratorEnumerator::Create(HoldAssetAcrossYields(31));
    holder->items->Set(0, enumerator);
    ASSERT_TRUE(enumerator->MoveNext());  // the asset now lives in the suspended frame

    LivenessReports reports;
    gLivenessReports = &reports;
    void* state = xelcor_api_liveness_calculation_begin(FixtureClass("Asset"), 8, &CollectLivenessBatch, &reports, nullptr, nullptr);
    xelcor_api_liveness_calculation_from_root(holder, state);
    xelcor_api_liveness_calculation_end(state);
    EXPECT_EQ(Sorted(reports.ids), (std::multiset<int32_t>{31}));
}
