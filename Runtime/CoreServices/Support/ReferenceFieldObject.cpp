/*
 * Reads the object reference in a managed field and, if it is null, creates an object through the
 * callbacks installed beforehand.
 */
#include "Runtime/CoreServices/Support/ReferenceFieldObject.h"

#include <cstring>

namespace
{
// All callbacks are null until the setter runs, so they are tested before use.
ReferenceFieldScripting gScripting = {};
}

void SetReferenceFieldScripting(const ReferenceFieldScripting& scripting)
{
    gScripting = scripting;
}

ReferenceFieldObject GetOrCreateReferenceFieldObject(void* field, const ManagedDataRef& target, bool store)
{
    if (target.data == nullptr || gScripting.fieldOffset == nullptr || gScripting.fieldClass == nullptr)
        return {1, nullptr, nullptr};

    // Field offsets count the object header, which inline value data does not have.
    int32_t offset = gScripting.fieldOffset(field);
    // A field at offset 24 of an object lies at 24 - 16 = 8 in inline data.
    if (!target.isObject)
        offset -= kManagedObjectHeaderSize;
    char* slot = static_cast<char*>(target.data) + offset;

    void* object = nullptr;
    std::memcpy(&object, slot, sizeof(object));
    void* klass = gScripting.fieldClass(field);
    if (object == nullptr && gScripting.newObject != nullptr)
    {
        object = gScripting.newObject(klass);
        if (object != nullptr && gScripting.runDefaultConstructor != nullptr)
            gScripting.runDefaultConstructor(object);
        // Written only after the constructor has run. If creation failed, this writes back the
        // null already there.
        if (store)
            std::memcpy(slot, &object, sizeof(object));
    }
    return {1, object, klass};
}
