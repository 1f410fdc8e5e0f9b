#pragma once

#include "Runtime/ObjectModel/ClassRecord.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

// Lets a visitor's TransferRoot run an object's own routine through its virtual transfer, for
// code that holds the object only as an Object.
struct SerializedObjectRoot
{
    Object& object;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        object.VirtualRedirectTransfer(transfer);
    }
};

// The layout the object's class writes, under a root "Base" typed with the class name.
inline void GenerateObjectTypeTree(Object& object, TypeTree& tree, uint32_t options)
{
    tree.Reset();
    TypeTreeTransfer transfer(tree, options);
    const ClassRecord* record = Object::FindClassRecord(object.GetClassID());
    transfer.SetObjectRange(&object, record != nullptr ? size_t(record->size) : sizeof(Object));
    SerializedObjectRoot root{object};
    transfer.TransferRoot(root, object.GetClassName());
}
