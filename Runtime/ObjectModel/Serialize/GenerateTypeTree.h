#pragma once

#include <cstdint>

#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

// Resets tree and fills it with the layout data's routine produces, under a root "Base" of
// the given type name, with byte offsets into data.
template <class T>
void GenerateTypeTree(T& data, const char* typeName, TypeTree& tree, uint32_t options)
{
    tree.Reset();
    TypeTreeTransfer transfer(tree, options);
    transfer.SetObjectRange(&data, sizeof(T));
    transfer.TransferRoot(data, typeName);
}
