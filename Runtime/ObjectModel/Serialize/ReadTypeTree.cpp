/*
 * Decodes a type tree from bytes in one of two encodings, chosen by file version. The blob form
 * copies the node array and string buffer whole, then swaps the nodes if needed; the record form
 * reads one node at a time and recurses into its children. Both go through a bounds-checked reader
 * that moves the caller's own cursor, and the first failed read ends the whole decode with false.
 */
#include "Runtime/ObjectModel/Serialize/ReadTypeTree.h"

#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/ObjectModel/Serialize/SwapEndianBytes.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeCommonStrings.h"

namespace
{
constexpr uint32_t kTypeTreeMaxChildCount = 5000;
constexpr int kTypeTreeMaxDepth = 50;

class TypeTreeByteReader
{
public:
    // The cursor is held by reference, so each read shows at once in the caller's variable and the
    // next tree or field continues from there.
    TypeTreeByteReader(const uint8_t*& cursor, const uint8_t* end, bool swap) : m_Cursor(cursor), m_End(end), m_Swap(swap)
    {
    }

    size_t Left() const { return m_Cursor < m_End ? static_cast<size_t>(m_End - m_Cursor) : 0; }

    bool ReadInt32(int32_t& value)
    {
        if (Left() < 4)
            return false;
        // Copied bytewise because the cursor can stand at any alignment, for example after a text
        // of odd length.
        std::memcpy(&value, m_Cursor, 4);
        m_Cursor += 4;
        if (m_Swap)
            SwapEndianBytes(value);
        return true;
    }

    // A NUL-terminated text; one that runs into the end of the data fails the read, since
    // the numbers that follow it cannot be there.
    bool ReadText(const char*& text)
    {
        const void* terminator = Left() > 0 ? std::memchr(m_Cursor, 0, Left()) : nullptr;
        if (terminator == nullptr)
        {
            // Moving to the end makes any further read fail as well.
            m_Cursor = m_End;
            return false;
        }
        // The text points into the input and is not copied, so it is valid only as long as those
        // bytes are.
        text = reinterpret_cast<const char*>(m_Cursor);
        m_Cursor = static_cast<const uint8_t*>(terminator) + 1;
        return true;
    }

    const uint8_t*& Cursor() { return m_Cursor; }
    bool Swap() const { return m_Swap; }

private:
    const uint8_t*& m_Cursor;
    const uint8_t* m_End;
    bool m_Swap;
};

bool ReadTypeTreeBlob(TypeTree& tree, TypeTreeByteReader& reader)
{
    int32_t nodeCount = 0;
    int32_t stringSize = 0;
    if (!reader.ReadInt32(nodeCount) || !reader.ReadInt32(stringSize))
        return false;
    // Both are unsigned on disk; compare what they need with what is left in 64 bits.
    uint64_t nodeBytes = static_cast<uint64_t>(static_cast<uint32_t>(nodeCount)) * sizeof(TypeTreeNode);
    uint64_t needed = nodeBytes + static_cast<uint32_t>(stringSize);
    // Checked before the resize, so a corrupt count fails here instead of asking for a huge
    // allocation.
    if (needed > reader.Left())
        return false;
    const uint8_t*& cursor = reader.Cursor();
    tree.Nodes().resize(static_cast<uint32_t>(nodeCount));
    if (nodeBytes > 0)
        std::memcpy(tree.Nodes().data(), cursor, nodeBytes);
    cursor += nodeBytes;
    tree.StringBuffer().assign(cursor, cursor + static_cast<uint32_t>(stringSize));
    cursor += static_cast<uint32_t>(stringSize);
    if (reader.Swap())
    {
        // The nodes were copied in stored byte order, so each multi-byte member is reversed in
        // place; single bytes such as m_IsArray need nothing.
        for (TypeTreeNode& node : tree.Nodes())
        {
            SwapEndianBytes(node.m_Version);
            SwapEndianBytes(node.m_Type);
            SwapEndianBytes(node.m_Name);
            SwapEndianBytes(node.m_ByteSize);
            SwapEndianBytes(node.m_Index);
            SwapEndianBytes(node.m_MetaFlag);
        }
    }
    return true;
}

bool ReadTypeTreeRecord(TypeTree& tree, const TypeTreeIterator& node, TypeTreeByteReader& reader, int fileVersion,
                        int depth)
{
    const char* typeName = nullptr;
    const char* fieldName = nullptr;
    if (!reader.ReadText(typeName) || !reader.ReadText(fieldName))
        return false;
    // Older files name the 32-bit integers by their width.
    if (FindCommonString(typeName) == kCommonStringSInt32)
        typeName = kCommonStringInt;
    else if (FindCommonString(typeName) == kCommonStringUInt32)
        typeName = kCommonStringUnsignedInt;
    tree.SetType(node, typeName);
    tree.SetName(node, fieldName);

    // The initial values stand for whatever a version does not store: a version 3 record keeps
    // index -1 and meta flags 0.
    int32_t byteSize = 0, index = -1, isArray = 0, version = 1, metaFlag = 0, childCount = 0, skipped = 0;
    bool ok = true;
    if (fileVersion == 3)
    {
        ok = reader.ReadInt32(byteSize) && reader.ReadInt32(isArray) && reader.ReadInt32(version) &&
             reader.ReadInt32(childCount);
    }
    else if (fileVersion == 2)
    {
        // Version 2 has an extra number between size and index, read only to step over it; without
        // that, all later numbers would shift by one.
        ok = reader.ReadInt32(byteSize) && reader.ReadInt32(skipped) && reader.ReadInt32(index) &&
             reader.ReadInt32(isArray) && reader.ReadInt32(version) && reader.ReadInt32(metaFlag) &&
             reader.ReadInt32(childCount);
    }
    else
    {
        ok = reader.ReadInt32(byteSize) && reader.ReadInt32(index) && reader.ReadInt32(isArray) &&
             reader.ReadInt32(version) && reader.ReadInt32(metaFlag) && reader.ReadInt32(childCount);
    }
    if (!ok)
        return false;
    TypeTreeNode& written = tree.GetNodeForWriting(node);
    written.m_ByteSize = byteSize;
    written.m_Index = index;
    written.m_IsArray = static_cast<uint8_t>(isArray);
    written.m_Version = static_cast<int16_t>(version);
    written.m_MetaFlag = static_cast<uint32_t>(metaFlag);

    // The unsigned comparison rejects negative counts too: -1 becomes 4294967295, above 5000. The
    // depth limit bounds the recursion; the root has depth 0, and a node at depth 50 fails even
    // without children.
    if (static_cast<uint32_t>(childCount) > kTypeTreeMaxChildCount || depth >= kTypeTreeMaxDepth)
    {
        PostLogEntry("Fatal error while reading file. Header is invalid!", 0, "", __LINE__, kLogModeError);
        return false;
    }
    // Children follow their parent depth first: a root A with children B and D, where B has a
    // child C, is stored as A, B, C, D. Reading in this order is what keeps the cursor in step.
    for (int32_t i = 0; i < childCount; ++i)
    {
        TypeTreeIterator child = tree.AddChild(node);
        if (!ReadTypeTreeRecord(tree, child, reader, fileVersion, depth + 1))
            return false;
    }
    return true;
}
}  // namespace

bool ReadTypeTree(TypeTree& tree, const uint8_t*& cursor, const uint8_t* end, int fileVersion, bool swap)
{
    TypeTreeByteReader reader(cursor, end, swap);
    if (fileVersion == 10 || fileVersion > 11)
        return ReadTypeTreeBlob(tree, reader);
    // The record form fills in an existing root, so the tree must hold exactly one node. A tree
    // that already does is reused and its root overwritten.
    if (tree.GetNodeCount() != 1)
        tree.Reset();
    return ReadTypeTreeRecord(tree, tree.Root(), reader, fileVersion, 0);
}
