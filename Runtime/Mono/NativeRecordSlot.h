#pragma once

#include "Platform/Xelcor/ObjectLayout.h"

// Managed engine classes whose data lives in a native record keep the record's address in their
// first field, right after the object header.
template <class Record>
Record*& NativeRecordSlot(XelcorObject* wrapper)
{
    return *reinterpret_cast<Record**>(reinterpret_cast<char*>(wrapper) + xelcor::kObjectHeaderSize);
}
