#pragma once

#include <cstdint>

#include "Runtime/ObjectModel/Serialize/SerializeTraits.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"

class TypeTreeTransfer;

// A vector field whose stream aligns to 4 bytes after its elements (byte arrays). Every visitor
// sees the same bytes as a field flagged kMetaFlagAlignBytes; the type tree carries the mark
// on the field's "Array" node, where stored layouts of these fields have it.
template <class TransferFunction, class Array>
void TransferAlignedArray(TransferFunction& transfer, Array& array, const char* name, uint32_t metaFlags = 0)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginTransfer(name, SerializeTypeName<Array>(), &array, metaFlags);
        transfer.BeginArrayTransfer(kCommonStringArray, kCommonStringArray, kMetaFlagNone);
        typename Array::value_type element{};
        transfer.Transfer(element, kCommonStringData);
        transfer.EndArrayTransfer();
        transfer.Align();
        transfer.EndTransfer();
    }
    else
    {
        transfer.Transfer(array, name, metaFlags | kMetaFlagAlignBytes);
    }
}
