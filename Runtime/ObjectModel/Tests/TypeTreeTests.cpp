/*
 * Checks how type trees are read from their stored forms, how nodes and names are laid out in
 * memory, and how two trees are compared. A byte builder produces most of the input in either byte
 * order: nested records for versions 2, 3 and 9, and a flat node blob with a string buffer for
 * versions 10, 12 and 15. A string offset with the top bit set points into the shared table of
 * common strings, one without it into the tree's own buffer. Bad counts and cut data must make the
 * read fail.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/ObjectModel/Serialize/ReadTypeTree.h"
#include "Runtime/ObjectModel/Serialize/SwapEndianBytes.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeCommonStrings.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const char kTypeTreeHeaderInvalid[] = "Fatal error while reading file. Header is invalid!";

// Builds stored type trees byte by byte.
class TypeTreeBytes
{
public:
    explicit TypeTreeBytes(bool bigEndian = false) : m_BigEndian(bigEndian) {}

    // Swaps its own copy of the value; without swapping, the bytes go out in the order of the
    // host. Returning the builder lets calls be chained in stored order.
    TypeTreeBytes& Int32(int32_t value)
    {
        if (m_BigEndian)
            SwapEndianBytes(value);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&value);
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + 4);
        return *this;
    }
    // The added 1 stores the terminating NUL, which marks where the text ends.
    TypeTreeBytes& Text(const char* text)
    {
        m_Bytes.insert(m_Bytes.end(), text, text + std::strlen(text) + 1);
        return *this;
    }
    // One record of the encoding of file versions 4 to 9 and 11.
    TypeTreeBytes& Record(const char* type, const char* name, int32_t byteSize, int32_t index, int32_t isArray,
                          int32_t version, int32_t metaFlag, int32_t childCount)
    {
        Text(type).Text(name);
        return Int32(byteSize).Int32(index).Int32(isArray).Int32(version).Int32(metaFlag).Int32(childCount);
    }
    // Appends 24 bytes: 2 for the version, 1 each for level and array flag, and five 4-byte
    // values. Level and flag are single bytes and need no swapping.
    TypeTreeBytes& Node(int16_t version, uint8_t level, uint8_t isArray, uint32_t type, uint32_t name, int32_t byteSize,
                        int32_t index, uint32_t metaFlag)
    {
        if (m_BigEndian)
            SwapEndianBytes(version);
        const uint8_t* v = reinterpret_cast<const uint8_t*>(&version);
        m_Bytes.insert(m_Bytes.end(), v, v + 2);
        m_Bytes.push_back(level);
        m_Bytes.push_back(isArray);
        return Int32(static_cast<int32_t>(type)).Int32(static_cast<int32_t>(name)).Int32(byteSize).Int32(index).Int32(
            static_cast<int32_t>(metaFlag));
    }
    TypeTreeBytes& Raw(const std::vector<uint8_t>& bytes)
    {
        m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    bool m_BigEndian;
    std::vector<uint8_t> m_Bytes;
};

// ReadTypeTree moves the cursor forward, and its distance from the start gives the number of bytes
// consumed.
bool ReadTypeTreeFromBytes(TypeTree& tree, const std::vector<uint8_t>& bytes, int version, bool swap, size_t* consumed = nullptr)
{
    const uint8_t* cursor = bytes.data();
    bool ok = ReadTypeTree(tree, cursor, bytes.data() + bytes.size(), version, swap);
    if (consumed)
        *consumed = static_cast<size_t>(cursor - bytes.data());
    return ok;
}

// The header gives 2 nodes and 7 string bytes, the length of MyType with its NUL. The root takes
// its type from offset 0 of these strings and its name from common offset 55, Base; the child has
// common type 222, int, and uses offset 0 as its name.
TypeTreeBytes TypeTreeBlobOfTwoNodes(bool bigEndian)
{
    TypeTreeBytes blob(bigEndian);
    blob.Int32(2).Int32(7);
    blob.Node(2, 0, 0, 0, 0x80000000u | 55, -1, 0, 0x8000);
    blob.Node(1, 1, 0, 0x80000000u | 222, 0, 4, 1, 0x4000);
    blob.Raw({'M', 'y', 'T', 'y', 'p', 'e', 0});
    return blob;
}
}  // namespace

TEST(TypeTreeCommonStrings, OffsetsAreThoseFilesStore)
{
    struct Case
    {
        uint32_t offset;
        const char* text;
    };
    const Case kCases[] = {
        {0, "AABB"},           {5, "AnimationClip"},  {49, "Array"},         {55, "Base"},
        {76, "bool"},          {106, "data"},         {183, "Generic Mono"}, {222, "int"},
        {231, "long long"},    {427, "m_Name"},       {564, "PPtr<GameObject>"}, {633, "PPtr<Object>"},
        {795, "size"},         {807, "SInt32"},       {840, "string"},       {894, "TypelessData"},
        {928, "UInt8"},        {934, "unsigned int"}, {947, "unsigned long long"}, {981, "vector"},
        {1006, "Vector4f"},    {1015, "m_ScriptingClassIdentifier"},
    };
    for (const Case& c : kCases)
    {
        EXPECT_STREQ(kTypeTreeCommonStringsBuffer + c.offset, c.text) << c.offset;
        // Compares pointers, not text: the lookup has to return the entry inside the shared
        // buffer.
        EXPECT_EQ(FindCommonString(c.text), kTypeTreeCommonStringsBuffer + c.offset) << c.text;
    }
    // The last name starts at 1015 and takes 27 bytes with its NUL, so the empty string sits at
    // 1042 and the buffer has 1043 bytes.
    EXPECT_EQ(kTypeTreeCommonStringsSize, 1043u);
    EXPECT_EQ(std::string(kCommonStringEmpty), "");
    EXPECT_EQ(kCommonStringEmpty - kTypeTreeCommonStringsBuffer, 1042);

    // 99 names, each NUL-terminated.
    int names = 0;
    for (const char* name = kTypeTreeCommonStringsBuffer; name < kCommonStringEmpty; name += std::strlen(name) + 1)
        ++names;
    EXPECT_EQ(names, 99);
}

TEST(TypeTreeCommonStrings, FindCommonStringEdgeCases)
{
    EXPECT_EQ(FindCommonString(nullptr), nullptr);
    EXPECT_EQ(FindCommonString("NotACommonName"), nullptr);
    EXPECT_EQ(FindCommonString("in"), nullptr);
    const char* inside = kTypeTreeCommonStringsBuffer + 3;  // inside "AABB", returned unchanged
    EXPECT_EQ(FindCommonString(inside), inside);
    // The copy has another address than the table entry, so it can only be found by its text.
    std::string copy = "vector";
    EXPECT_EQ(FindCommonString(copy.c_str()), kCommonStringVector);
}

TEST(TypeTree, NewTreeAndStringOffsets)
{
    TypeTree tree;
    ASSERT_EQ(tree.GetNodeCount(), 1u);
    const TypeTreeNode& root = tree.GetNode(0);
    EXPECT_EQ(root.m_Version, 1);
    EXPECT_EQ(root.m_ByteSize, -1);
    EXPECT_EQ(root.m_Index, -1);
    EXPECT_EQ(root.m_MetaFlag, 0u);

    EXPECT_EQ(tree.GetStringOffset("int"), 222u | 0x80000000u);
    // m_Speed is no common string and takes bytes 0 to 7 with its NUL, so m_Other begins at 8.
    // Asking for m_Speed again returns 0 and adds nothing, which leaves 16 bytes.
    EXPECT_EQ(tree.GetStringOffset("m_Speed"), 0u);
    EXPECT_EQ(tree.GetStringOffset("m_Other"), 8u);
    EXPECT_EQ(tree.GetStringOffset("m_Speed"), 0u);
    EXPECT_EQ(tree.StringBuffer().size(), 16u);
    EXPECT_EQ(tree.GetMemoryLabel(), kMemTypeTree);
}

TEST(TypeTree, IteratorsWalkTheDepthFirstLayout)
{
    TypeTree tree;
    // Each parent is stored before its children, and the numbers on the right are node indices.
    // Adding the nodes in this order keeps the earlier indices unchanged.
    TypeTreeIterator root = tree.Root();
    TypeTreeIterator a = tree.AddChild(root);      // 1
    TypeTreeIterator a1 = tree.AddChild(a);        // 2
    TypeTreeIterator a2 = tree.AddChild(a);        // 3
    tree.AddChild(a2);                             // 4
    TypeTreeIterator b = tree.AddChild(root);      // 5
    tree.SetName(a2, "a2");

    EXPECT_EQ(root.FirstChild(), a);
    // Skips nodes 2 to 4, which lie deeper, and lands on node 5.
    EXPECT_EQ(a.NextSibling(), b);
    EXPECT_EQ(a1.NextSibling(), a2);
    // The last child of a has no sibling although a shallower node follows.
    EXPECT_TRUE(a2.NextSibling().IsNull());
    EXPECT_EQ(a1.LastSibling(), a2);
    EXPECT_EQ(TypeTreeIterator(&tree, 4).Parent(), a2);
    EXPECT_TRUE(root.Parent().IsNull());
    EXPECT_TRUE(b.FirstChild().IsNull());
    EXPECT_STREQ(a2.GetName(), "a2");

    tree.SetByteOffset(a1, 12);
    EXPECT_EQ(a1.GetByteOffset(), 12);
    EXPECT_EQ(a.GetByteOffset(), -1);
    EXPECT_EQ(b.GetByteOffset(), -1);
}

TEST(ReadTypeTree, RecordEncodingRenamesOldIntegerTypes)
{
    TypeTreeBytes bytes;
    // The root announces two children. The records store no level, so the level 1 checked below
    // has to follow from this count.
    bytes.Record("Base", "Base", -1, 0, 0, 2, 0, 2);
    bytes.Record("SInt32", "m_Speed", 4, 1, 0, 1, 0, 0);
    bytes.Record("UInt32", "m_Speed", 4, 2, 0, 1, 0x4000, 0);
    TypeTree tree;
    size_t consumed = 0;
    ASSERT_TRUE(ReadTypeTreeFromBytes(tree, bytes.Bytes(), 9, false, &consumed));
    EXPECT_EQ(consumed, bytes.Bytes().size());
    ASSERT_EQ(tree.GetNodeCount(), 3u);
    // SInt32 is itself a common string, at 807, so 222 shows that the type was renamed to int.
    EXPECT_EQ(tree.GetNode(1).m_Type, 222u | 0x80000000u);
    EXPECT_STREQ(TypeTreeIterator(&tree, 2).GetType(), "unsigned int");
    // The same own name is stored once.
    EXPECT_EQ(tree.GetNode(1).m_Name, 0u);
    EXPECT_EQ(tree.GetNode(2).m_Name, 0u);
    EXPECT_EQ(tree.GetNode(0).m_Version, 2);
    EXPECT_EQ(tree.GetNode(2).m_MetaFlag, 0x4000u);
    EXPECT_EQ(tree.GetNode(2).m_Level, 1);
}

TEST(ReadTypeTree, RecordEncodingVersionsTwoAndThree)
{
    TypeTreeBytes v3;
    // Version 3 stores neither index nor meta flag, which read as -1 and 0. 0x101 comes out as
    // array flag 1 and 0x10005 as version 5, which matches keeping the low 8 and 16 bits.
    v3.Text("Base").Text("Base").Int32(8).Int32(0x101).Int32(0x10005).Int32(0);
    TypeTree tree;
    ASSERT_TRUE(ReadTypeTreeFromBytes(tree, v3.Bytes(), 3, false));
    EXPECT_EQ(tree.GetNode(0).m_ByteSize, 8);
    EXPECT_EQ(tree.GetNode(0).m_IsArray, 1);
    EXPECT_EQ(tree.GetNode(0).m_Version, 5);
    EXPECT_EQ(tree.GetNode(0).m_Index, -1);
    EXPECT_EQ(tree.GetNode(0).m_MetaFlag, 0u);

    TypeTreeBytes v2(true);
    // Version 2 has one more value after the byte size; the 99 ends up in none of the fields
    // checked below, and 3 is the index.
    v2.Text("Base").Text("Base").Int32(8).Int32(99).Int32(3).Int32(0).Int32(4).Int32(0x4000).Int32(0);
    TypeTree swapped;
    ASSERT_TRUE(ReadTypeTreeFromBytes(swapped, v2.Bytes(), 2, true));
    EXPECT_EQ(swapped.GetNode(0).m_ByteSize, 8);
    EXPECT_EQ(swapped.GetNode(0).m_Index, 3);
    EXPECT_EQ(swapped.GetNode(0).m_Version, 4);
    EXPECT_EQ(swapped.GetNode(0).m_MetaFlag, 0x4000u);
}

TEST(ReadTypeTree, RecordLimitsOnChildrenAndDepth)
{
    struct Case
    {
        const char* what;
        int depth;         // records chained below the root
        int32_t children;  // child count of the last record
        bool ok;
    };
    const Case kCases[] = {
        {"5001 children", 0, 5001, false},
        {"negative child count", 0, -1, false},
        {"a record at level 50", 50, 0, false},
        {"a chain reaching level 49", 49, 0, true},
    };
    for (const Case& c : kCases)
    {
        TypeTreeBytes bytes;
        // Each record here has one child, so the leaf written after the loop lies at level depth:
        // 50 is refused, 49 accepted.
        for (int level = 0; level < c.depth; ++level)
            bytes.Record("Node", "child", -1, level, 0, 1, 0, 1);
        bytes.Record("int", "leaf", 4, 0, 0, 1, 0, c.children);
        LogCapture log;
        TypeTree tree;
        EXPECT_EQ(ReadTypeTreeFromBytes(tree, bytes.Bytes(), 9, false), c.ok) << c.what;
        EXPECT_EQ(log.Contains(kTypeTreeHeaderInvalid, kLogTypeError), !c.ok) << c.what;
    }
}

TEST(ReadTypeTree, TruncatedRecordsFailWithoutReadingPastTheData)
{
    TypeTreeBytes bytes;
    bytes.Record("Base", "Base", -1, 0, 0, 1, 0, 1);
    bytes.Record("int", "value", 4, 1, 0, 1, 0, 0);
    const std::vector<uint8_t>& full = bytes.Bytes();
    for (size_t length = 0; length < full.size(); ++length)
    {
        // Each cut is copied to a vector of its own, so its end is also the end of the data passed
        // in, even in the middle of a name or number.
        std::vector<uint8_t> cut(full.begin(), full.begin() + length);
        TypeTree tree;
        EXPECT_FALSE(ReadTypeTreeFromBytes(tree, cut, 9, false)) << length;
    }
}

TEST(ReadTypeTree, BlobEncodingInBothByteOrders)
{
    for (int version : {10, 12, 15})
    {
        TypeTree little;
        TypeTree big;
        size_t consumed = 0;
        // Makes a copy, because Bytes returns a reference into a builder that is destroyed at the
        // end of this statement.
        const std::vector<uint8_t> littleBytes = TypeTreeBlobOfTwoNodes(false).Bytes();
        ASSERT_TRUE(ReadTypeTreeFromBytes(little, littleBytes, version, false, &consumed));
        EXPECT_EQ(consumed, 8u + 48u + 7u);
        ASSERT_TRUE(ReadTypeTreeFromBytes(big, TypeTreeBlobOfTwoNodes(true).Bytes(), version, true));
        ASSERT_EQ(little.GetNodeCount(), 2u);
        ASSERT_EQ(big.GetNodeCount(), 2u);
        // The two 24-byte nodes lie next to each other, so 48 bytes cover both; equal bytes mean
        // that each field of the big-endian input was swapped.
        EXPECT_EQ(std::memcmp(&little.GetNode(0), &big.GetNode(0), 48), 0);
        EXPECT_STREQ(little.Root().GetType(), "MyType");
        EXPECT_STREQ(big.Root().GetName(), "Base");
        EXPECT_EQ(big.GetNode(0).m_Version, 2);
        EXPECT_EQ(big.GetNode(1).m_ByteSize, 4);
        EXPECT_EQ(big.GetNode(1).m_MetaFlag, 0x4000u);
    }
}

TEST(ReadTypeTree, BlobEdgeCases)
{
    TypeTreeBytes empty;
    empty.Int32(0).Int32(0);
    TypeTree tree;
    size_t consumed = 0;
    ASSERT_TRUE(ReadTypeTreeFromBytes(tree, empty.Bytes(), 15, false, &consumed));
    // A new tree starts with one node, so a count of 0 also has to remove that root.
    EXPECT_EQ(tree.GetNodeCount(), 0u);
    EXPECT_TRUE(tree.Root().IsNull());
    EXPECT_EQ(consumed, 8u);

    struct Case
    {
        const char* what;
        int32_t nodes;
        int32_t strings;
    };
    const Case kCases[] = {
        {"more nodes than data", 3, 7},
        {"negative node count", -1, 0},
        {"negative string size", 2, -1},
        {"huge counts", 0x7FFFFFFF, 0x7FFFFFFF},
    };
    for (const Case& c : kCases)
    {
        TypeTreeBytes bytes;
        bytes.Int32(c.nodes).Int32(c.strings);
        // The data fits exactly 2 nodes and 7 string bytes, so only the counts are wrong: 3 nodes
        // would need 72 + 7 = 79 bytes, and 55 are there.
        bytes.Raw(std::vector<uint8_t>(48 + 7, 0));
        TypeTree bad;
        LogCapture log;
        EXPECT_FALSE(ReadTypeTreeFromBytes(bad, bytes.Bytes(), 15, false)) << c.what;
        // Unlike the record form, a refused blob logs nothing.
        EXPECT_EQ(log.Count(), 0u) << c.what;
    }
    TypeTree shortTree;
    EXPECT_FALSE(ReadTypeTreeFromBytes(shortTree, std::vector<uint8_t>{1, 0, 0}, 15, false));
}

TEST(ReadTypeTree, BadStringOffsetsReadAsEmpty)
{
    TypeTreeBytes bytes;
    bytes.Int32(1).Int32(3);
    bytes.Node(1, 0, 0, 2, 100, -1, 0, 0);  // type at a text without terminator, name past the buffer
    bytes.Raw({'a', 'b', 'c'});
    TypeTree tree;
    // Bad offsets do not fail the read; they show up as empty strings when a name is looked up.
    ASSERT_TRUE(ReadTypeTreeFromBytes(tree, bytes.Bytes(), 15, false));
    EXPECT_STREQ(tree.Root().GetType(), "");
    EXPECT_STREQ(tree.Root().GetName(), "");
}

TEST(TypeTree, EqualityComparesTheAlignBitButNotIndices)
{
    // Builds a root with one bool child whose flags and index vary. Iterators refer to the tree
    // they came from, so the tests ask the returned tree for its root again.
    auto build = [](uint32_t leafFlags, int32_t leafIndex) {
        TypeTree tree;
        TypeTreeIterator root = tree.Root();
        tree.SetName(root, "Base");
        tree.SetType(root, "Thing");
        TypeTreeIterator leaf = tree.AddChild(root);
        tree.SetName(leaf, "m_Flag");
        tree.SetType(leaf, "bool");
        tree.GetNodeForWriting(leaf).m_ByteSize = 1;
        tree.GetNodeForWriting(leaf).m_MetaFlag = leafFlags;
        tree.GetNodeForWriting(leaf).m_Index = leafIndex;
        return tree;
    };
    TypeTree plain = build(0, 1);
    EXPECT_TRUE(TypeTreeEqual(plain.Root(), build(0, 7).Root()));
    // The bits 0x1 and 0x8000 do not count in the comparison, while 0x4000, the align bit, makes
    // the trees differ.
    EXPECT_TRUE(TypeTreeEqual(plain.Root(), build(0x1 | 0x8000, 1).Root()));
    EXPECT_FALSE(TypeTreeEqual(plain.Root(), build(0x4000, 1).Root()));

    TypeTree extraChild = build(0, 1);
    TypeTreeIterator extra = extraChild.AddChild(extraChild.Root());
    extraChild.SetName(extra, "m_More");
    // Checked in both directions, since the extra node may be on either side.
    EXPECT_FALSE(TypeTreeEqual(plain.Root(), extraChild.Root()));
    EXPECT_FALSE(TypeTreeEqual(extraChild.Root(), plain.Root()));

    // Names compare as text, whichever buffer holds them.
    TypeTree renamed = build(0, 1);
    renamed.SetName(TypeTreeIterator(&renamed, 1), "m_Other");
    EXPECT_FALSE(TypeTreeEqual(plain.Root(), renamed.Root()));

    // A tree read without nodes has no root: it differs from any tree with one.
    TypeTree empty;
    empty.Nodes().clear();
    EXPECT_FALSE(TypeTreeEqual(plain.Root(), empty.Root()));
    EXPECT_FALSE(TypeTreeEqual(empty.Root(), plain.Root()));
    // A new tree has only its root, so FirstChild is null; two null iterators count as equal.
    EXPECT_TRUE(TypeTreeEqual(empty.Root(), TypeTree(kMemTypeTree).Root().FirstChild()));
}
