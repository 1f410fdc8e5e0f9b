/*
 * Turns an object's fields into a flat byte stream by running the object's own Transfer routine
 * with this class as the visitor. Transfer handles a field and its alignment flag, while
 * TransferValue picks the layout from the type and calls itself for elements and pair halves. No
 * names are stored, so the reader must visit the same fields in the same order.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/ObjectModel/Serialize/CacheStreamWriter.h"
#include "Runtime/ObjectModel/Serialize/SerializeTraits.h"
#include "Runtime/ObjectModel/Serialize/SerializedReferenceHooks.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"

// Writes field values in visit order, with no names, tags or per-field lengths: the bare
// values in native (little-endian) order with the alignment the routine asks for.
class StreamWriteTransfer : public TransferBase
{
public:
    explicit StreamWriteTransfer(uint32_t flags = 0) : TransferBase(flags) {}

    CacheStreamWriter& GetStream() { return m_Cache; }

    static constexpr bool IsWriting() { return true; }

    template <class T>
    void Transfer(T& value, const char* name, uint32_t metaFlags = kMetaFlagNone)
    {
        TransferValue(value);
        if (metaFlags & kMetaFlagAlignBytes)
            Align();
    }

    // An object root: the routine alone.
    template <class T>
    void TransferRoot(T& object, const char* typeName)
    {
        object.Transfer(*this);
    }

    // Byte blobs: any byte container with data() and size() (std::vector, dynamic_array).
    template <class ByteArray>
    void TransferTypelessData(ByteArray& data, const char* name, uint32_t metaFlags = kMetaFlagNone)
    {
        int32_t size = static_cast<int32_t>(data.size());
        m_Cache.WriteValue(size);
        m_Cache.WriteLarge(data.data(), data.size());
        Align();
    }

    // Without remapping the instance ID travels in the file ID slot, where the reader picks it up:
    // 1234 becomes (1234, 0). With remapping and no hook installed it becomes (0, 1234).
    void TransferPPtrInstanceID(int32_t& instanceID)
    {
        SerializedReference reference{instanceID, 0};
        if (NeedsInstanceIDRemapping())
            reference = ConvertInstanceIDToSerializedReference(instanceID);
        // Written one by one, 4 and 8 bytes, because the struct may have padding between them and
        // the reader expects 12 bytes.
        m_Cache.WriteValue(reference.fileID);
        m_Cache.WriteValue(reference.pathID);
    }

    void Align() { m_Cache.Align(); }

private:
    template <class T>
    void TransferValue(T& value)
    {
        if constexpr (std::is_enum_v<T> || kIsSerializeScalar<T>)
        {
            m_Cache.WriteValue(value);
        }
        else if constexpr (std::is_same_v<T, std::string>)
        {
            m_Cache.WriteValue(static_cast<int32_t>(value.size()));
            m_Cache.WriteLarge(value.data(), value.size());
            Align();
        }
        else if constexpr (kIsSerializeArray<T>)
        {
            // The elements of std::vector<bool> are proxies, not bools that the loop below could
            // bind to.
            static_assert(!std::is_same_v<T, std::vector<bool>>, "use std::vector<uint8_t> for bool arrays");
            // The count goes first, then the elements: a std::map<int32_t, int32_t> of {1: 10, 2:
            // 20} is written as 2, 1, 10, 2, 20.
            m_Cache.WriteValue(static_cast<int32_t>(value.size()));
            for (auto& element : value)
            {
                if constexpr (IsStdVector<T>::value)
                {
                    // Elements skip Transfer, so no alignment flag applies between them; strings
                    // still align themselves.
                    TransferValue(element);
                }
                else
                {
                    // Set and map elements are const; their routines take a copy.
                    typename SerializeArrayElement<T>::Type copy(element);
                    TransferValue(copy);
                }
            }
        }
        else if constexpr (IsStdPair<T>::value)
        {
            TransferValue(value.first);
            TransferValue(value.second);
        }
        else
        {
            // A nested class gets this same writer, so its fields land inline with no marker
            // around them.
            value.Transfer(*this);
        }
    }

    CacheStreamWriter m_Cache;
};
