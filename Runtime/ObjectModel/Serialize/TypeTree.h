#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/ObjectModel/Serialize/LabeledStlAllocator.h"

// One field of a serialized layout. This 24-byte record is also the node record of the
// blob encoding in files, so its layout is fixed.
struct TypeTreeNode
{
    int16_t m_Version;    // data version the field's routine declares (1 when none)
    uint8_t m_Level;      // depth in the tree; the root is 0
    uint8_t m_IsArray;    // 1 for an array node: its first child is "size", its second "data"
    uint32_t m_Type;      // string offset of the type name
    uint32_t m_Name;      // string offset of the field name
    int32_t m_ByteSize;   // -1 when variable
    int32_t m_Index;      // running field number in visit order; -1 when not numbered
    uint32_t m_MetaFlag;  // 0x4000: the stream aligns to 4 bytes after this field
};
static_assert(sizeof(TypeTreeNode) == 24, "files store nodes in this layout");

// String offsets with this bit address the common-strings buffer, without it the tree's own.
constexpr uint32_t kTypeTreeCommonStringBit = 0x80000000u;

class TypeTree;

// {tree, node index}; a null tree is the end. Valid while no node is added to the tree.
class TypeTreeIterator
{
public:
    TypeTreeIterator() = default;
    TypeTreeIterator(const TypeTree* tree, uint32_t index) : m_Tree(tree), m_Index(index) {}

    bool IsNull() const { return m_Tree == nullptr; }
    explicit operator bool() const { return m_Tree != nullptr; }
    bool operator==(const TypeTreeIterator& other) const = default;

    const TypeTreeNode& GetNode() const;
    const char* GetName() const;
    const char* GetType() const;
    int32_t GetByteOffset() const;

    TypeTreeIterator FirstChild() const;
    TypeTreeIterator NextSibling() const;
    TypeTreeIterator Parent() const;
    TypeTreeIterator LastSibling() const;

    const TypeTree* GetTree() const { return m_Tree; }
    uint32_t GetIndex() const { return m_Index; }

private:
    const TypeTree* m_Tree = nullptr;
    uint32_t m_Index = 0;
};

// The serialized layout of one class: nodes in depth-first order (a node's children follow
// it directly, one level deeper, in field order), the names that are no common names, and
// where each field lives in the object's memory.
class TypeTree
{
public:
    template <class T>
    using LabeledVector = std::vector<T, LabeledStlAllocator<T>>;

    explicit TypeTree(MemoryLabel label = kMemTypeTree);

    MemoryLabel GetMemoryLabel() const { return m_Label; }
    // Back to a new tree: one root node with no names.
    void Reset();

    TypeTreeIterator Root() const { return m_Nodes.empty() ? TypeTreeIterator() : TypeTreeIterator(this, 0); }
    size_t GetNodeCount() const { return m_Nodes.size(); }
    const TypeTreeNode& GetNode(uint32_t index) const { return m_Nodes[index]; }
    TypeTreeNode& GetNodeForWriting(const TypeTreeIterator& it) { return m_Nodes[it.GetIndex()]; }

    TypeTreeIterator AddChild(const TypeTreeIterator& parent);
    void SetType(const TypeTreeIterator& it, const char* text);
    void SetName(const TypeTreeIterator& it, const char* text);
    uint32_t GetStringOffset(const char* text);
    void SetByteOffset(const TypeTreeIterator& it, int32_t offset);
    int32_t GetByteOffset(uint32_t index) const
    {
        return index < m_ByteOffsets.size() ? m_ByteOffsets[index] : -1;
    }

    // The text of a stored string offset; offsets that point outside either buffer, or at a
    // text without its terminator, read as the empty string.
    const char* ResolveString(uint32_t offset) const;

    LabeledVector<TypeTreeNode>& Nodes() { return m_Nodes; }
    LabeledVector<char>& StringBuffer() { return m_StringBuffer; }
    const LabeledVector<char>& StringBuffer() const { return m_StringBuffer; }

private:
    MemoryLabel m_Label;
    LabeledVector<TypeTreeNode> m_Nodes;
    LabeledVector<char> m_StringBuffer;
    LabeledVector<int32_t> m_ByteOffsets;
};

// Same byte size, version, name and type text and align bit (0x4000) at every node, and the
// same children in the same order. Other meta-flag bits, indices, array flags and levels are
// not compared. An end iterator (the root of a tree without nodes) equals only another end.
bool TypeTreeEqual(const TypeTreeIterator& a, const TypeTreeIterator& b);
