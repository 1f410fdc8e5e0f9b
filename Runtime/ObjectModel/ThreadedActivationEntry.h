#pragma once

#include <cstdint>

class Object;
class TypeTree;

// An object read (or being read) from its file and waiting to be entered into the registry on
// the main thread. Pointers first: with the key, a hash bucket is 32 bytes, two to a cache line.
struct ThreadedActivationEntry
{
    Object* object = nullptr;
    const TypeTree* storedTypeTree = nullptr;
    // The object's, kept here so that sorting the entries for integration need not reach into
    // objects written long ago.
    int32_t classID = 0;
    bool usedCheckedReader = false;
    bool completed = false;
    bool readRequested = false;
};
