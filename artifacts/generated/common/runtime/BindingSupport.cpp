/*
 * Gives native code direct access to the storage of managed arrays and generic lists by overlaying
 * structs on the list object. Reads check the list's class, then clamp its count to what the
 * backing array really holds. Writes go through one preparation step that makes room, sets the
 * count and returns the address to fill, and the copying call builds on it. Pointers handed out
 * lead into the managed array itself, not to a copy, so they stop matching the list once its array
 * is replaced.
 */
#include "artifacts/generated/common/runtime/BindingSupport.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingWrappers.h"

namespace EngineBindings
{
namespace
{
// Deriving from the object header puts items at offset 16 and size at 24, so the field order must
// match the managed list's.
struct ManagedListLayout : XelcorObject
{
    XelcorArray* items;
    int32_t size;
};
static_assert(sizeof(XelcorObject) == 16, "the list's fields follow the two-pointer header");

// Only a generic list has its element array and count where the engine reads them.
bool IsGenericList(XelcorObject* object)
{
    // Reads the object's class, so callers rule out null first. The match is on the exact name, so
    // a class derived from the list is refused.
    XelcorClass* klass = xelcor_api_object_get_class(object);
    return std::strcmp(xelcor_api_class_get_name(klass), "List`1") == 0 &&
           std::strcmp(xelcor_api_class_get_namespace(klass), "System.Collections.Generic") == 0;
}
}  // namespace

uint32_t UsableElementCount(XelcorArray* array, int32_t requested)
{
    if (array == nullptr || requested <= 0)
        return 0;
    // The minimum is taken while both values are signed and positive or zero, so the cast cannot
    // wrap: 10 requested from an array of 4 gives 4.
    return uint32_t(std::min(requested, ManagedArrayLength(array)));
}

uint32_t FittingElementCount(XelcorArray* array, int32_t requested, size_t elementSize)
{
    const uint32_t count = UsableElementCount(array, requested);
    // A zero element size returns the length-clamped count and avoids the division by zero below.
    if (count == 0 || elementSize == 0)
        return count;
    auto* managed = reinterpret_cast<System::Array*>(array);
    // Capacity is measured in bytes, in 64 bits so the product cannot overflow. Ten 4-byte
    // elements make 40 bytes, so of five requested 12-byte elements only three fit.
    const uint64_t bytes = uint64_t(managed->get_Length()) * uint64_t(managed->ElementSize());
    return uint32_t(std::min<uint64_t>(count, bytes / elementSize));
}

ManagedListElements ReadManagedList(XelcorObject* list, size_t elementSize)
{
    ManagedListElements elements;
    if (list == nullptr)
        return elements;
    if (!IsGenericList(list))
        RaiseArgumentException("%s", "The list argument is not a System.Collections.Generic.List.");
    const auto* layout = static_cast<const ManagedListLayout*>(list);
    elements.array = layout->items;
    elements.count = FittingElementCount(layout->items, layout->size, elementSize);
    // A list without a backing array keeps the null data pointer, and its count is already 0.
    if (elements.array != nullptr)
        elements.data = reinterpret_cast<System::Array*>(elements.array)->ElementAddress(0);
    return elements;
}

void RequireManagedListOf(XelcorObject* list, XelcorClass* elementClass, const char* nullMessage)
{
    if (list == nullptr)
        RaiseArgumentException("%s", nullMessage);
    if (!IsGenericList(list))
        RaiseArgumentException("%s", "The list argument is not a System.Collections.Generic.List.");
    XelcorClass* held = xelcor_api_class_get_generic_argument(xelcor_api_object_get_class(list), 0);
    // Classes are compared by identity, so another type of the same size is refused too. The null
    // test comes first because a missing expected class could otherwise equal a missing held one.
    if (elementClass == nullptr || held != elementClass)
        RaiseArgumentException("The list argument holds %s elements where %s are expected",
                               held != nullptr ? xelcor_api_class_get_name(held) : "unknown",
                               elementClass != nullptr ? xelcor_api_class_get_name(elementClass) : "unknown");
}

void WarnNotFinite(int32_t instanceID, const char* member)
{
    WarningStringObject(std::string(member) + " is not finite; the value is ignored", instanceID);
}
}

namespace EngineBindings
{
namespace
{
// A generic list's backing array, count and version, as the three list calls fill them.
struct ManagedListFields : XelcorObject
{
    XelcorArray* items;
    int32_t size;
    int32_t version;
};

}  // namespace

// Copies count elements into the list, keeping its array when it has room; the managed element
// must have the native layout.
void* PrepareManagedList(XelcorObject* list, ScriptingClassPtr elementClass, size_t count, size_t elementSize)
{
    if (list == nullptr)
        RaiseArgumentException("%s", "The results list cannot be null");
    // The cast checks nothing, so the caller must already know that the object is a generic list.
    auto* fields = static_cast<ManagedListFields*>(list);
    const int32_t length = ManagedArrayLength(fields->items);
    if (length < int32_t(count))
    {
        if (elementClass == nullptr)
            RaiseArgumentException("%s", "The results list's element type is missing");
        // The new array has exactly count elements, and the old ones are not carried over because
        // the caller overwrites the whole range. With room for 4, a count of 6 comes here while a
        // count of 3 keeps the array.
        fields->items = reinterpret_cast<XelcorArray*>(ScriptingArrayNew(elementClass, int32_t(elementSize), count));
    }
    XelcorClass* arrayClass = xelcor_api_object_get_class(reinterpret_cast<XelcorObject*>(fields->items));
    // Compares element sizes only, before the count and version change.
    if (count > 0 && size_t(ScriptingArrayGetElementSize(arrayClass)) != elementSize)
        RaiseArgumentException("%s", "The results list holds elements of another type");
    fields->size = int32_t(count);
    // Managed enumerators compare this version, so a loop running over the list notices the
    // change.
    fields->version += 1;
    return count > 0 ? reinterpret_cast<System::Array*>(fields->items)->ElementAddress(0) : nullptr;
}

// Copies count elements into the list, keeping its array when it has room; the managed element
// must have the native layout.
void FillManagedList(XelcorObject* list, ScriptingClassPtr elementClass, const void* elements, size_t count,
                     size_t elementSize)
{
    void* destination = PrepareManagedList(list, elementClass, count, elementSize);
    // An empty fill skips the copy, as the destination is then null.
    if (count > 0)
        std::memcpy(destination, elements, count * elementSize);
}

}  // namespace EngineBindings
