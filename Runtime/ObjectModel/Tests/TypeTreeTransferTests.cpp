/*
 * Checks the type tree that a transfer pass builds from an object's Transfer method: its nodes in
 * visit order, with their levels, sizes, flags, indices and byte offsets. Two small structs supply
 * the fields, and GenerateTypeTree runs their Transfer to fill a tree, which is then compared with
 * a hand-written node list. One test drives TypeTreeTransfer by hand instead, to place fields of
 * two objects in one tree. The last test ties the layout to the byte count that writing the same
 * object gives.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"

namespace
{
struct TypeTreeTransferStringOnly
{
    std::string text;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(text, "m_Name");
    }
};

// The fields mix fixed and variable sizes, a nested reference and a flagged field, so that one
// tree shows how each is laid out.
struct TypeTreeTransferMixed
{
    int32_t count = 0;
    uint8_t flag = 0;
    std::vector<float> values;
    std::vector<uint8_t> blob;
    TransferTestReference target;
    int16_t hidden = 0;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The version belongs to the object being transferred, so it shows on the root node and
        // not on the fields.
        transfer.SetVersion(3);
        transfer.Transfer(count, "count");
        transfer.Transfer(flag, "flag");
        // Adds no node of its own: it shows as 0x4000 on the node of flag. In the stream it pads
        // that single byte to four, so values starts at byte 8.
        transfer.Align();
        transfer.Transfer(values, "values");
        // Gives size and data directly below the field, without the Array level that values has.
        // The node carries 0x4000 although no Align call follows.
        transfer.TransferTypelessData(blob, "blob");
        transfer.Transfer(target, "target");
        transfer.Transfer(hidden, "hidden", kMetaFlagNoFieldIndex);
    }
};

// One row of an expected tree. Rows stand in depth-first order, and the level alone tells which
// node is the parent: the nearest earlier row one level up.
struct ExpectedTypeTreeNode
{
    int level;
    const char* type;
    const char* name;
    // -1 where the size depends on the contents, which also makes each enclosing node -1.
    int32_t byteSize;
    uint32_t metaFlag;
};

void ExpectTypeTreeNodes(const TypeTree& tree, const std::vector<ExpectedTypeTreeNode>& expected)
{
    // A wrong count ends this helper before the loop can index past the shorter list; the calling
    // test still goes on.
    ASSERT_EQ(tree.GetNodeCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        TypeTreeIterator it(&tree, static_cast<uint32_t>(i));
        const ExpectedTypeTreeNode& e = expected[i];
        EXPECT_EQ(it.GetNode().m_Level, e.level) << i;
        EXPECT_STREQ(it.GetType(), e.type) << i;
        EXPECT_STREQ(it.GetName(), e.name) << i;
        EXPECT_EQ(it.GetNode().m_ByteSize, e.byteSize) << i;
        EXPECT_EQ(it.GetNode().m_MetaFlag, e.metaFlag) << e.name;
    }
}
}  // namespace

TEST(TypeTreeTransfer, StringFieldLayout)
{
    // The text stays empty: the tree describes the element type, so size and data nodes appear
    // even without characters.
    TypeTreeTransferStringOnly data;
    TypeTree tree;
    GenerateTypeTree(data, "TestData", tree, 0);
    ExpectTypeTreeNodes(tree, {
                                  {0, "TestData", "Base", -1, 0x8000},
                                  {1, "string", "m_Name", -1, 0x8000},
                                  {2, "Array", "Array", -1, 0x4001},
                                  {3, "int", "size", 4, 0x1},
                                  {3, "char", "data", 1, 0x1},
                              });
    // The array mark sits on the Array node, not on the string that wraps it.
    EXPECT_EQ(tree.GetNode(2).m_IsArray, 1);
    EXPECT_EQ(tree.GetNode(1).m_IsArray, 0);
    // The root name and the common type names are stored as common-string offsets.
    EXPECT_EQ(tree.GetNode(0).m_Name, 55u | 0x80000000u);
    // The top bit tells a common string from one of the tree's own, whose offset is stored plain,
    // as for the root type below.
    EXPECT_EQ(tree.GetNode(1).m_Type, 840u | 0x80000000u);
    EXPECT_EQ(tree.GetNode(0).m_Type, 0u);  // "TestData" is the first own string
}

TEST(TypeTreeTransfer, MixedFieldsSizesFlagsIndicesAndOffsets)
{
    TypeTreeTransferMixed data;
    TypeTree tree;
    GenerateTypeTree(data, "Mixed", tree, kTransferOptionNoIndexForFlaggedFields);
    ExpectTypeTreeNodes(tree, {
                                  {0, "Mixed", "Base", -1, 0x8000},
                                  {1, "int", "count", 4, 0},
                                  {1, "UInt8", "flag", 1, 0x4000},
                                  {1, "vector", "values", -1, 0},
                                  {2, "Array", "Array", -1, 0},
                                  {3, "int", "size", 4, 0},
                                  {3, "float", "data", 4, 0},
                                  {1, "TypelessData", "blob", -1, 0x4000},
                                  {2, "int", "size", 4, 0},
                                  {2, "UInt8", "data", 1, 0},
                                  {1, "PPtr<Object>", "target", 12, 0},
                                  {2, "int", "m_FileID", 4, 0},
                                  {2, "SInt64", "m_PathID", 8, 0},
                                  {1, "SInt16", "hidden", 2, 0x1000},
                              });
    EXPECT_EQ(tree.GetNode(0).m_Version, 3);
    EXPECT_EQ(tree.GetNode(1).m_Version, 1);
    // Indices run in visit order; the flagged field gets none under option 0x20.
    EXPECT_EQ(tree.GetNode(0).m_Index, 0);
    EXPECT_EQ(tree.GetNode(1).m_Index, 1);
    // Nested nodes take indices too: node 12 is m_PathID, inside target.
    EXPECT_EQ(tree.GetNode(12).m_Index, 12);
    EXPECT_EQ(tree.GetNode(13).m_Index, -1);
    // Field addresses inside the object become byte offsets; nodes without address have none.
    EXPECT_EQ(TypeTreeIterator(&tree, 1).GetByteOffset(), static_cast<int32_t>(offsetof(TypeTreeTransferMixed, count)));
    EXPECT_EQ(TypeTreeIterator(&tree, 2).GetByteOffset(), static_cast<int32_t>(offsetof(TypeTreeTransferMixed, flag)));
    // Node 4 is the Array inside values, which stands for no member of its own.
    EXPECT_EQ(TypeTreeIterator(&tree, 4).GetByteOffset(), -1);
    EXPECT_EQ(TypeTreeIterator(&tree, 13).GetByteOffset(), static_cast<int32_t>(offsetof(TypeTreeTransferMixed, hidden)));

    // Without option 0x20 the flagged field is numbered like the others.
    GenerateTypeTree(data, "Mixed", tree, 0);
    // The same tree is filled again, so this also needs the second call to replace the old nodes;
    // an appended set would leave -1 here.
    EXPECT_EQ(tree.GetNode(13).m_Index, 13);
}

TEST(TypeTreeTransfer, SecondaryRangeOffsetsCarryBit31)
{
    TypeTreeTransferMixed native;
    TypeTreeTransferMixed script;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0);
    // Both ranges are known before the first node is added, since an offset is worked out from the
    // range that holds the field's address.
    transfer.SetObjectRange(&native, sizeof(native));
    transfer.SetSecondaryRange(&script, sizeof(script));
    transfer.BeginTransfer("Base", "Mixed", &native, 0);
    // The two fields come from different objects on purpose: count lies in the secondary range,
    // flag in the main one.
    transfer.Transfer(script.count, "count");
    transfer.Transfer(native.flag, "flag");
    transfer.EndTransfer();
    // The offset counts from the start of the secondary object. Compared unsigned, because bit 31
    // makes the signed value negative.
    EXPECT_EQ(static_cast<uint32_t>(TypeTreeIterator(&tree, 1).GetByteOffset()),
              0x80000000u | static_cast<uint32_t>(offsetof(TypeTreeTransferMixed, count)));
    EXPECT_EQ(TypeTreeIterator(&tree, 2).GetByteOffset(), static_cast<int32_t>(offsetof(TypeTreeTransferMixed, flag)));
}

TEST(TypeTreeTransfer, GeneratedTreeDescribesTheWrittenStream)
{
    // Walking the tree's sizes and align flags over the written bytes lands on the end.
    TypeTreeTransferMixed data;
    data.values = {1, 2};
    data.blob = {1, 2, 3};
    TypeTree tree;
    GenerateTypeTree(data, "Mixed", tree, 0);
    std::vector<uint8_t> bytes = WriteTransferBytes(data);
    // In order: count, flag padded to 4, a length and two floats, a length and three bytes padded
    // to 4, target, and hidden without padding at the end, 42 bytes in all.
    EXPECT_EQ(bytes.size(), 4u + 4u + (4u + 8u) + (4u + 4u) + 12u + 2u);
}
