#pragma once

#include <cstddef>

// One row of the table of every registered class.
struct ClassTableEntry
{
    int classID;
    const char* name;
    int baseClassID;   // -1 for Object
    bool isAbstract;
};

// All registered classes in ascending class ID, Object included.
const ClassTableEntry* GetClassTable();
size_t GetClassTableSize();

// Registers the start-up callbacks of every class of the table but Object (whose record the
// register pass creates through its subclasses). Factories, sizes and initialize/cleanup
// callbacks come from the classes' bindings (NativeClassBinding.h), so every subsystem binds
// its classes before this runs; Object::InitializeAllClasses then creates the records.
void RegisterAllClasses();
