/*
 * Records a type tree while a class's field routine runs, without touching the field values.
 * BeginTransfer opens a node under the active one and EndTransfer closes it, adding its size to
 * the parent, so the calls must pair up. In between, the size, version and flag setters act on the
 * active node. The memory ranges must be set before the run for byte offsets to be recorded, and
 * the tree should be freshly reset, because the outermost field reuses its root.
 */
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

TypeTreeTransfer::TypeTreeTransfer(TypeTree& tree, uint32_t flags) : TransferBase(flags), m_Tree(&tree)
{
}

void TypeTreeTransfer::SetObjectRange(const void* object, size_t size)
{
    m_ObjectBegin = static_cast<const uint8_t*>(object);
    m_ObjectSize = size;
}

void TypeTreeTransfer::SetSecondaryRange(const void* data, size_t size)
{
    m_SecondaryBegin = static_cast<const uint8_t*>(data);
    m_SecondarySize = size;
}

namespace
{
// Byte offset of address inside [begin, begin + size), or -1; compared as integers so that
// unrelated addresses are never subtracted as pointers.
int64_t TypeTreeTransferOffsetInRange(const void* address, const uint8_t* begin, size_t size)
{
    if (address == nullptr || begin == nullptr)
        return -1;
    uintptr_t value = reinterpret_cast<uintptr_t>(address);
    uintptr_t start = reinterpret_cast<uintptr_t>(begin);
    // The end is exclusive: with size 32, offset 31 is inside and 32 gives -1.
    if (value < start || value - start >= size)
        return -1;
    return static_cast<int64_t>(value - start);
}
}  // namespace

void TypeTreeTransfer::BeginTransfer(const char* name, const char* typeName, const void* address, uint32_t metaFlags)
{
    TypeTreeIterator node;
    if (m_Active.IsNull())
    {
        // The new tree's root node stands for the outermost field.
        node = m_Tree->Root();
        m_Tree->GetNodeForWriting(node).m_MetaFlag = metaFlags;
    }
    else
    {
        // A child inherits its parent's flags, except the bit that only reports on the parent's
        // subtree; otherwise fields opened after an Align would carry it too.
        uint32_t parentFlags = m_Active.GetNode().m_MetaFlag & ~kMetaFlagAnyChildUsesAlignBytes;
        node = m_Tree->AddChild(m_Active);
        m_Tree->GetNodeForWriting(node).m_MetaFlag = metaFlags | parentFlags;
    }
    m_Tree->SetName(node, name);
    m_Tree->SetType(node, typeName);
    TypeTreeNode& written = m_Tree->GetNodeForWriting(node);
    written.m_ByteSize = 0;
    bool unnumbered = (written.m_MetaFlag & kMetaFlagNoFieldIndex) && (m_Flags & kTransferOptionNoIndexForFlaggedFields);
    written.m_Index = unnumbered ? -1 : m_FieldIndex++;

    // The object's range is tried first. Bit 31 marks an offset in the secondary range, so 16
    // there is stored as 0x80000010; an address in neither range leaves the offset at -1.
    int64_t offset = TypeTreeTransferOffsetInRange(address, m_ObjectBegin, m_ObjectSize);
    if (offset >= 0)
        m_Tree->SetByteOffset(node, static_cast<int32_t>(offset));
    else if ((offset = TypeTreeTransferOffsetInRange(address, m_SecondaryBegin, m_SecondarySize)) >= 0)
        m_Tree->SetByteOffset(node, static_cast<int32_t>(offset | 0x80000000u));
    m_Active = node;
    m_OpenNodes.push_back(node.GetIndex());
}

void TypeTreeTransfer::EndTransfer()
{
    if (m_Active.IsNull())
        return;
    TypeTreeIterator closed = m_Active;
    m_OpenNodes.pop_back();
    TypeTreeIterator parent = m_OpenNodes.empty() ? TypeTreeIterator() : TypeTreeIterator(m_Tree, m_OpenNodes.back());
    m_Active = parent;
    if (parent.IsNull())
        return;
    const TypeTreeNode& child = closed.GetNode();
    TypeTreeNode& father = m_Tree->GetNodeForWriting(parent);
    // Variable size is sticky: one child of -1 makes each enclosing node -1 as it is closed, while
    // fixed children add up.
    if (child.m_ByteSize == -1 || father.m_ByteSize == -1)
        father.m_ByteSize = -1;
    else
        father.m_ByteSize += child.m_ByteSize;
    if (child.m_MetaFlag & kMetaFlagAnyChildUsesAlignBytes)
        father.m_MetaFlag |= kMetaFlagAnyChildUsesAlignBytes;
}

void TypeTreeTransfer::BeginArrayTransfer(const char* name, const char* typeName, uint32_t metaFlags)
{
    BeginTransfer(name, typeName, nullptr, metaFlags);
    m_Tree->GetNodeForWriting(m_Active).m_IsArray = 1;
    BeginTransfer(kCommonStringSize, kCommonStringInt, nullptr, kMetaFlagNone);
    SetByteSize(4);
    EndTransfer();
}

void TypeTreeTransfer::EndArrayTransfer()
{
    // Replaces the sum of the count and one element that the children left here, since the real
    // length varies. It must precede EndTransfer, which passes the -1 on to the parent.
    SetByteSize(-1);
    EndTransfer();
}

void TypeTreeTransfer::SetByteSize(int32_t size)
{
    if (!m_Active.IsNull())
        m_Tree->GetNodeForWriting(m_Active).m_ByteSize = size;
}

// A base class routine called directly works on the same active node, so a version set after it
// replaces the base's. The value has to fit 16 bits.
void TypeTreeTransfer::SetVersion(int version)
{
    if (!m_Active.IsNull())
        m_Tree->GetNodeForWriting(m_Active).m_Version = static_cast<int16_t>(version);
}

void TypeTreeTransfer::AddMetaFlag(uint32_t flags)
{
    if (!m_Active.IsNull())
        m_Tree->GetNodeForWriting(m_Active).m_MetaFlag |= flags;
}

// Marks the last direct child of the active node, so the field to align must already be closed:
// after three bools, the third gets the bit.
void TypeTreeTransfer::Align()
{
    if (m_Active.IsNull())
        return;
    TypeTreeIterator child = m_Active.FirstChild();
    if (child.IsNull())
        return;
    TypeTreeIterator last = child.LastSibling();
    m_Tree->GetNodeForWriting(last).m_MetaFlag |= kMetaFlagAlignBytes;
    m_Tree->GetNodeForWriting(m_Active).m_MetaFlag |= kMetaFlagAnyChildUsesAlignBytes;
}

void TypeTreeTransfer::DescribeTypelessData(const char* name, uint32_t metaFlags)
{
    // The align bit is held back because the size and data nodes would inherit it. The Align call
    // after closing puts it on the blob node alone.
    BeginArrayTransfer(name, kCommonStringTypelessData, metaFlags & ~kMetaFlagAlignBytes);
    BeginTransfer(kCommonStringData, kCommonStringUInt8, nullptr, kMetaFlagNone);
    SetByteSize(1);
    EndTransfer();
    EndArrayTransfer();
    Align();
}

// Only describes the reference; instanceID is neither read nor changed. The two nodes add 4 + 8 =
// 12 bytes to the enclosing field.
void TypeTreeTransfer::TransferPPtrInstanceID(int32_t& instanceID)
{
    static const char kFileID[] = "m_FileID";
    static const char kPathID[] = "m_PathID";
    BeginTransfer(kFileID, kCommonStringInt, nullptr, kMetaFlagNone);
    SetByteSize(4);
    EndTransfer();
    BeginTransfer(kPathID, kCommonStringSInt64, nullptr, kMetaFlagNone);
    SetByteSize(8);
    EndTransfer();
}
