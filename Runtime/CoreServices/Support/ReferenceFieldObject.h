#pragma once

#include <cstdint>

// Where a managed value lies as script data serialization passes it around: a managed object
// (which starts with the runtime's 16-byte header), or the field data of a value stored inline
// in another object (no header).
struct ManagedDataRef
{
    uint8_t isObject;
    void* data;
};

struct ReferenceFieldObject
{
    uint8_t isObject;  // always true
    void* object;
    void* klass;       // the field's declared class
};

// What the routine needs of the scripting runtime; the scripting bridge fills it.
struct ReferenceFieldScripting
{
    int32_t (*fieldOffset)(void* field);          // counts the object header
    void* (*fieldClass)(void* field);             // the field's declared class
    void* (*newObject)(void* klass);              // no constructor run; null when the runtime fails
    void (*runDefaultConstructor)(void* object);  // logs a thrown exception; nothing for null
};
void SetReferenceFieldScripting(const ReferenceFieldScripting& scripting);

constexpr int32_t kManagedObjectHeaderSize = 16;

// The object a class-typed field holds, made with its default constructor when the field is
// null; with store set the new object is written into the field.
ReferenceFieldObject GetOrCreateReferenceFieldObject(void* field, const ManagedDataRef& target, bool store);
