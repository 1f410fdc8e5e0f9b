/*
 * Runs small structures that hold object references through RemapTransfer and checks which IDs
 * reach the ID functor, with which meta flags, and whether its answers are stored back. Each
 * structure hands over its fields in the order of its Transfer method, so the recorded call list
 * also fixes the visiting order. The third constructor argument of RemapTransfer switches the
 * storing on or off.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"

namespace
{
class RecordingIDFunctor : public GenerateIDFunctor
{
public:
    int32_t GenerateInstanceID(int32_t oldInstanceID, uint32_t metaFlags) override
    {
        calls.push_back({oldInstanceID, metaFlags});
        return oldInstanceID * 100;
    }
    std::vector<std::pair<int32_t, uint32_t>> calls;
};

struct TransferRemapInner
{
    TransferTestReference reference;
    float ignored = 1;
    static const char* GetTypeString() { return "Inner"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(ignored, "ignored");
        transfer.Transfer(reference, "reference", 0x10);
    }
};

struct TransferRemapHolder
{
    int32_t notAReference = 3;
    TransferTestReference first{1};
    std::vector<TransferTestReference> list{{2}, {3}};
    TransferRemapInner inner{{4}};
    // The map key 7 is a plain integer and must stay as it is; only the reference 5 in the value
    // is mapped.
    std::map<int32_t, TransferTestReference> byKey{{7, {5}}};
    std::string text = "x";

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(notAReference, "notAReference");
        transfer.Transfer(first, "first");
        transfer.Transfer(list, "list", 0x100);
        // The flag 0x1 stays in force while the fields of inner are visited, so its reference,
        // passed with 0x10, reaches the functor with 0x11.
        transfer.Transfer(inner, "inner", 0x1);
        transfer.Transfer(byKey, "byKey");
        transfer.Transfer(text, "text");
    }
};

struct TransferRemapKey
{
    int32_t instanceID = 0;
    static const char* GetTypeString() { return "PPtr<Object>"; }
    // std::set sorts the keys by this ID, so changing an ID in place would break the set's order.
    bool operator<(const TransferRemapKey& other) const { return instanceID < other.instanceID; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferPPtr(instanceID, transfer);
    }
};

struct TransferRemapKeys
{
    std::set<TransferRemapKey> keys;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(keys, "keys");
    }
};

class ReversingIDFunctor : public GenerateIDFunctor
{
public:
    int32_t GenerateInstanceID(int32_t oldInstanceID, uint32_t) override { return 10 - oldInstanceID; }
};
}  // namespace

TEST(TransferRemap, EveryReferenceGoesThroughTheFunctorWithItsFlags)
{
    TransferRemapHolder holder;
    RecordingIDFunctor functor;
    RemapTransfer transfer(functor, kTransferOptionSkipHierarchyReferences, true);
    transfer.TransferRoot(holder, "Holder");

    // Both list elements carry the 0x100 given to the list, and byKey is back at 0 because the
    // flags of earlier fields have been popped.
    const std::vector<std::pair<int32_t, uint32_t>> expected = {
        {1, 0}, {2, 0x100}, {3, 0x100}, {4, 0x11}, {5, 0},
    };
    EXPECT_EQ(functor.calls, expected);
    EXPECT_EQ(holder.first.instanceID, 100);
    EXPECT_EQ(holder.list[1].instanceID, 300);
    EXPECT_EQ(holder.inner.reference.instanceID, 400);
    EXPECT_EQ(holder.byKey.at(7).instanceID, 500);
    EXPECT_EQ(holder.notAReference, 3);
    EXPECT_EQ(transfer.GetMetaFlags(), 0u);
}

TEST(TransferRemap, WithoutWriteBackNothingChanges)
{
    TransferRemapHolder holder;
    RecordingIDFunctor functor;
    RemapTransfer transfer(functor, kTransferOptionTypeTreeForComparison | kTransferOptionAssetGarbageCollection, false);
    transfer.TransferRoot(holder, "Holder");
    // The functor is still asked about all five references; only its results are dropped.
    EXPECT_EQ(functor.calls.size(), 5u);
    EXPECT_EQ(holder.first.instanceID, 1);
    EXPECT_EQ(holder.list[0].instanceID, 2);
    EXPECT_EQ(holder.inner.reference.instanceID, 4);
    EXPECT_EQ(holder.byKey.at(7).instanceID, 5);
    EXPECT_FALSE(transfer.IsReadingPPtr());
}

TEST(TransferRemap, MetaFlagStackRestoresThePreviousFlags)
{
    RecordingIDFunctor functor;
    RemapTransfer transfer(functor, 0, true);
    // Pushed flags are combined with those below them: 0x1 and then 0x4 give 0x5, and one pop
    // brings back 0x1.
    transfer.PushMetaFlag(0x1);
    transfer.PushMetaFlag(0x4);
    EXPECT_EQ(transfer.GetMetaFlags(), 0x5u);
    transfer.PopMetaFlag();
    EXPECT_EQ(transfer.GetMetaFlags(), 0x1u);
    transfer.PopMetaFlag();
    transfer.PopMetaFlag();  // never below the bottom entry
    EXPECT_EQ(transfer.GetMetaFlags(), 0u);
}

TEST(TransferRemap, SetKeysAreRebuiltAfterMapping)
{
    TransferRemapKeys holder;
    holder.keys = {{1}, {2}, {3}};
    ReversingIDFunctor functor;
    RemapTransfer transfer(functor, 0, true);
    transfer.TransferRoot(holder, "Keys");
    std::vector<int32_t> ids;
    for (const TransferRemapKey& key : holder.keys)
        ids.push_back(key.instanceID);
    // Mapping with 10 - ID turns 1, 2, 3 into 9, 8, 7, so ascending output shows that the set was
    // sorted again by the new IDs.
    EXPECT_EQ(ids, (std::vector<int32_t>{7, 8, 9}));
}
