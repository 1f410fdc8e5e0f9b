/*
 * Walks an object's type tree and its bytes side by side, reversing each scalar in place. One
 * position, shared by the recursive calls, advances past fields, array elements and alignment
 * padding.
 */
#include "Tools/DataBuilder/StoredByteOrder.h"

#include <algorithm>
#include <cstring>

#include "Runtime/ObjectModel/Serialize/TransferBase.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"

namespace
{
class StoredByteSwapper
{
public:
    explicit StoredByteSwapper(std::vector<uint8_t>& bytes) : m_Bytes(bytes) {}

    void SwapNode(const TypeTreeIterator& node)
    {
        const TypeTreeNode& data = node.GetNode();
        // The array test comes first, because an array node has children too: a count and one
        // element layout that applies to each element.
        if (data.m_IsArray)
            SwapArray(node);
        else if (!node.FirstChild())
            SwapScalar(data.m_ByteSize);
        else
        {
            for (TypeTreeIterator child = node.FirstChild(); child; child = child.NextSibling())
                SwapNode(child);
        }
        // Alignment counts from the start of the object: position 5 moves to 8.
        if (data.m_MetaFlag & kMetaFlagAlignBytes)
            m_Position = (m_Position + 3) & ~size_t(3);
    }

private:
    void SwapArray(const TypeTreeIterator& node)
    {
        TypeTreeIterator sizeNode = node.FirstChild();
        TypeTreeIterator element = sizeNode ? sizeNode.NextSibling() : TypeTreeIterator();
        if (m_Position + 4 > m_Bytes.size() || !element)
        {
            m_Position = m_Bytes.size();
            return;
        }
        uint32_t count;
        // The count must be read before it is reversed. With 2-byte elements, 02 00 00 00 05 00 07
        // 00 becomes 00 00 00 02 00 05 00 07.
        std::memcpy(&count, m_Bytes.data() + m_Position, 4);
        SwapScalar(4);
        for (uint32_t i = 0; i < count && m_Position < m_Bytes.size(); ++i)
            SwapNode(element);
    }

    void SwapScalar(int32_t size)
    {
        if (size <= 0 || m_Position + size_t(size) > m_Bytes.size())
        {
            // A field that runs past the end moves the position to the end, leaving the remaining
            // bytes unswapped.
            m_Position = std::min(m_Bytes.size(), m_Position + size_t(std::max(size, 0)));
            return;
        }
        std::reverse(m_Bytes.begin() + m_Position, m_Bytes.begin() + m_Position + size);
        m_Position += size_t(size);
    }

    std::vector<uint8_t>& m_Bytes;
    size_t m_Position = 0;
};
}  // namespace

void SwapStoredBytesToBigEndian(const TypeTree& tree, std::vector<uint8_t>& bytes)
{
    if (!tree.Root())
        return;
    StoredByteSwapper swapper(bytes);
    swapper.SwapNode(tree.Root());
}
