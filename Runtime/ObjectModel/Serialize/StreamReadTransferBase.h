#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/ObjectModel/Serialize/CacheStreamReader.h"
#include "Runtime/ObjectModel/Serialize/SerializeTraits.h"
#include "Runtime/ObjectModel/Serialize/SerializedReferenceHooks.h"
#include "Runtime/ObjectModel/Serialize/SwapEndianBytes.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"

// The two streamed readers share everything but the byte order. Field routines are run with
// the derived visitor, so each instantiates the routine for its own type. Stored lengths and
// counts are unsigned and checked against the bytes left in the object before anything is
// allocated; a bad one fails the read with the corrupted-file message of the stream.
template <class Derived, bool kSwapBytes>
class StreamReadTransferBase : public TransferBase
{
public:
    StreamReadTransferBase(uint32_t flags, MemoryLabel label) : TransferBase(flags), m_MemoryLabel(label) {}

    CacheStreamReader& GetStream() { return m_Cache; }
    MemoryLabel GetMemoryLabel() const { return m_MemoryLabel; }
    void SetMemoryLabel(MemoryLabel label) { m_MemoryLabel = label; }

    static constexpr bool IsReading() { return true; }
    bool IsReadingPPtr() const { return true; }

    template <class T>
    void Transfer(T& value, const char* name, uint32_t metaFlags = kMetaFlagNone)
    {
        if constexpr (kIsQueuedReferencePairList<T>)
        {
            if (!TakeSingleQueuedPair(value))
                TransferValue(value);
        }
        else
        {
            TransferValue(value);
        }
        if (metaFlags & kMetaFlagAlignBytes)
            Align();
    }

    template <class T>
    void TransferRoot(T& object, const char* typeName)
    {
        object.Transfer(Self());
    }

    // int32 size, the bytes, then alignment; a size of 0 reads nothing more and does not align.
    // Byte blobs: any byte container with data(), size() and resize() (std::vector, dynamic_array).
    template <class ByteArray>
    void TransferTypelessData(ByteArray& data, const char* name, uint32_t metaFlags = kMetaFlagNone)
    {
        uint32_t size = ReadCount();
        data.resize(0);
        if (size == 0)
            return;
        if (!CountFits(size, 1))
            return;
        data.resize(size);
        if (data.size() != size)
            return;
        m_Cache.ReadLarge(data.data(), size);
        Align();
    }

    void TransferPPtrInstanceID(int32_t& instanceID)
    {
        SerializedReference reference{0, 0};
        ReadScalar(reference.fileID);
        ReadScalar(reference.pathID);
        instanceID = NeedsInstanceIDRemapping() ? ConvertSerializedReferenceToInstanceID(reference) : reference.fileID;
    }

    // A stored reference that names an object already queued by the load in progress, in its
    // own file's preallocated range: that object with its class, the reference consumed. No
    // object, nothing consumed, for every other reference (the caller then reads it the general way, which
    // gives the same object for these). Most references of a scene are of this kind, so the
    // pair is taken with one bounds check and never becomes an instance ID.
    QueuedReference TakeQueuedReference()
    {
        if ((GetFlags() & kResolvesFileReferences) != kResolvesFileReferences)
            return {};
        // The cursor never wraps (see CacheStreamReader), so the sum cannot overflow.
        const size_t cursor = m_Cache.GetSpanCursorOffset();
        if (cursor + kStoredReferenceSize > m_Cache.GetSpanReadableLength())
            return {};
        const QueuedReference queued = FindQueuedForStoredBytes(m_Cache.GetSpanBegin() + cursor);
        if (queued.object != nullptr)
            m_Cache.SetSpanCursorOffset(cursor + kStoredReferenceSize);
        return queued;
    }

    // n raw bytes at the cursor; long runs bypass the block cache.
    void ReadDirect(void* destination, size_t size) { m_Cache.ReadLarge(destination, size); }

    void Align() { m_Cache.Align(); }

protected:
    static constexpr uint32_t kResolvesFileReferences = kTransferOptionFileReferences | kTransferOptionLoadingPath;
    static constexpr size_t kStoredReferenceSize = sizeof(int32_t) + sizeof(int64_t);

    // A list of (scalar, reference) pairs whose reference can be taken from the load's queue
    // (a game object's components).
    template <class T>
    static constexpr bool IsQueuedReferencePairList()
    {
        if constexpr (IsStdVector<T>::value)
        {
            using Element = typename T::value_type;
            if constexpr (IsStdPair<Element>::value)
                return kIsSerializeScalar<typename Element::first_type> &&
                       requires(const QueuedReference& queued) { Element::second_type::FromQueued(queued); };
        }
        return false;
    }
    template <class T>
    static constexpr bool kIsQueuedReferencePairList = IsQueuedReferencePairList<T>();

    // A list of one pair whose reference names a queued object of the load, read in one go
    // with one bounds check; false, nothing consumed, for every other list (the general read
    // then gives the same result). Most game objects have exactly one component here.
    template <class List>
    bool TakeSingleQueuedPair(List& list)
    {
        using Element = typename List::value_type;
        using Key = typename Element::first_type;
        constexpr size_t kStoredSize = sizeof(uint32_t) + sizeof(Key) + kStoredReferenceSize;
        if ((GetFlags() & kResolvesFileReferences) != kResolvesFileReferences)
            return false;
        const size_t cursor = m_Cache.GetSpanCursorOffset();
        if (cursor + kStoredSize > m_Cache.GetSpanReadableLength())
            return false;
        const uint8_t* bytes = m_Cache.GetSpanBegin() + cursor;
        uint32_t count;
        std::memcpy(&count, bytes, sizeof(count));
        if constexpr (kSwapBytes)
            SwapEndianBytes(count);
        if (count != 1)
            return false;
        const QueuedReference queued = FindQueuedForStoredBytes(bytes + sizeof(uint32_t) + sizeof(Key));
        if (queued.object == nullptr)
            return false;
        Key key;
        std::memcpy(&key, bytes + sizeof(uint32_t), sizeof(key));
        if constexpr (kSwapBytes)
            SwapEndianBytes(key);
        list.clear();
        list.push_back(Element(key, Element::second_type::FromQueued(queued)));
        if (list.size() != 1)
            return false;
        m_Cache.SetSpanCursorOffset(cursor + kStoredSize);
        return true;
    }

    // The queued object a stored reference (file ID, then path ID) names, from its bytes.
    static QueuedReference FindQueuedForStoredBytes(const uint8_t* bytes)
    {
        int32_t fileID;
        int64_t pathID;
        std::memcpy(&fileID, bytes, sizeof(fileID));
        std::memcpy(&pathID, bytes + sizeof(fileID), sizeof(pathID));
        if constexpr (kSwapBytes)
        {
            SwapEndianBytes(fileID);
            SwapEndianBytes(pathID);
        }
        return FindQueuedForStoredReference(fileID, pathID);
    }

    Derived& Self() { return static_cast<Derived&>(*this); }

    template <class T>
    void ReadScalar(T& value)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            // A C++ bool holds only 0 or 1, whatever byte the data has.
            uint8_t byte = 0;
            m_Cache.ReadValue(byte);
            value = byte != 0;
        }
        else
        {
            m_Cache.ReadValue(value);
            if constexpr (kSwapBytes)
                SwapEndianBytes(value);
        }
    }

    uint32_t ReadCount()
    {
        uint32_t count = 0;
        ReadScalar(count);
        return count;
    }

    // Whether count elements of at least minimumSize bytes each fit in what is left of the
    // object (compared in 64 bits); if not, the stream logs the corruption and stops.
    bool CountFits(uint32_t count, size_t minimumSize)
    {
        return m_Cache.CheckBytesLeft(static_cast<uint64_t>(count) * (minimumSize == 0 ? 1 : minimumSize));
    }

    template <class T>
    static constexpr size_t MinimumStoredSize()
    {
        if constexpr (std::is_enum_v<T> || kIsSerializeScalar<T>)
            return sizeof(T);
        else if constexpr (std::is_same_v<T, std::string> || kIsSerializeArray<T>)
            return 4;
        else
            return 1;
    }

    template <class T>
    void TransferValue(T& value)
    {
        if constexpr (std::is_enum_v<T>)
        {
            std::underlying_type_t<T> raw{};
            ReadScalar(raw);
            value = static_cast<T>(raw);
        }
        else if constexpr (kIsSerializeScalar<T>)
        {
            ReadScalar(value);
        }
        else if constexpr (std::is_same_v<T, std::string>)
        {
            uint32_t length = ReadCount();
            if (!CountFits(length, 1))
            {
                value.clear();
                return;
            }
            value.resize(length);
            m_Cache.ReadLarge(value.data(), length);
            Align();
        }
        else if constexpr (IsStdVector<T>::value)
        {
            static_assert(!std::is_same_v<T, std::vector<bool>>, "use std::vector<uint8_t> for bool arrays");
            using Element = typename T::value_type;
            uint32_t count = ReadCount();
            if (!CountFits(count, MinimumStoredSize<Element>()))
            {
                value.clear();
                return;
            }
            if constexpr (kIsSerializeScalar<Element>)
            {
                // Every element is overwritten by the read (a failed read zero-fills), so the
                // old contents need not be cleared first.
                value.resize(count);
                m_Cache.ReadLarge(value.data(), count * sizeof(Element));
                if constexpr (kSwapBytes && sizeof(Element) > 1)
                {
                    for (Element& element : value)
                        SwapEndianBytes(element);
                }
            }
            else
            {
                value.clear();
                value.resize(count);
                for (Element& element : value)
                    TransferValue(element);
            }
        }
        else if constexpr (kIsSerializeArray<T>)
        {
            using Element = typename SerializeArrayElement<T>::Type;
            uint32_t count = ReadCount();
            value.clear();
            if (!CountFits(count, MinimumStoredSize<Element>()))
                return;
            for (uint32_t i = 0; i < count; ++i)
            {
                Element element{};
                TransferValue(element);
                value.insert(value.end(), std::move(element));
            }
        }
        else if constexpr (IsStdPair<T>::value)
        {
            TransferValue(value.first);
            TransferValue(value.second);
        }
        else
        {
            value.Transfer(Self());
        }
    }

    CacheStreamReader m_Cache;
    MemoryLabel m_MemoryLabel;
};
