#pragma once

#include <cstdint>

#include "Runtime/ObjectModel/LoadingReferenceRange.h"

// An object reference as files store it: the file (0 = the file being read or written) and
// the object's local identifier in that file. (0, 0) is null.
struct SerializedReference
{
    int32_t fileID;
    int64_t pathID;
};

using InstanceIDToSerializedReferenceHook = SerializedReference (*)(int32_t instanceID);
using SerializedReferenceToInstanceIDHook = int32_t (*)(const SerializedReference& reference);

// The persistent manager installs the conversions between instance IDs and file-relative
// references; null hooks restore the neutral form below.
void SetSerializedReferenceHooks(InstanceIDToSerializedReferenceHook toReference,
                                 SerializedReferenceToInstanceIDHook toInstanceID);

// With a hook, the hook's answer. Without one, the reference stays inside the file being
// read or written: file ID 0 with the instance ID as path ID, and back; a reference into
// another file, or a path ID no instance ID can hold, reads as null.
SerializedReference ConvertInstanceIDToSerializedReference(int32_t instanceID);
int32_t ConvertSerializedReferenceToInstanceIDThroughHook(const SerializedReference& reference);

// Asked for every reference a read meets: a same-file reference of the preallocated range being
// read is answered inline, by the arithmetic the persistent manager's hook would apply.
inline int32_t ConvertSerializedReferenceToInstanceID(const SerializedReference& reference)
{
    if (int32_t instanceID = LoadingRangeInstanceID(reference.fileID, reference.pathID))
        return instanceID;
    return ConvertSerializedReferenceToInstanceIDThroughHook(reference);
}
