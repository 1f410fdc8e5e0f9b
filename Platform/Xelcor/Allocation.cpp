/*
 * Allocates managed objects, boxes and arrays from the garbage collector, and measures and clones
 * existing ones. New instances pass through AllocateInstance, which picks scanned or pointer-free
 * memory, sets the class and registers a finalizer; CloneObject repeats those steps for a copied
 * object. The choice of memory matters: a reference kept in pointer-free memory is not seen by the
 * collector.
 */
#include "Platform/Xelcor/Allocation.h"

#include <cstring>

#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/TypeInitialization.h"

namespace xelcor
{
namespace
{
void RunManagedFinalizer(XelcorObject* object)
{
    // Runs the first parameterless Finalize in the vtable of the object's own class, then stops.
    // Only managed exceptions are swallowed.
    for (XelcorMethod* method : object->klass->vtable)
        if (std::strcmp(method->name, "Finalize") == 0 && method->ParameterCount() == 0)
        {
            try
            {
                reinterpret_cast<void (*)(void*)>(method->function)(object);
            }
            catch (const ManagedException&)
            {
                // A finalizer's exception has no caller to go to; the object is gone regardless.
            }
            return;
        }
}

XelcorObject* AllocateInstance(XelcorClass* klass, size_t size, bool scanned)
{
    void* memory = scanned ? AllocateScanned(size) : AllocatePointerFree(size);
    // The raise has to leave by exception, since the lines after it use the memory.
    if (memory == nullptr)
        RaiseCorlibException("System", "OutOfMemoryException", nullptr);
    auto* object = static_cast<XelcorObject*>(memory);
    // Set before the finalizer is registered, because RunManagedFinalizer finds its method through
    // the class.
    object->klass = klass;
    if (klass->hasFinalizer)
        RegisterFinalizer(object, &RunManagedFinalizer);
    return object;
}
}

// Doesn't run the class's static initialization; NewObject does that first.
XelcorObject* AllocateObject(XelcorClass* klass)
{
    return AllocateInstance(klass, static_cast<size_t>(klass->instanceSize), true);
}

XelcorObject* NewObject(XelcorClass* klass)
{
    NullCheck(klass);
    EnsureClassInitialized(klass);
    return AllocateObject(klass);
}

XelcorObject* BoxValue(XelcorClass* klass, const void* value)
{
    if (klass == nullptr)
        return nullptr;
    // For a reference type, value points at a slot holding a reference. That reference is returned
    // as it is, without a new object.
    if (!klass->IsValueType())
        return *static_cast<XelcorObject* const*>(value);
    return BoxValueType(klass, value);
}

XelcorObject* BoxValueType(XelcorClass* klass, const void* value)
{
    // A struct without reference fields goes into memory the collector needn't scan.
    XelcorObject* box = AllocateInstance(klass, static_cast<size_t>(klass->instanceSize), !klass->referenceOffsets.empty());
    // The payload starts after the object header, and valueSize counts the payload alone.
    std::memcpy(reinterpret_cast<char*>(box) + kObjectHeaderSize, value, static_cast<size_t>(klass->valueSize));
    return box;
}

int32_t ElementSizeOf(const XelcorClass* elementClass)
{
    return elementClass->IsValueType() ? elementClass->valueSize : static_cast<int32_t>(sizeof(void*));
}

XelcorArray* NewArray(XelcorClass* elementClass, int64_t length)
{
    NullCheck(elementClass);
    // Lengths stop at INT32_MAX, which also keeps the size product below within 64 bits.
    if (length < 0 || length > INT32_MAX)
        RaiseOverflow();
    XelcorClass* arrayClass = ArrayClassOf(elementClass);
    size_t elementSize = static_cast<size_t>(ElementSizeOf(elementClass));
    // Structs with reference fields need scanning just as arrays of references do.
    bool holdsReferences = !elementClass->IsValueType() || !elementClass->referenceOffsets.empty();
    auto* array = static_cast<XelcorArray*>(
        AllocateInstance(arrayClass, kArrayHeaderSize + elementSize * static_cast<size_t>(length), holdsReferences));
    array->maxLength = static_cast<uint64_t>(length);
    return array;
}

size_t ObjectSize(const XelcorObject* object)
{
    const XelcorClass* klass = object->klass;
    if (klass->kind == XelcorClassKind::kArray)
    {
        const auto* array = static_cast<const XelcorArray*>(object);
        return kArrayHeaderSize + array->maxLength * static_cast<size_t>(ElementSizeOf(klass->elementClass));
    }
    // The fixed part takes 20 bytes, followed by two bytes per character and a terminator, so
    // three characters give 20 + 2 * 4 = 28.
    if (klass->byvalType.typeCode == kTypeString)
        return 20 + 2 * (static_cast<size_t>(static_cast<const XelcorString*>(object)->length) + 1);
    return static_cast<size_t>(klass->instanceSize);
}

XelcorObject* CloneObject(XelcorObject* object)
{
    NullCheck(object);
    size_t size = ObjectSize(object);
    // Scanned whatever the class, so references copied into the clone are seen by the collector.
    auto* copy = static_cast<XelcorObject*>(AllocateScanned(size));
    if (copy == nullptr)
        RaiseCorlibException("System", "OutOfMemoryException", nullptr);
    // A shallow copy: the class pointer comes along, and referenced objects are shared with the
    // original.
    std::memcpy(copy, object, size);
    // The monitor belongs to the original. Without this the copy would share its lock state.
    copy->monitor = nullptr;
    // Registration is per object and isn't carried over by copying the bytes.
    if (object->klass->hasFinalizer)
        RegisterFinalizer(copy, &RunManagedFinalizer);
    return copy;
}
}
