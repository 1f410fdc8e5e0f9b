#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/ObjectModel/ClassRecord.h"
#include "Runtime/ObjectModel/Object.h"

// Whether objects of a class can be produced (the class is registered with a factory), for
// walks over a file's object table: a file holds objects of a few classes, so each class is
// looked up in the registry about once per walk.
class ProducibleClassCache
{
public:
    bool Contains(int classID)
    {
        Entry& entry = m_Entries[uint32_t(classID) % kSize];
        if (entry.classID != classID)
        {
            const ClassRecord* record = Object::FindClassRecord(classID);
            entry.classID = classID;
            entry.producible = record != nullptr && record->factory != nullptr;
        }
        return entry.producible;
    }

private:
    struct Entry
    {
        int classID = INT32_MIN;   // no stored class ID: they are 16 bits wide
        bool producible = false;
    };
    static constexpr size_t kSize = 16;
    Entry m_Entries[kSize];
};
