#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/ObjectModel/Serialize/SerializeTraits.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"

// Builds the TypeTree that describes the layout a field routine produces: one node per
// visited field, sizes summed upwards (-1 once anything is variable), align flags kept where
// the stream aligns, and where each field lives in the object's memory. It cannot fail.
class TypeTreeTransfer : public TransferBase
{
public:
    TypeTreeTransfer(TypeTree& tree, uint32_t flags);

    static constexpr bool IsTypeTreeTransfer() { return true; }

    // The object whose field addresses become byte offsets, and a second range (a script
    // component's managed instance) whose offsets are stored with bit 31 set.
    void SetObjectRange(const void* object, size_t size);
    void SetSecondaryRange(const void* data, size_t size);

    template <class T>
    void Transfer(T& value, const char* name, uint32_t metaFlags = kMetaFlagNone)
    {
        // The align flag is set after the field (as Align does), so that its children do
        // not inherit it.
        BeginTransfer(name, SerializeTypeName<T>(), &value, metaFlags & ~kMetaFlagAlignBytes);
        TransferContent(value);
        EndTransfer();
        if (metaFlags & kMetaFlagAlignBytes)
            Align();
    }

    // The object's root node: named "Base" and typed with the class name.
    template <class T>
    void TransferRoot(T& object, const char* typeName)
    {
        BeginTransfer(kCommonStringBase, typeName, &object, 0);
        object.Transfer(*this);
        EndTransfer();
    }

    template <class ByteArray>
    void TransferTypelessData(ByteArray& data, const char* name, uint32_t metaFlags = kMetaFlagNone)
    {
        DescribeTypelessData(name, metaFlags);
    }
    void DescribeTypelessData(const char* name, uint32_t metaFlags);
    void TransferPPtrInstanceID(int32_t& instanceID);

    void BeginTransfer(const char* name, const char* typeName, const void* address, uint32_t metaFlags);
    void EndTransfer();
    void BeginArrayTransfer(const char* name, const char* typeName, uint32_t metaFlags);
    void EndArrayTransfer();
    // Sets the byte size of the open node (fixed-size values).
    void SetByteSize(int32_t size);
    void SetVersion(int version);
    void Align();
    // ORs flags into the open node (types that mark their node).
    void AddMetaFlag(uint32_t flags);

private:
    template <class T>
    void TransferContent(T& value)
    {
        if constexpr (std::is_enum_v<T> || kIsSerializeScalar<T>)
        {
            SetByteSize(sizeof(T));
        }
        else if constexpr (std::is_same_v<T, std::string>)
        {
            BeginArrayTransfer(kCommonStringArray, kCommonStringArray, kMetaFlagHidden);
            char element = 0;
            Transfer(element, kCommonStringData);
            EndArrayTransfer();
            Align();
        }
        else if constexpr (kIsSerializeArray<T>)
        {
            BeginArrayTransfer(kCommonStringArray, kCommonStringArray, kMetaFlagNone);
            typename SerializeArrayElement<T>::Type element{};
            Transfer(element, kCommonStringData);
            EndArrayTransfer();
        }
        else if constexpr (IsStdPair<T>::value)
        {
            Transfer(value.first, kCommonStringFirst);
            Transfer(value.second, kCommonStringSecond);
        }
        else
        {
            value.Transfer(*this);
        }
    }

    TypeTree* m_Tree;
    TypeTreeIterator m_Active;
    // The open nodes from the root down; the last one is m_Active.
    std::vector<uint32_t> m_OpenNodes;
    const uint8_t* m_ObjectBegin = nullptr;
    size_t m_ObjectSize = 0;
    const uint8_t* m_SecondaryBegin = nullptr;
    size_t m_SecondarySize = 0;
    int32_t m_FieldIndex = 0;
};
