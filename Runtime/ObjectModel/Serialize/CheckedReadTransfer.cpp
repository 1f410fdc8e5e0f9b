/*
 * Matches each requested field against the stored type tree and works out the absolute position
 * where its bytes start. BeginTransfer finds the child under the innermost open frame, pushes a
 * frame for it and reports how its type compares; reads and conversions take their position from
 * that frame until EndTransfer pops it. Positions come from SkipStoredNode, which measures the
 * stored siblings before the wanted one. An open array adds an entry to a second stack that counts
 * the elements handed out. Begin and end calls must pair, except that a begin answering kNotStored
 * leaves nothing open.
 */
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"

#include <climits>
#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/ObjectModel/Serialize/RenamedFields.h"
#include "Runtime/ObjectModel/Serialize/SerializedReferenceHooks.h"

namespace
{
constexpr LogMode kCheckedReadAssertMode = 0x2;
// With either flag set there may be padding in or between elements, so their positions are found
// by walking, not by multiplying an index by the byte size.
constexpr uint32_t kCheckedReadAlignFlags = kMetaFlagAlignBytes | kMetaFlagAnyChildUsesAlignBytes;
const char kCheckedReadFileID[] = "m_FileID";
const char kCheckedReadPathID[] = "m_PathID";
}  // namespace

CheckedReadTransfer::CheckedReadTransfer(const TypeTreeIterator& storedRoot, uint32_t flags, MemoryLabel label)
    : TransferBase(flags), m_MemoryLabel(label), m_StoredRoot(storedRoot)
{
    m_Frames.reserve(64);
    m_ArrayPositions.reserve(64);
}

void CheckedReadTransfer::Init(CacheReaderBase& source, size_t position, size_t size)
{
    m_ObjectPosition = position;
    m_ObjectSize = size;
    m_Cache.Init(source, position, size);
}

// Comparing pointers relies on the common string table holding each text once; if either name lies
// elsewhere, the characters decide. Null equals only null.
bool CheckedReadTransfer::NamesEqual(const char* a, const char* b) const
{
    if (a == nullptr || b == nullptr)
        return a == b;
    if (IsCommonStringPointer(a) && IsCommonStringPointer(b))
        return a == b;
    return std::strcmp(a, b) == 0;
}

// Every answer but kNotStored leaves a frame open, kStoredOtherType included, and the caller owes
// an EndTransfer for it. The converter is cleared first, so after kStoredOtherType a null
// converter means that no conversion is registered and the value has to stay as it is.
int CheckedReadTransfer::BeginTransfer(const char* name, const char* typeName, ConversionFunction* converter,
                                       bool ignoreType)
{
    if (converter != nullptr)
        *converter = nullptr;

    if (m_Frames.empty())
    {
        if (m_StoredRoot.IsNull())
            return kNotStored;
        // A root stored under another name is only logged, and reading goes on with it.
        if (!NamesEqual(m_StoredRoot.GetName(), name))
            PostLogEntry("name != m_OldBaseType.Name ()", 0, "", __LINE__, kCheckedReadAssertMode);
        int64_t position = static_cast<int64_t>(m_ObjectPosition);
        m_Frames.push_back(FieldFrame{m_StoredRoot, typeName, position, 1, m_StoredRoot.FirstChild(), position});
        return kStoredVariable;
    }

    FieldFrame& parent = m_Frames.back();
    TypeTreeIterator child = parent.cachedChild;
    int64_t position = parent.cachedChildPosition;
    // Fields read in stored order are found at once from the cached child.
    while (child && !NamesEqual(child.GetName(), name))
    {
        position = SkipStoredNode(child, position);
        child = child.NextSibling();
    }
    if (!child)
    {
        // Nothing matched from the cached child onward, so the search restarts at the first child.
        // This pass serves fields asked for out of stored order and is the only one that tries
        // former names, so an exact match at or after the cached child wins over a renamed field.
        position = parent.position;
        for (child = parent.node.FirstChild(); child; child = child.NextSibling())
        {
            if (NamesEqual(child.GetName(), name) || IsRenamedField(parent.typeName, name, child.GetName()))
                break;
            position = SkipStoredNode(child, position);
        }
        if (!child)
            return kNotStored;
    }
    parent.cachedChild = child;
    parent.cachedChildPosition = position;

    const TypeTreeNode& stored = child.GetNode();
    // Below an array node the first child is the count and the next is the element, which is
    // requested repeatedly under one name; each request stands for the next element. The index is
    // not compared with the stored count here, so callers must bound their loops.
    if (parent.node.GetNode().m_IsArray && child != parent.node.FirstChild() && !m_ArrayPositions.empty())
    {
        ArrayPosition& array = m_ArrayPositions.back();
        int32_t index = array.nextIndex;
        if (stored.m_ByteSize < 0 || (stored.m_MetaFlag & kCheckedReadAlignFlags))
        {
            int64_t elementPosition = position;
            int32_t elementIndex = 0;
            // A new entry has cachedIndex at INT32_MAX, so element 0 fails this test and starts
            // from the first element's position. Element 1 then resumes at element 0 and skips one
            // element, and so on, which keeps a pass over the whole array linear.
            if (index >= array.cachedIndex)
            {
                elementPosition = array.cachedPosition;
                elementIndex = array.cachedIndex;
            }
            for (; elementIndex < index && elementPosition <= ObjectEnd(); ++elementIndex)
                elementPosition = SkipStoredNode(child, elementPosition);
            array.cachedIndex = index;
            array.cachedPosition = elementPosition;
            position = elementPosition;
        }
        else
        {
            // Equal strides need no walk: element 5 of an array of 12-byte elements starts 60
            // bytes after element 0.
            position += static_cast<int64_t>(index) * stored.m_ByteSize;
        }
        array.nextIndex = index + 1;
    }

    // The push can move the frames in memory, so parent must not be used after it.
    m_Frames.push_back(FieldFrame{child, typeName, position, 1, child.FirstChild(), position});

    if (ignoreType || NamesEqual(child.GetType(), typeName))
    {
        if (stored.m_ByteSize < 0)
            return kStoredVariable;
        return (stored.m_MetaFlag & kCheckedReadAlignFlags) ? kStoredVariable : kStoredFixed;
    }
    if (converter != nullptr)
        *converter = FindConversion(child.GetType(), typeName);
    return kStoredOtherType;
}

void CheckedReadTransfer::EndTransfer()
{
    if (!m_Frames.empty())
        m_Frames.pop_back();
}

int CheckedReadTransfer::BeginArrayTransfer(const char* name, const char* typeName, int32_t& count)
{
    count = 0;
    int found = BeginTransfer(name, typeName, nullptr, false);
    if (found == kNotStored)
        return kNotStored;
    TypeTreeIterator sizeNode = m_Frames.back().node.FirstChild();
    if (found == kStoredOtherType || !m_Frames.back().node.GetNode().m_IsArray || !sizeNode)
    {
        // Closing the frame here lets the caller treat an array of another type or shape as
        // absent, with nothing left to end.
        EndTransfer();
        return kNotStored;
    }
    // The size is the array's first child, so it lies at the array's own position.
    if (NamesEqual(sizeNode.GetType(), kCommonStringInt))
        ReadScalarAt(count, GetCurrentPosition());
    else if (ConversionFunction conversion = FindConversion(sizeNode.GetType(), kCommonStringInt))
        conversion(&count, *this);
    // Each open array has its own entry, so an inner array does not disturb the element index of
    // the outer one.
    m_ArrayPositions.push_back(ArrayPosition{0, -1, INT32_MAX});
    return kStoredVariable;
}

void CheckedReadTransfer::EndArrayTransfer()
{
    if (!m_ArrayPositions.empty())
        m_ArrayPositions.pop_back();
    EndTransfer();
}

// A frame starts at version 1, so a type that sets no version counts as current when the data was
// stored with version 1.
void CheckedReadTransfer::SetCurrentVersion(int version)
{
    if (!m_Frames.empty())
        m_Frames.back().version = version;
}

bool CheckedReadTransfer::StoredVersionIsCurrent() const
{
    return !m_Frames.empty() && m_Frames.back().node.GetNode().m_Version == m_Frames.back().version;
}

bool CheckedReadTransfer::StoredVersionEquals(int version) const
{
    return !m_Frames.empty() && m_Frames.back().node.GetNode().m_Version == version;
}

bool CheckedReadTransfer::StoredVersionAtMost(int version) const
{
    return !m_Frames.empty() && m_Frames.back().node.GetNode().m_Version <= version;
}

void CheckedReadTransfer::SetCurrentTypeName(const char* typeName)
{
    if (!m_Frames.empty())
        m_Frames.back().typeName = typeName;
}

size_t CheckedReadTransfer::GetCurrentPosition() const
{
    return m_Frames.empty() ? m_ObjectPosition : static_cast<size_t>(m_Frames.back().position);
}

TypeTreeIterator CheckedReadTransfer::GetCurrentStoredNode() const
{
    return m_Frames.empty() ? TypeTreeIterator() : m_Frames.back().node;
}

// For an object at 100 with 20 bytes and an array at 108, the elements start at 112 and 8 bytes
// are left: a count of 8 passes and 9 is refused. A negative count is refused too and reaches the
// range check as a large unsigned number, -1 as 4294967295.
bool CheckedReadTransfer::CountFitsInObject(int32_t count)
{
    int64_t afterCount = static_cast<int64_t>(GetCurrentPosition()) + 4;
    int64_t left = ObjectEnd() > afterCount ? ObjectEnd() - afterCount : 0;
    uint32_t unsignedCount = static_cast<uint32_t>(count);
    if (count >= 0 && static_cast<int64_t>(unsignedCount) <= left)
        return true;
    m_Cache.CheckRange(static_cast<size_t>(afterCount), unsignedCount);
    return false;
}

// A fixed-size node adds its byte size, an array its count and elements, and any other node the
// lengths of its children in turn.
int64_t CheckedReadTransfer::SkipStoredNode(const TypeTreeIterator& node, int64_t position)
{
    const TypeTreeNode& stored = node.GetNode();
    // Past the end the position comes back unchanged, so nested walks unwind without reading
    // further counts.
    if (position > ObjectEnd())
        return position;
    if (stored.m_ByteSize >= 0 && !(stored.m_MetaFlag & kMetaFlagAnyChildUsesAlignBytes))
    {
        position += stored.m_ByteSize;
    }
    else if (stored.m_IsArray)
    {
        int32_t count = 0;
        ReadScalarAt(count, static_cast<size_t>(position));
        position += 4;
        TypeTreeIterator sizeNode = node.FirstChild();
        TypeTreeIterator element = sizeNode ? sizeNode.NextSibling() : TypeTreeIterator();
        uint32_t unsignedCount = static_cast<uint32_t>(count);
        // Elements of a class without stored fields take no bytes, however many there are.
        const bool elementsStoreNothing = element && element.GetNode().m_ByteSize == 0 &&
                                          !(element.GetNode().m_MetaFlag & kCheckedReadAlignFlags);
        if (unsignedCount > 0 && element && !elementsStoreNothing)
        {
            // A count larger than the bytes left cannot be real; stop the walk past the end
            // instead of looping over it.
            if (static_cast<int64_t>(unsignedCount) > ObjectEnd() - position)
            {
                m_Cache.CheckRange(static_cast<size_t>(position), unsignedCount);
                return ObjectEnd() + 1;
            }
            const TypeTreeNode& elementNode = element.GetNode();
            if (elementNode.m_ByteSize < 0 || (elementNode.m_MetaFlag & kCheckedReadAlignFlags))
            {
                for (uint32_t i = 0; i < unsignedCount && position <= ObjectEnd(); ++i)
                    position = SkipStoredNode(element, position);
            }
            else
            {
                position += static_cast<int64_t>(unsignedCount) * elementNode.m_ByteSize;
            }
        }
    }
    else
    {
        for (TypeTreeIterator child = node.FirstChild(); child && position <= ObjectEnd(); child = child.NextSibling())
            position = SkipStoredNode(child, position);
    }
    // Padding follows the node's own bytes and rounds the absolute position. An array of three
    // 1-byte elements at 20 has its count in 20 to 23 and its elements in 24 to 26, so 27 becomes
    // 28.
    if (stored.m_MetaFlag & kMetaFlagAlignBytes)
        position = (position + 3) & ~int64_t(3);
    return position;
}

// A missing character array or a count that does not fit leaves the string as it was, while a
// stored count of 0 empties it.
void CheckedReadTransfer::ReadStoredString(std::string& value)
{
    int32_t count = 0;
    if (BeginArrayTransfer(kCommonStringArray, kCommonStringArray, count) == kNotStored)
        return;
    if (CountFitsInObject(count))
    {
        value.resize(static_cast<uint32_t>(count));
        if (count > 0 && BeginTransfer(kCommonStringData, kCommonStringChar, nullptr, true) != kNotStored)
        {
            // The element's type name was ignored above, so its size is tested instead: only
            // 1-byte elements can be copied as one run.
            if (GetCurrentStoredNode().GetNode().m_ByteSize == 1)
            {
                m_Cache.SetPosition(GetCurrentPosition());
                m_Cache.ReadLarge(value.data(), value.size());
            }
            EndTransfer();
        }
    }
    EndArrayTransfer();
}

bool CheckedReadTransfer::BeginTypelessData(const char* name, uint32_t& size, size_t& bytesPosition)
{
    int32_t count = 0;
    if (BeginArrayTransfer(name, kCommonStringTypelessData, count) == kNotStored)
        return false;
    // The position comes from the open frame, so it and the count check must precede
    // EndArrayTransfer.
    bytesPosition = GetCurrentPosition() + 4;
    bool fits = CountFitsInObject(count);
    EndArrayTransfer();
    size = static_cast<uint32_t>(count);
    return fits;
}

// Expects the frame of the reference itself to be open, since both halves are looked up as its
// children.
void CheckedReadTransfer::TransferPPtrInstanceID(int32_t& instanceID)
{
    SerializedReference reference{0, 0};
    bool hasFileID = false;
    bool hasPathID = false;
    ConversionFunction converter = nullptr;
    int found = BeginTransfer(kCheckedReadFileID, kCommonStringInt, &converter, false);
    if (found != kNotStored)
    {
        // A half counts as present only if its value could be read, directly or through a
        // conversion; a retyped one without a conversion is treated as missing.
        hasFileID = found > 0 || converter != nullptr;
        if (found > 0)
            ReadScalarAt(reference.fileID, GetCurrentPosition());
        else if (converter != nullptr)
            converter(&reference.fileID, *this);
        EndTransfer();
    }
    found = BeginTransfer(kCheckedReadPathID, kCommonStringSInt64, &converter, false);
    if (found != kNotStored)
    {
        hasPathID = found > 0 || converter != nullptr;
        if (found > 0)
            ReadScalarAt(reference.pathID, GetCurrentPosition());
        else if (converter != nullptr)
            converter(&reference.pathID, *this);
        EndTransfer();
    }
    if (NeedsInstanceIDRemapping())
    {
        // One half is enough, and the other then stays 0. With neither, instanceID keeps its
        // value.
        if (hasFileID || hasPathID)
            instanceID = ConvertSerializedReferenceToInstanceID(reference);
    }
    else if (hasFileID)
    {
        // Without remapping the file ID field holds the instance ID itself, and the path ID is not
        // used.
        instanceID = reference.fileID;
    }
}
