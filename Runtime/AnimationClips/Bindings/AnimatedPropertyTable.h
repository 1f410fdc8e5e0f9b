#pragma once

#include <cstdint>

class Object;

// Kinds of bound property; the custom binding types 21 to 25 are kinds of their own.
enum BoundPropertyKind : int32_t
{
    kUnboundKind = 0,
    kFloatFieldKind = 5,
    kBooleanFieldKind = 6,
    kActiveStateKind = 7,
    kObjectReferenceFieldKind = 9,
};

// The animatable fields of one class, sorted by the hash of their field path ("." between
// names) so a binding finds its field by binary search.
struct AnimatedPropertyEntry
{
    uint32_t nameHash;
    uint32_t offset;
    int32_t kind;
    int32_t referencedClassID;
};

struct AnimatedPropertyTable
{
    // The managed class the table was built for; null for native classes.
    void* managedClass;
    int32_t classID;
    uint32_t count;
    AnimatedPropertyEntry entries[1];

    // The entry of that hash, or null.
    const AnimatedPropertyEntry* Find(uint32_t nameHash) const;
};

// The float and boolean fields of a native component, from the type tree its class writes.
AnimatedPropertyTable* BuildNativePropertyTable(Object& component);
void DestroyPropertyTable(AnimatedPropertyTable* table);
