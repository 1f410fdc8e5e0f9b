#pragma once

#include <cstdint>

// Transfers one object reference, held as an instance ID, through any transfer visitor:
// - the stream writer and readers store the pair "m_FileID" (int32) and "m_PathID" (int64):
//   with transfer option 0x1 the file-relative reference of the installed conversion hooks
//   (SerializedReferenceHooks.h), without it the instance ID as file ID and 0 as path ID;
// - RemapTransfer passes the ID through its functor and, when it writes back, stores the answer;
// - TypeTreeTransfer adds the nodes "m_FileID" ("int") and "m_PathID" ("SInt64");
// - CheckedReadTransfer reads both by name, converting retyped values.
// The field itself is transferred as a structure (its type name "PPtr<ClassName>").
template <class TransferFunction>
void TransferPPtr(int32_t& instanceID, TransferFunction& transfer)
{
    transfer.TransferPPtrInstanceID(instanceID);
}
