#pragma once

#include "Runtime/ObjectModel/ClassRecord.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PerClassCache.h"

// Whether objects of a class can be produced (the class is registered with a factory), for
// walks over a file's object table: a file holds objects of a few classes, so each class is
// looked up in the registry about once per walk.
class ProducibleClassCache
{
public:
    bool Contains(int classID) { return m_Answers.Get(classID, &IsProducible); }

    // The answer itself, for walks that cache it with answers of their own.
    static bool IsProducible(int classID)
    {
        const ClassRecord* record = Object::FindClassRecord(classID);
        return record != nullptr && record->factory != nullptr;
    }

private:
    PerClassCache<bool> m_Answers;
};
