/*
 * Registers the recording test player with the object system and produces instances of it by class
 * ID. NewDirectorPlayer goes through Object::Produce, so the registration has to come first.
 */
#include "Runtime/AnimationClips/Tests/DirectorTestSupport.h"

#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/ObjectClassDeclaration.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(RecordingDirectorPlayer)

void RegisterRecordingDirectorPlayerClass()
{
    // Size and factory are taken from the native binding, so a binding for this class ID must
    // already exist here.
    const NativeClassBinding* binding = FindNativeClassBinding(RecordingDirectorPlayer::kClassID);
    Object::RegisterClass(RecordingDirectorPlayer::kClassID, DirectorPlayer::kClassID, "RecordingDirectorPlayer",
                          binding->size, binding->factory, false);
}

RecordingDirectorPlayer* NewDirectorPlayer()
{
    // The static_cast relies on the class ID being registered with this type's own factory.
    return static_cast<RecordingDirectorPlayer*>(
        Object::Produce(RecordingDirectorPlayer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}
