/*
 * Checks the byte form in which an AnimatorController and its blob records are stored. The tests
 * build records in a chained allocator, write them through the transfer templates, read them back
 * through a streamed, byte-swapped or layout-checked read, and compare bytes or fields. BlobRoot
 * and WriteRecord send a single record along that path without a controller, while the fixture
 * builds whole controllers and deletes them after the test. Structs with older versions and field
 * names act as writers for the upgrade tests. Several offsets and sizes are literal numbers that
 * follow the stored field order, so a layout change must update them too.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/AnimationStateMachines/Controller/AnimatorController.h"
#include "Runtime/AnimationStateMachines/Controller/ControllerConstant.h"
#include "Runtime/AnimationStateMachines/Tests/ControllerFixture.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"

using namespace kinetra;
using namespace kinetra::animation;

namespace
{
// One blob record as the root of a transfer, so it can be written and read on its own.
template <class R>
struct BlobRoot
{
    // Borrowed, like the allocator below: the root owns neither, so both must outlive the
    // transfer.
    R* record;
    memory::ChainedAllocator* allocator;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // One Transfer serves both directions, so the allocator is passed even when writing. On a
        // read, the record's arrays and sub-records are placed in it.
        TransferBlobRecord(transfer, *record, "m_Record", *allocator);
    }
};

// The record is taken by mutable reference because the same Transfer also serves reads. The result
// holds this record alone, without controller fields in front, so tests can count byte offsets
// from zero.
template <class R>
std::vector<uint8_t> WriteRecord(R& record, memory::ChainedAllocator& allocator)
{
    BlobRoot<R> root{&record, &allocator};
    return WriteTransferBytes(root);
}

class ControllerStoredFormTest : public testing::Test
{
protected:
    // Runs after the test body, so blob pointers taken from a controller stay valid for the whole
    // test. Controllers made through NewController must not be deleted by the test itself, or they
    // would be deleted twice.
    ~ControllerStoredFormTest() override
    {
        for (Object* object : m_Objects)
            DeleteObject(object);
    }
    AnimatorController* NewController()
    {
        auto* controller = static_cast<AnimatorController*>(
            Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(controller);
        return controller;
    }
    // Builds a controller with content in the blob, the name table, the clip list and the
    // behaviour description, so no section of the stored form is trivially empty. The size
    // argument is stored as given and is not computed from the blob, which lets tests pass a true,
    // a zero or an absurd value.
    AnimatorController* FullController(uint32_t size)
    {
        AnimatorController* controller = NewController();
        controller->SetControllerConstant(BuildEveryRecordKind(controller->GetBlobAllocator()), size);
        // The two keys lie on either side of the sign bit. Compared as unsigned values 0x7fffffff
        // comes first, while as signed values 0x80000000 would be negative and come first, so the
        // written order shows which comparison is used. The larger key is inserted first so that
        // insertion order cannot pass for sorted order.
        controller->GetWritableNameTable()[0x80000000u] = "High";
        controller->GetWritableNameTable()[0x7fffffffu] = "Low";
        controller->GetWritableAnimationClips().push_back(AnimationClipReference{0});
        controller->GetWritableBehaviourDescription().m_StateMachineBehaviourRanges.push_back(
            {StateKey{201, 0}, StateRange{0, 1}});
        controller->GetWritableBehaviourDescription().m_StateMachineBehaviourIndices.push_back(0);
        return controller;
    }
    std::vector<Object*> m_Objects;
};

// The image a big-endian build would have written: every 2-, 4- and 8-byte value of the stored
// layout reversed in place, walking the layout's type tree over the bytes.
size_t ReverseStoredValues(const TypeTreeIterator& node, std::vector<uint8_t>& bytes, size_t position)
{
    // Recursion follows the three shapes a node can have: an array, a leaf value, or a struct
    // whose children are stored one after another. The returned position is where the next sibling
    // starts.
    const TypeTreeNode& stored = node.GetNode();
    if (stored.m_IsArray)
    {
        uint32_t count = 0;
        // The count has to be read before its bytes are reversed, because the loop below needs it
        // in the host's order.
        std::memcpy(&count, bytes.data() + position, 4);
        std::reverse(bytes.begin() + long(position), bytes.begin() + long(position) + 4);
        position += 4;
        // An array node has two children, the size and then the element. The one element node is
        // walked again for each stored element.
        const TypeTreeIterator element = node.FirstChild().NextSibling();
        for (uint32_t i = 0; i < count; ++i)
            position = ReverseStoredValues(element, bytes, position);
    }
    else if (node.FirstChild().IsNull())
    {
        const size_t size = size_t(stored.m_ByteSize);
        // Single bytes have no byte order, so bools and characters stay as they are and only the
        // position advances.
        if (size > 1)
            std::reverse(bytes.begin() + long(position), bytes.begin() + long(position + size));
        position += size;
    }
    else
    {
        for (TypeTreeIterator child = node.FirstChild(); !child.IsNull(); child = child.NextSibling())
            position = ReverseStoredValues(child, bytes, position);
    }
    // Padding is measured from the start of the buffer, so the walk has to begin at position 0.
    // After three bools that end at 7, (7 + 3) & ~3 gives 8, while a position already at 8 stays
    // there. The padding bytes are skipped, not reversed.
    if (stored.m_MetaFlag & kMetaFlagAlignBytes)
        position = (position + 3) & ~size_t(3);
    return position;
}

// Writes just the blob, leaving out the name, the size and the lists around it, so two blobs can
// be compared whatever controller holds them.
std::vector<uint8_t> WriteConstant(AnimatorController& controller)
{
    return WriteRecord(*controller.GetWritableControllerConstant(), controller.GetBlobAllocator());
}
}  // namespace

// Each read path fills its own new controller, and writing that controller again must give the
// same bytes. This catches a field that is lost on reading even if no expectation below names it.
TEST_F(ControllerStoredFormTest, EveryRecordKindReadsBackThroughTheStreamedTheSwappedAndTheCheckedRead)
{
    AnimatorController* stored = FullController(0);
    const std::vector<uint8_t> bytes = WriteTransferBytes(*stored);

    AnimatorController* streamed = NewController();
    // The read returns the number of bytes consumed, so equality shows that nothing was left over
    // at the end.
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*streamed, bytes), bytes.size());
    EXPECT_EQ(WriteTransferBytes(*streamed), bytes);

    AnimatorController* checked = NewController();
    CheckedReadTransferBytes(*stored, *checked, 0, "AnimatorController");
    EXPECT_EQ(WriteTransferBytes(*checked), bytes);

    TypeTree layout;
    GenerateTypeTree(*stored, "AnimatorController", layout, 0);
    std::vector<uint8_t> reversed = bytes;
    // Ending exactly at the buffer's size shows that the layout accounts for each stored byte,
    // padding included. A wrong size or a missed alignment flag would shift the end.
    EXPECT_EQ(ReverseStoredValues(layout.Root(), reversed, 0), bytes.size());
    // Guards against a walk that changed nothing, which would let the swapped read pass without
    // swapping.
    EXPECT_NE(reversed, bytes);
    AnimatorController* swapped = NewController();
    EXPECT_EQ(ReadTransferBytes<SwappedStreamReadTransfer>(*swapped, reversed, kTransferOptionSwapEndianess), bytes.size());
    EXPECT_EQ(WriteTransferBytes(*swapped), bytes);

    const ControllerConstant* constant = streamed->GetControllerConstant();
    // Asserted, not merely expected, because the lines below dereference the constant. The same
    // holds for the counts asserted before indexing.
    ASSERT_NE(constant, nullptr);
    ASSERT_EQ(constant->m_StateMachineArray.count, 1u);
    const StateMachineConstant& machine = *constant->m_StateMachineArray[0];
    const StateConstant& state = *machine.m_StateConstantArray[1];
    EXPECT_EQ(state.m_NameID, 2u);
    EXPECT_EQ(state.m_BlendTreeConstantIndexArray[1], -1);
    const BlendTreeConstant& tree = *state.m_BlendTreeConstantArray[0];
    ASSERT_EQ(tree.m_NodeArray.count, 6u);
    // The first five nodes carry their own index as blend type, 0 to 4, so each blend type's data
    // goes through the round trip. The sixth node, at index 5, is checked for its mirror flag
    // instead.
    for (uint32_t type = 0; type <= 4; ++type)
        EXPECT_EQ(tree.m_NodeArray[type]->m_BlendType, type);
    EXPECT_EQ(tree.m_NodeArray[3]->m_Blend2dData->m_ChildNeighborListArray[1].m_NeighborArray[1], 1u);
    EXPECT_TRUE(tree.m_NodeArray[5]->m_Mirror);
    EXPECT_EQ(state.m_TransitionConstantArray[0]->m_InterruptionSource, kInterruptionDestinationThenSource);
    EXPECT_EQ(constant->m_DefaultValues->m_BoolCount, 3u);
    EXPECT_TRUE(constant->m_DefaultValues->m_BoolValues[2]);
    EXPECT_EQ(constant->m_DefaultValues->m_IntValues[0], -7);
    EXPECT_EQ(constant->m_Values->m_ValueArray[3].m_Type, uint32_t(kTriggerType));
    EXPECT_EQ(streamed->StringFromID(0x80000000u), "High");
    // ID 5 is not in the name table, and the lookup answers with an empty string.
    EXPECT_EQ(streamed->StringFromID(5), "");
    EXPECT_EQ(streamed->GetStateMachineBehaviourVectorDescription().m_StateMachineBehaviourRanges[0].first.m_StateID,
              201u);
}

// 8192 is a plausible stored size, so the loader reserves it as a single block up front and the
// whole blob ends up contiguous. The copy below relies on that.
TEST_F(ControllerStoredFormTest, AStoredSizeReservesOneBlockAndACopiedBlobWalksToTheSameValues)
{
    const std::vector<uint8_t> bytes = WriteTransferBytes(*FullController(8192));
    AnimatorController* loaded = NewController();
    ReadTransferBytes<StreamReadTransfer>(*loaded, bytes);
    EXPECT_EQ(loaded->GetBlobAllocator().GetBlockCount(), 1u);
    EXPECT_EQ(loaded->GetBlobAllocator().GetBlockCapacity(0), 8192u);
    EXPECT_EQ(loaded->GetControllerSize(), 8192u);

    const std::vector<uint8_t> original = WriteConstant(*loaded);
    // Aligned because the bytes are then used as a ControllerConstant. Copying the full 8192 bytes
    // from the constant's address stays inside the block only because the constant sits at the
    // block's start and the block's capacity was checked above.
    alignas(16) static uint8_t copy[8192];
    std::memcpy(copy, loaded->GetControllerConstant(), sizeof(copy));
    EXPECT_EQ(WriteRecord(*reinterpret_cast<ControllerConstant*>(copy), loaded->GetBlobAllocator()), original);
}

// The stored size serves only as a reservation hint. With 0xFFFFFFF0 the read still consumes the
// whole stream, and the first block stays within 4096 bytes instead of growing to almost 4 GB.
TEST_F(ControllerStoredFormTest, ALyingStoredSizeReservesNothing)
{
    AnimatorController* stored = FullController(0xFFFFFFF0u);
    const std::vector<uint8_t> bytes = WriteTransferBytes(*stored);
    AnimatorController* loaded = NewController();
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*loaded, bytes), bytes.size());
    EXPECT_LE(loaded->GetBlobAllocator().GetBlockCapacity(0), 4096u);
}

// The constant is null until the controller is written. Writing creates a default one and leaves
// it on the controller, so a write is not free of side effects here.
TEST_F(ControllerStoredFormTest, AControllerThatNeverHadABlobWritesAndKeepsTheDefaultOne)
{
    AnimatorController* controller = NewController();
    EXPECT_EQ(controller->GetControllerConstant(), nullptr);
    const std::vector<uint8_t> bytes = WriteTransferBytes(*controller);
    ASSERT_NE(controller->GetControllerConstant(), nullptr);
    // m_Name (4), m_ControllerSize, two empty arrays, an empty value table and six empty value
    // arrays, then five empty lists.
    EXPECT_EQ(bytes.size(), 4u + 4u + 8u + 4u + 24u + 20u);
    EXPECT_EQ(bytes, std::vector<uint8_t>(bytes.size(), 0));
}

// Covers both kinds of padding: after an array of bools, and after single bools that stand between
// wider fields.
TEST_F(ControllerStoredFormTest, BoolArraysAndTransitionsPadToFourBytes)
{
    memory::ChainedAllocator allocator(4096);
    ValueArray* values = NewBlobRecord<ValueArray>(allocator);
    bool* bools = NewZeroedBlobArray<bool>(allocator, 3);
    bools[0] = bools[1] = bools[2] = true;
    values->m_BoolValues.Set(bools);
    // Set by hand because the pointer carries no length; the writer takes the number of bools from
    // this count.
    values->m_BoolCount = 3;
    const std::vector<uint8_t> valueBytes = WriteRecord(*values, allocator);
    // The count takes 4 bytes and the three bools end at 7, so one padding byte brings the
    // position to 8. The other five arrays are empty and add a 4-byte count each, giving 28.
    ASSERT_EQ(valueBytes.size(), 4u + 3u + 1u + 20u);
    EXPECT_EQ(std::vector<uint8_t>(valueBytes.begin(), valueBytes.begin() + 12),
              (std::vector<uint8_t>{3, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0}));

    TransitionConstant* transition = NewBlobRecord<TransitionConstant>(allocator);
    transition->m_HasExitTime = true;
    transition->m_HasFixedDuration = true;
    transition->m_InterruptionSource = 3;
    const std::vector<uint8_t> bytes = WriteRecord(*transition, allocator);
    ASSERT_EQ(bytes.size(), 44u);
    // From byte 32 on: the two flags set above plus two padding bytes, the interruption source 3
    // as four bytes, then a flag byte of 1 with its padding. The test never sets that last flag;
    // it comes from a default that is true.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 32, bytes.end()),
              (std::vector<uint8_t>{1, 1, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0}));
}

// An empty array is stored as a zero count and nothing else. Reading that count must also clear an
// array that held elements before, both its count and its pointer.
TEST_F(ControllerStoredFormTest, AnEmptyArrayStoresItsCountAndReadsBackNull)
{
    memory::ChainedAllocator allocator(4096);
    BlendTreeConstant* tree = NewBlobRecord<BlendTreeConstant>(allocator);
    EXPECT_EQ(WriteRecord(*tree, allocator), std::vector<uint8_t>(4, 0));
    // Gives the tree one node first, so the empty read has something to remove.
    ResizeBlobArray(tree->m_NodeArray, allocator, 1);
    tree->m_NodeArray[0].Set(NewBlobRecord<BlendTreeNodeConstant>(allocator));
    BlobRoot<BlendTreeConstant> root{tree, &allocator};
    ReadTransferBytes<StreamReadTransfer>(root, std::vector<uint8_t>(4, 0));
    EXPECT_EQ(tree->m_NodeArray.count, 0u);
    EXPECT_TRUE(tree->m_NodeArray.data.IsNull());
}

// The three IDs start as 0xFFFFFFFF, not 0, so an unset ID cannot be mistaken for a stored zero.
// These defaults also matter when an older stream lacks a field, since the record then keeps what
// it was built with.
TEST_F(ControllerStoredFormTest, AFreshBlendNodeHasNoClipAndNoParameters)
{
    const BlendTreeNodeConstant node;
    EXPECT_EQ(node.m_ClipID, 0xFFFFFFFFu);
    EXPECT_EQ(node.m_BlendEventID, 0xFFFFFFFFu);
    EXPECT_EQ(node.m_BlendEventYID, 0xFFFFFFFFu);
    const StateConstant state;
    EXPECT_EQ(state.m_Speed, 1.0f);
    EXPECT_TRUE(state.m_IKOnFeet && state.m_WriteDefaultValues);
    const TransitionConstant transition;
    EXPECT_EQ(transition.m_ExitTime, 0.9f);
    EXPECT_TRUE(transition.m_OrderedInterruption);
}

// Damaged input must leave a usable controller. After each cut the constant is still there, and a
// false count ends as an empty array instead of a huge allocation.
TEST_F(ControllerStoredFormTest, ShortOrLyingStreamsFailTheReadWithoutAllocatingTheirCounts)
{
    const std::vector<uint8_t> bytes = WriteTransferBytes(*FullController(0));
    // The cuts fall before the layer count, right after it, in the middle of the data, and inside
    // the last four bytes.
    for (size_t cut : {size_t(8), size_t(12), bytes.size() / 2, bytes.size() - 4})
    {
        AnimatorController* loaded = NewController();
        std::vector<uint8_t> shorter(bytes.begin(), bytes.begin() + long(cut));
        ReadTransferBytes<StreamReadTransfer>(*loaded, shorter);
        EXPECT_NE(loaded->GetControllerConstant(), nullptr) << cut;
    }
    std::vector<uint8_t> lying = bytes;
    // The layer count (after the name and the stored size) claims a billion layers.
    const uint32_t huge = 1000000000u;
    std::memcpy(lying.data() + 8, &huge, 4);
    AnimatorController* loaded = NewController();
    ReadTransferBytes<StreamReadTransfer>(*loaded, lying);
    // The remaining bytes cannot hold a billion layers, so the count is dropped to 0 and the
    // allocator stays at two blocks or fewer.
    EXPECT_EQ(loaded->GetControllerConstant()->m_LayerArray.count, 0u);
    EXPECT_LE(loaded->GetBlobAllocator().GetBlockCount(), 2u);
}

// Two rules in one test: on reading, the first entry of a repeated key wins, and on writing, keys
// are ordered as unsigned numbers.
TEST_F(ControllerStoredFormTest, TheNameTableKeepsTheFirstOfEqualKeysAndWritesInUnsignedOrder)
{
    AnimatorController* controller = NewController();
    std::vector<uint8_t> bytes = WriteTransferBytes(*controller);
    // Replace the empty name table (after name, size and the 36-byte default blob) with two
    // entries under hash 5: "A", then "B".
    const size_t tableAt = 4 + 4 + 36;
    // A count of 2, then for each entry the key, the string length, one character and three
    // padding bytes. That makes 4 + 12 + 12 = 28 bytes in place of the empty table's 4-byte count.
    const std::vector<uint8_t> table = {2, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 'A', 0, 0, 0,
                                        5, 0, 0, 0, 1, 0, 0, 0, 'B', 0, 0, 0};
    bytes.erase(bytes.begin() + long(tableAt), bytes.begin() + long(tableAt) + 4);
    bytes.insert(bytes.begin() + long(tableAt), table.begin(), table.end());
    AnimatorController* loaded = NewController();
    // Present before the read and absent from the stream, so a final size of 1 shows that reading
    // replaces the table and does not merge into it.
    loaded->GetWritableNameTable()[9] = "stale";
    ReadTransferBytes<StreamReadTransfer>(*loaded, bytes);
    ASSERT_EQ(loaded->GetNameTable().size(), 1u);
    EXPECT_EQ(loaded->StringFromID(5), "A");

    AnimatorController* ordered = FullController(0);
    const std::vector<uint8_t> written = WriteTransferBytes(*ordered);
    const auto low = std::search(written.begin(), written.end(), std::begin("Low"), std::end("Low") - 1);
    const auto high = std::search(written.begin(), written.end(), std::begin("High"), std::end("High") - 1);
    EXPECT_LT(low, high);
}

// Field and type names are part of the stored format, because a checked read matches data by them.
// Renaming a field in code without handling its old name would lose data from existing files.
TEST_F(ControllerStoredFormTest, TheTypeTreeNamesTheBlobFieldsAndVersions)
{
    AnimatorController* controller = FullController(0);
    TypeTree tree;
    GenerateTypeTree(*controller, "AnimatorController", tree, 0);
    const TypeTreeIterator root = tree.Root();
    EXPECT_EQ(root.GetNode().m_Version, 5);
    std::vector<std::string> names;
    for (TypeTreeIterator child = root.FirstChild(); !child.IsNull(); child = child.NextSibling())
        names.push_back(child.GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"m_Name", "m_ControllerSize", "m_Controller", "m_TOS",
                                               "m_AnimationClips", "m_StateMachineBehaviourVectorDescription",
                                               "m_StateMachineBehaviours"}));
    // Two steps past m_Name and m_ControllerSize. Inside the blob, two steps likewise pass the
    // layers and the state machines to reach m_Values.
    TypeTreeIterator blob = root.FirstChild().NextSibling().NextSibling();
    EXPECT_STREQ(blob.GetType(), "ControllerConstant");
    EXPECT_STREQ(blob.FirstChild().GetType(), "vector");
    TypeTreeIterator values = blob.FirstChild().NextSibling().NextSibling();
    EXPECT_STREQ(values.GetName(), "m_Values");
    // A pointer field appears as a node of its own, with the pointed-to record as its child.
    EXPECT_STREQ(values.GetType(), "OffsetPtr");
    EXPECT_STREQ(values.FirstChild().GetType(), "ValueArrayConstant");
}

namespace
{
// A state as older builds stored it: the same fields under an older version, with the leaf
// infos of version 2 and older, and the path hash under its former name.
struct OldStoredState
{
    // Decides which layout is written: versions 1 and 2 include the leaf infos, version 3 leaves
    // them out.
    int version = 1;
    StateConstant* state = nullptr;
    BlobArray<LeafInfoConstant> leafInfo;

    // Reports the current record's type name, so the checked read treats this struct as an older
    // StateConstant.
    static const char* GetTypeString() { return "StateConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        transfer.SetVersion(version);
        TransferBlobArray(transfer, state->m_TransitionConstantArray, "m_TransitionConstantArray", allocator);
        TransferBlobArray(transfer, state->m_BlendTreeConstantIndexArray, "m_BlendTreeConstantIndexArray", allocator);
        TransferBlobArray(transfer, state->m_BlendTreeConstantArray, "m_BlendTreeConstantArray", allocator);
        transfer.Transfer(state->m_NameID, "m_NameID");
        transfer.Transfer(state->m_PathID, "m_ID");
        transfer.Transfer(state->m_CycleOffset, "m_CycleOffset");
        if (version <= 2)
            TransferBlobArray(transfer, leafInfo, "m_LeafInfoArray", allocator);
    }
};
}  // namespace

TEST_F(ControllerStoredFormTest, OlderStatesAreUpgradedAfterTheCheckedRead)
{
    struct Case
    {
        int version;
        float cycleOffset;
        uint32_t clipID;
    };
    // Version 1 loses its cycle offset, which resets to 0, and has its clip ID remapped from 7 to
    // 12. Version 2 keeps 0.3 but is still remapped. Version 3 has no leaf infos, so both values
    // arrive unchanged.
    const Case kCases[] = {{1, 0.0f, 12}, {2, 0.3f, 12}, {3, 0.3f, 7}};
    for (const Case& c : kCases)
    {
        memory::ChainedAllocator allocator(4096);
        OldStoredState stored;
        stored.version = c.version;
        stored.state = NewBlobRecord<StateConstant>(allocator);
        stored.state->m_CycleOffset = 0.3f;
        stored.state->m_PathID = 77;
        ResizeBlobArray(stored.state->m_BlendTreeConstantIndexArray, allocator, 2);
        ResizeBlobArray(stored.state->m_BlendTreeConstantArray, allocator, 1);
        BlendTreeConstant* tree = NewBlobRecord<BlendTreeConstant>(allocator);
        stored.state->m_BlendTreeConstantArray[0].Set(tree);
        ResizeBlobArray(tree->m_NodeArray, allocator, 1);
        tree->m_NodeArray[0].Set(NewBlobRecord<BlendTreeNodeConstant>(allocator));
        tree->m_NodeArray[0]->m_ClipID = 7;
        // Motion set 1 maps ID 7 (its third ID) to 10 + 2; a third entry is beyond the state's
        // two motion sets and is not used.
        ResizeBlobArray(stored.leafInfo, allocator, 3);
        // Motion set 0 lists only ID 3, so the search for clip ID 7 must go on to set 1. There it
        // is found at index 2, giving 10 + 2 = 12. Had the third entry been used, the result would
        // be 50 + 0 = 50.
        ResizeBlobArray(stored.leafInfo[0].m_IDArray, allocator, 1);
        stored.leafInfo[0].m_IDArray[0] = 3;
        ResizeBlobArray(stored.leafInfo[1].m_IDArray, allocator, 3);
        stored.leafInfo[1].m_IDArray[2] = 7;
        stored.leafInfo[1].m_IndexOffset = 10;
        ResizeBlobArray(stored.leafInfo[2].m_IDArray, allocator, 1);
        stored.leafInfo[2].m_IDArray[0] = 7;
        stored.leafInfo[2].m_IndexOffset = 50;

        BlobRoot<OldStoredState> storedRoot{&stored, &allocator};
        StateConstant* current = NewBlobRecord<StateConstant>(allocator);
        BlobRoot<StateConstant> currentRoot{current, &allocator};
        // The path hash was written as m_ID, so finding 77 in m_PathID afterwards shows that the
        // former name is still recognised.
        CheckedReadTransferBytes(storedRoot, currentRoot);
        EXPECT_EQ(current->m_CycleOffset, c.cycleOffset) << c.version;
        EXPECT_EQ(current->m_PathID, 77u) << c.version;
        EXPECT_EQ(current->m_BlendTreeConstantIndexArray.count, 2u);
        ASSERT_EQ(current->m_BlendTreeConstantArray.count, 1u);
        EXPECT_EQ(current->m_BlendTreeConstantArray[0]->m_NodeArray[0]->m_ClipID, c.clipID) << c.version;
    }
}

namespace
{
// A version 1 blend node, with the child thresholds directly on the node instead of inside its 1D
// blend data.
struct OldStoredNode
{
    BlobArray<float> thresholds;
    uint32_t clip = 4;

    static const char* GetTypeString() { return "BlendTreeNodeConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        transfer.SetVersion(1);
        transfer.Transfer(clip, "m_ClipID");
        TransferBlobArray(transfer, thresholds, "m_ChildThresholdArray", allocator);
    }
};
}  // namespace

TEST_F(ControllerStoredFormTest, AVersionOneBlendNodeTakesItsThresholdsFromTheNode)
{
    memory::ChainedAllocator allocator(4096);
    OldStoredNode stored;
    ResizeBlobArray(stored.thresholds, allocator, 2);
    stored.thresholds[1] = 2.5f;
    BlobRoot<OldStoredNode> storedRoot{&stored, &allocator};
    BlendTreeNodeConstant* node = NewBlobRecord<BlendTreeNodeConstant>(allocator);
    BlobRoot<BlendTreeNodeConstant> root{node, &allocator};
    CheckedReadTransferBytes(storedRoot, root);
    EXPECT_EQ(node->m_ClipID, 4u);
    // The old stream contains no 1D data, so the upgrade has to supply the record before it can
    // move the thresholds there.
    ASSERT_FALSE(node->m_Blend1dData.IsNull());
    ASSERT_EQ(node->m_Blend1dData->m_ChildThresholdArray.count, 2u);
    EXPECT_EQ(node->m_Blend1dData->m_ChildThresholdArray[1], 2.5f);
}

namespace
{
// A controller constant whose layers were stored under their former name.
struct OldStoredController
{
    BlobArray<OffsetPtr<LayerConstant>> layers;

    // The type name matches the current record; only the name of the layer field differs.
    static const char* GetTypeString() { return "ControllerConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, memory::Allocator& allocator)
    {
        TransferBlobArray(transfer, layers, "m_HumanLayerArray", allocator);
    }
};
}  // namespace

TEST_F(ControllerStoredFormTest, LayersStoredUnderTheirFormerNameAreReadIntoTheLayerArray)
{
    memory::ChainedAllocator allocator(4096);
    OldStoredController stored;
    ResizeBlobArray(stored.layers, allocator, 2);
    for (uint32_t i = 0; i < 2; ++i)
    {
        stored.layers[i].Set(NewBlobRecord<LayerConstant>(allocator));
        // The weights are 0.25 and 0.5, so checking layer 1 for 0.5 also shows that the order was
        // kept.
        stored.layers[i]->m_DefaultWeight = 0.25f * float(i + 1);
    }
    BlobRoot<OldStoredController> storedRoot{&stored, &allocator};
    ControllerConstant* current = NewBlobRecord<ControllerConstant>(allocator);
    BlobRoot<ControllerConstant> currentRoot{current, &allocator};
    CheckedReadTransferBytes(storedRoot, currentRoot);
    ASSERT_EQ(current->m_LayerArray.count, 2u);
    EXPECT_EQ(current->m_LayerArray[1]->m_DefaultWeight, 0.5f);
    EXPECT_TRUE(current->m_LayerArray[0]->m_IKPass);
}
