/*
 * Converts between instance IDs and stored references through two process-wide function pointers,
 * which start out null. Each conversion loads its pointer once and falls back to a same-file form
 * when it is null.
 */
#include "Runtime/ObjectModel/Serialize/SerializedReferenceHooks.h"

#include <atomic>
#include <limits>

namespace
{
std::atomic<InstanceIDToSerializedReferenceHook> gInstanceIDToSerializedReference{nullptr};
std::atomic<SerializedReferenceToInstanceIDHook> gSerializedReferenceToInstanceID{nullptr};
}  // namespace

void SetSerializedReferenceHooks(InstanceIDToSerializedReferenceHook toReference,
                                 SerializedReferenceToInstanceIDHook toInstanceID)
{
    gInstanceIDToSerializedReference.store(toReference);
    gSerializedReferenceToInstanceID.store(toInstanceID);
}

SerializedReference ConvertInstanceIDToSerializedReference(int32_t instanceID)
{
    // Loaded into a local, so the pointer tested is the pointer called even if another thread
    // replaces the hook in between.
    if (InstanceIDToSerializedReferenceHook hook = gInstanceIDToSerializedReference.load())
        return hook(instanceID);
    return SerializedReference{0, instanceID};
}

int32_t ConvertSerializedReferenceToInstanceIDThroughHook(const SerializedReference& reference)
{
    // Null is null everywhere, also for a reader that may not ask the hook.
    if (reference.pathID == 0 || DefersGeneralReferenceRead())
        return 0;
    if (SerializedReferenceToInstanceIDHook hook = gSerializedReferenceToInstanceID.load())
        return hook(reference);
    if (reference.fileID != 0)
        return 0;
    // Checked before the cast, which would otherwise wrap: path ID 4294967301 would turn into
    // instance ID 5 instead of null.
    if (reference.pathID < std::numeric_limits<int32_t>::min() || reference.pathID > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(reference.pathID);
}
