/*
 * Keeps a serialized layout as a flat node list and walks it as a tree. The hierarchy lies only in
 * node order and depth: the iterator finds children, siblings and parents by comparing levels, so
 * nodes must be appended depth first. Names are held as offsets, which GetStringOffset produces
 * and ResolveString turns back into text. TypeTreeEqual uses the iterator to compare two layouts.
 */
#include "Runtime/ObjectModel/Serialize/TypeTree.h"

#include <cstring>

#include "Runtime/ObjectModel/Serialize/TransferBase.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeCommonStrings.h"

namespace
{
TypeTreeNode MakeNewTypeTreeNode(uint8_t level)
{
    return TypeTreeNode{1, level, 0, 0, 0, -1, -1, 0};
}
}  // namespace

const TypeTreeNode& TypeTreeIterator::GetNode() const
{
    return m_Tree->GetNode(m_Index);
}

const char* TypeTreeIterator::GetName() const
{
    return m_Tree->ResolveString(GetNode().m_Name);
}

const char* TypeTreeIterator::GetType() const
{
    return m_Tree->ResolveString(GetNode().m_Type);
}

int32_t TypeTreeIterator::GetByteOffset() const
{
    return m_Tree->GetByteOffset(m_Index);
}

// A first child can only be the very next node, so one level test decides; any other level there
// means this node is a leaf.
TypeTreeIterator TypeTreeIterator::FirstChild() const
{
    if (m_Tree == nullptr || m_Index + 1 >= m_Tree->GetNodeCount())
        return TypeTreeIterator();
    if (m_Tree->GetNode(m_Index + 1).m_Level != GetNode().m_Level + 1)
        return TypeTreeIterator();
    return TypeTreeIterator(m_Tree, m_Index + 1);
}

// Deeper nodes are this node's own subtree and are skipped; a shallower one ends the parent's.
// With levels 0, 1, 2, 2, 1, index 1 passes 2 and 3 and yields 4, while index 3 meets level 1 and
// yields the end.
TypeTreeIterator TypeTreeIterator::NextSibling() const
{
    if (m_Tree == nullptr)
        return TypeTreeIterator();
    uint8_t level = GetNode().m_Level;
    size_t count = m_Tree->GetNodeCount();
    for (size_t i = m_Index + 1; i < count; ++i)
    {
        uint8_t other = m_Tree->GetNode(static_cast<uint32_t>(i)).m_Level;
        if (other > level)
            continue;
        return other == level ? TypeTreeIterator(m_Tree, static_cast<uint32_t>(i)) : TypeTreeIterator();
    }
    return TypeTreeIterator();
}

TypeTreeIterator TypeTreeIterator::Parent() const
{
    if (m_Tree == nullptr)
        return TypeTreeIterator();
    uint8_t level = GetNode().m_Level;
    if (level == 0)
        return TypeTreeIterator();
    // The nearest earlier node one level up is the parent. Testing before the decrement lets the
    // unsigned index visit 0 and then stop.
    for (uint32_t i = m_Index; i-- > 0;)
    {
        if (m_Tree->GetNode(i).m_Level == level - 1)
            return TypeTreeIterator(m_Tree, i);
    }
    return TypeTreeIterator();
}

TypeTreeIterator TypeTreeIterator::LastSibling() const
{
    TypeTreeIterator last = *this;
    for (TypeTreeIterator next = NextSibling(); next; next = next.NextSibling())
        last = next;
    return last;
}

TypeTree::TypeTree(MemoryLabel label)
    : m_Label(label), m_Nodes(LabeledStlAllocator<TypeTreeNode>(label)),
      m_StringBuffer(LabeledStlAllocator<char>(label)), m_ByteOffsets(LabeledStlAllocator<int32_t>(label))
{
    Reset();
}

void TypeTree::Reset()
{
    m_Nodes.clear();
    m_StringBuffer.clear();
    m_ByteOffsets.clear();
    m_Nodes.push_back(MakeNewTypeTreeNode(0));
}

// The node goes to the end of the list, so parent must be the last node or one of its ancestors:
// with levels 0, 1, 1, a child added to index 1 would read as a child of index 2. Appending may
// move the nodes, so indices stay right but references from GetNode do not.
TypeTreeIterator TypeTree::AddChild(const TypeTreeIterator& parent)
{
    uint8_t level = static_cast<uint8_t>(GetNode(parent.GetIndex()).m_Level + 1);
    m_Nodes.push_back(MakeNewTypeTreeNode(level));
    return TypeTreeIterator(this, static_cast<uint32_t>(m_Nodes.size() - 1));
}

void TypeTree::SetType(const TypeTreeIterator& it, const char* text)
{
    uint32_t offset = GetStringOffset(text);
    m_Nodes[it.GetIndex()].m_Type = offset;
}

void TypeTree::SetName(const TypeTreeIterator& it, const char* text)
{
    uint32_t offset = GetStringOffset(text);
    m_Nodes[it.GetIndex()].m_Name = offset;
}

// Appends only a text found neither among the common names nor in the tree's own strings, so equal
// names share an offset. "Array" gives 0x80000031 (49 with bit 31); in an empty buffer "m_Speed"
// gives 0 and then "m_Points" 8. text must not be null.
uint32_t TypeTree::GetStringOffset(const char* text)
{
    if (const char* common = FindCommonString(text))
        return static_cast<uint32_t>(common - kTypeTreeCommonStringsBuffer) | kTypeTreeCommonStringBit;
    size_t position = 0;
    size_t size = m_StringBuffer.size();
    while (position < size)
    {
        const char* name = m_StringBuffer.data() + position;
        size_t length = strnlen(name, size - position);
        if (length < size - position && std::strcmp(name, text) == 0)
            return static_cast<uint32_t>(position);
        position += length + 1;
    }
    size_t appended = m_StringBuffer.size();
    m_StringBuffer.insert(m_StringBuffer.end(), text, text + std::strlen(text) + 1);
    return static_cast<uint32_t>(appended);
}

void TypeTree::SetByteOffset(const TypeTreeIterator& it, int32_t offset)
{
    // Gaps are filled with -1, the same answer GetByteOffset gives past the end.
    if (m_ByteOffsets.size() < it.GetIndex() + 1)
        m_ByteOffsets.resize(it.GetIndex() + 1, -1);
    m_ByteOffsets[it.GetIndex()] = offset;
}

const char* TypeTree::ResolveString(uint32_t offset) const
{
    if (offset & kTypeTreeCommonStringBit)
    {
        uint32_t common = offset & ~kTypeTreeCommonStringBit;
        return common < kTypeTreeCommonStringsSize ? kTypeTreeCommonStringsBuffer + common : kCommonStringEmpty;
    }
    size_t size = m_StringBuffer.size();
    if (offset >= size)
        return kCommonStringEmpty;
    const char* text = m_StringBuffer.data() + offset;
    // Callers use the result as a C string, so its terminator must lie inside the buffer. The
    // pointer may dangle once SetName or SetType adds a string.
    if (std::memchr(text, 0, size - offset) == nullptr)
        return kCommonStringEmpty;
    return text;
}

bool TypeTreeEqual(const TypeTreeIterator& a, const TypeTreeIterator& b)
{
    // A tree without nodes has no root to compare: it equals only another empty tree.
    if (!a || !b)
        return !a && !b;
    const TypeTreeNode& nodeA = a.GetNode();
    const TypeTreeNode& nodeB = b.GetNode();
    if (nodeA.m_ByteSize != nodeB.m_ByteSize || nodeA.m_Version != nodeB.m_Version)
        return false;
    if ((nodeA.m_MetaFlag & kMetaFlagAlignBytes) != (nodeB.m_MetaFlag & kMetaFlagAlignBytes))
        return false;
    // Texts are compared, not offsets, because an offset depends on the order in which its tree
    // stored names.
    if (std::strcmp(a.GetName(), b.GetName()) != 0 || std::strcmp(a.GetType(), b.GetType()) != 0)
        return false;
    TypeTreeIterator childA = a.FirstChild();
    TypeTreeIterator childB = b.FirstChild();
    while (childA && childB)
    {
        if (!TypeTreeEqual(childA, childB))
            return false;
        childA = childA.NextSibling();
        childB = childB.NextSibling();
    }
    return !childA && !childB;
}
