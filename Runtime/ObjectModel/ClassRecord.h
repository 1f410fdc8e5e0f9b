#pragma once

#include "Runtime/ObjectModel/Object.h"

// What the class registry knows of one registered class.
struct ClassRecord
{
    const ClassRecord* base;        // null for Object
    Object::ClassFactory factory;   // null, or yields null, for abstract classes
    int classID;
    const char* name;               // static text, not copied
    int size;                       // bytes the factory allocates; the type-tree visitor's address range
    bool isAbstract;
};
