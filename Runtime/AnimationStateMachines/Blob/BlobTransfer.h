#pragma once

// Transfer of relocatable records for every visitor. A record declares
//
//     static const char* GetTypeString();
//     template <class TransferFunction>
//     void Transfer(TransferFunction& transfer, kinetra::memory::Allocator& allocator);
//
// and visits its scalars with transfer.Transfer, its single links with TransferBlobPointer, its
// counted arrays with TransferBlobArray and its nested records with TransferBlobRecord. Every
// record a read needs comes from the allocator (new arrays zero-filled), and a link that is
// null when visited gets a default record first, when writing as well as reading. Stored
// counts are checked against the bytes left before anything is allocated. The blob holds no
// object reference, so the remap visitor sees nothing.

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Runtime/AnimationStateMachines/Blob/BlobAllocation.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/ObjectModel/Serialize/SerializeTraits.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeCommonStrings.h"

class TypeTreeTransfer;
class CheckedReadTransfer;
class StreamReadTransfer;
class SwappedStreamReadTransfer;
class StreamWriteTransfer;
class RemapTransfer;

namespace kinetra
{
namespace blobtransfer
{
template <class TF> inline constexpr bool kDescribes = std::is_same_v<TF, TypeTreeTransfer>;
template <class TF> inline constexpr bool kChecked = std::is_same_v<TF, CheckedReadTransfer>;
template <class TF> inline constexpr bool kRemaps = std::is_same_v<TF, RemapTransfer>;
template <class TF> inline constexpr bool kStreamedRead =
    std::is_same_v<TF, StreamReadTransfer> || std::is_same_v<TF, SwappedStreamReadTransfer>;
template <class TF> inline constexpr bool kPlainRead = std::is_same_v<TF, StreamReadTransfer>;

inline constexpr const char kOffsetPtrTypeName[] = "OffsetPtr";

template <class T> struct LinkTarget { using Type = void; static constexpr bool kIsLink = false; };
template <class T> struct LinkTarget<OffsetPtr<T>> { using Type = T; static constexpr bool kIsLink = true; };

template <class E, class TF>
inline constexpr bool kNeedsAllocator = requires(E& element, TF& transfer, memory::Allocator& allocator) {
    element.Transfer(transfer, allocator);
};

// The fewest stored bytes an element can take: bounds how many a stored count may claim.
template <class E>
constexpr size_t MinimumStoredSize()
{
    if constexpr (kIsSerializeScalar<E>)
        return sizeof(E);
    else if constexpr (std::is_same_v<E, Vector2f>)
        return 8;
    else if constexpr (std::is_trivially_copyable_v<E> && !LinkTarget<E>::kIsLink && sizeof(E) >= 16 && alignof(E) == 16)
        return 16;
    else
        return 4;
}

// Elements the plain read takes as one block: their stored bytes are their memory bytes.
template <class E>
inline constexpr bool kReadAsBlock = std::is_same_v<E, uint32_t> || std::is_same_v<E, int32_t> ||
                                     std::is_same_v<E, float> || std::is_same_v<E, Vector2f>;

template <class TF>
bool CheckedCountFits(TF& transfer, int32_t count, size_t minimumSize)
{
    const size_t afterCount = transfer.GetCurrentPosition() + 4;
    const size_t end = transfer.GetStream().GetMaximumPosition();
    const uint64_t left = end > afterCount ? end - afterCount : 0;
    if (count >= 0 && static_cast<uint64_t>(count) * minimumSize <= left)
        return true;
    transfer.GetStream().CheckRange(afterCount, static_cast<size_t>(static_cast<uint32_t>(count)) * minimumSize);
    return false;
}
}  // namespace blobtransfer

template <class TF, class R>
void TransferBlobRecord(TF& transfer, R& record, const char* name, memory::Allocator& allocator)
{
    using namespace blobtransfer;
    if constexpr (kRemaps<TF>)
    {
        return;
    }
    else if constexpr (kDescribes<TF>)
    {
        transfer.BeginTransfer(name, R::GetTypeString(), &record, 0);
        record.Transfer(transfer, allocator);
        transfer.EndTransfer();
    }
    else if constexpr (kChecked<TF>)
    {
        const int found = transfer.BeginTransfer(name, R::GetTypeString(), nullptr, false);
        if (found == 0)
            return;
        if (found > 0)
            record.Transfer(transfer, allocator);
        transfer.EndTransfer();
    }
    else
    {
        record.Transfer(transfer, allocator);
    }
}

// A single link, stored as its target inline.
template <class TF, class R>
void TransferBlobPointer(TF& transfer, OffsetPtr<R>& link, const char* name, memory::Allocator& allocator)
{
    using namespace blobtransfer;
    if constexpr (kRemaps<TF>)
    {
        return;
    }
    else if constexpr (kDescribes<TF>)
    {
        R prototype;
        transfer.BeginTransfer(name, kOffsetPtrTypeName, &link, 0);
        TransferBlobRecord(transfer, link.IsNull() ? prototype : *link, kCommonStringData, allocator);
        transfer.EndTransfer();
    }
    else
    {
        if (link.IsNull())
            link.Set(NewBlobRecord<R>(allocator));
        if (link.IsNull())
            return;
        if constexpr (kChecked<TF>)
        {
            const int found = transfer.BeginTransfer(name, kOffsetPtrTypeName, nullptr, false);
            if (found == 0)
                return;
            if (found > 0)
                TransferBlobRecord(transfer, *link, kCommonStringData, allocator);
            transfer.EndTransfer();
        }
        else
        {
            TransferBlobRecord(transfer, *link, kCommonStringData, allocator);
        }
    }
}

template <class TF, class E>
void TransferBlobElement(TF& transfer, E& element, memory::Allocator& allocator)
{
    using namespace blobtransfer;
    if constexpr (LinkTarget<E>::kIsLink)
        TransferBlobPointer(transfer, element, kCommonStringData, allocator);
    else if constexpr (kNeedsAllocator<E, TF>)
        TransferBlobRecord(transfer, element, kCommonStringData, allocator);
    else
        transfer.Transfer(element, kCommonStringData);
}

namespace blobtransfer
{
template <class TF, class E>
void ReadStreamedElements(TF& transfer, E* elements, uint32_t count, memory::Allocator& allocator)
{
    if constexpr (kPlainRead<TF> && kReadAsBlock<E>)
    {
        transfer.ReadDirect(elements, sizeof(E) * static_cast<size_t>(count));
    }
    else if constexpr (kPlainRead<TF> && std::is_same_v<E, bool>)
    {
        // The bytes come as one block; a C++ bool then holds only 0 or 1.
        uint8_t* bytes = reinterpret_cast<uint8_t*>(elements);
        transfer.ReadDirect(bytes, count);
        for (uint32_t i = 0; i < count; ++i)
            bytes[i] = bytes[i] != 0 ? 1 : 0;
    }
    else
    {
        for (uint32_t i = 0; i < count; ++i)
            TransferBlobElement(transfer, elements[i], allocator);
    }
}
}  // namespace blobtransfer

// A counted array: the uint32 count, then the elements in order (a link element as its record).
// Reading replaces the array with a new one (the old one stays, unused, in the allocator).
template <class TF, class E>
void TransferBlobArray(TF& transfer, uint32_t& count, OffsetPtr<E>& data, const char* name, memory::Allocator& allocator)
{
    using namespace blobtransfer;
    if constexpr (kRemaps<TF>)
    {
        return;
    }
    else if constexpr (kDescribes<TF>)
    {
        transfer.BeginTransfer(name, kCommonStringVector, &count, 0);
        transfer.BeginArrayTransfer(kCommonStringArray, kCommonStringArray, 0);
        E prototype{};
        TransferBlobElement(transfer, prototype, allocator);
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
    }
    else if constexpr (std::is_same_v<TF, StreamWriteTransfer>)
    {
        uint32_t stored = data.IsNull() ? 0 : count;
        transfer.Transfer(stored, kCommonStringSize);
        for (uint32_t i = 0; i < stored; ++i)
            TransferBlobElement(transfer, data[i], allocator);
    }
    else if constexpr (kStreamedRead<TF>)
    {
        uint32_t stored = 0;
        transfer.Transfer(stored, kCommonStringSize);
        count = 0;
        data.Set(nullptr);
        if (stored == 0 || !transfer.GetStream().CheckBytesLeft(uint64_t(stored) * MinimumStoredSize<E>()))
            return;
        E* elements = NewZeroedBlobArray<E>(allocator, stored);
        if (elements == nullptr)
            return;
        data.Set(elements);
        count = stored;
        ReadStreamedElements(transfer, elements, stored, allocator);
    }
    else
    {
        static_assert(kChecked<TF>, "an unknown transfer visitor");
        const int found = transfer.BeginTransfer(name, kCommonStringVector, nullptr, false);
        if (found == 0)
            return;
        int32_t stored = 0;
        if (found < 0 || transfer.BeginArrayTransfer(kCommonStringArray, kCommonStringArray, stored) == 0)
        {
            transfer.EndTransfer();
            return;
        }
        if (CheckedCountFits(transfer, stored, MinimumStoredSize<E>()))
        {
            E* elements = NewZeroedBlobArray<E>(allocator, static_cast<uint32_t>(stored));
            data.Set(elements);
            count = elements == nullptr ? 0 : static_cast<uint32_t>(stored);
            for (uint32_t i = 0; i < count; ++i)
                TransferBlobElement(transfer, elements[i], allocator);
        }
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
    }
}

template <class TF, class E>
void TransferBlobArray(TF& transfer, BlobArray<E>& array, const char* name, memory::Allocator& allocator)
{
    TransferBlobArray(transfer, array.count, array.data, name, allocator);
}
}  // namespace kinetra
