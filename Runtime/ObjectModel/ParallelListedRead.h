#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/LoadingObjectTable.h"
#include "Runtime/ObjectModel/LoadingReferenceRange.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/RangeFileTable.h"

class Mutex;
class SerializedFile;
class SerializedObjectReadRun;
class ThreadedActivationQueue;
struct LoadProgress;

// The listed objects of a load's own file produced and read in parts, on the job workers and the
// loading thread at once, but for the objects of classes the parts do not read, which the loading
// thread produces before the parts start and reads after them. A part takes the listing a chunk
// at a time, in turn with the others, produces the chunk's objects into their slots of the load's
// table before it reads them, reads through a block source and a run of its own, resolves only the
// references the load's range answers, and completes its objects in the table. An object that needs
// more (a reference the range cannot answer, among them one to an object of a chunk not produced
// yet, or a type the loading thread has not read streamed) is left to the loading thread, which
// alone holds the loading lock, to read again once the parts are done.
class ParallelListedRead
{
public:
    // The last listed object of each class the parts read (each has one type), which the loading
    // thread reads before the parts start: reading it settles how its type reads, and the parts read
    // the types settled so. The last objects of a scene are leaves, whose few references need few
    // objects made beforehand. A load of more classes leaves the objects of the others to the
    // loading thread.
    struct Lead
    {
        static constexpr size_t kMostTypes = 4;
        int instanceIDs[kMostTypes];
        int classIDs[kMostTypes];
        size_t count = 0;

        void Note(int instanceID, int classID)
        {
            if (count < kMostTypes && !HoldsClass(classID))
            {
                instanceIDs[count] = instanceID;
                classIDs[count++] = classID;
            }
        }
        bool Holds(int instanceID) const
        {
            return std::find(instanceIDs, instanceIDs + count, instanceID) != instanceIDs + count;
        }
        bool HoldsClass(int classID) const
        {
            return std::find(classIDs, classIDs + count, classID) != classIDs + count;
        }
    };

    // The classes the parts read; the loading thread produces and reads the objects of the others.
    // Each class is judged once, when the load's plan first meets it.
    struct PartClasses
    {
        enum : uint8_t
        {
            kUnjudged,
            kLoadingThreadReads,
            kPartsRead,
        };
        uint8_t judgement[kClassIDCount] = {};

        // Whether the class was met for the first time, with judge(classID) then deciding whether
        // the parts read it; a class ID outside the table is never the parts'.
        template <class Judge>
        bool JudgeOnce(int classID, Judge judge)
        {
            if (classID < 0 || classID >= kClassIDCount || judgement[classID] != kUnjudged)
                return false;
            judgement[classID] = judge(classID) ? kPartsRead : kLoadingThreadReads;
            return true;
        }
        bool Reads(int classID) const
        {
            return classID >= 0 && classID < kClassIDCount && judgement[classID] == kPartsRead;
        }
    };

    // What every part works from; it stays as it is while the parts run.
    struct Load
    {
        SerializedFile* file = nullptr;
        // The loading thread's run of the file: the parts read the types it reads streamed.
        const SerializedObjectReadRun* leadRun = nullptr;
        LoadingReferenceRange range;
        RangeFileTable table;
        LoadingObjectTable::OpenRangeCompletion completion;
        ThreadedActivationQueue* queue = nullptr;
        Mutex* queueMutex = nullptr;
        MemoryLabel label{};
        // Every one an entry of the table, in order, once each.
        const int* instanceIDs = nullptr;
        Lead lead;
        PartClasses classes;
        LoadProgress* progress = nullptr;   // may be null
    };

    // Produces and reads the listed objects [first, end) in partCount parts (the calling thread
    // takes parts too) and appends the indices of the objects left to the caller to deferred,
    // in order. Answers how many of the objects the parts found queued without a read (made for a
    // reference before the parts started): they are now requested, and read.
    static size_t Read(const Load& load, size_t first, size_t end, size_t partCount, dynamic_array<uint32_t>& deferred);
    // The parts worth making of a number of objects on this machine: 1 or less means none.
    static size_t PartCountFor(size_t objectCount);
};
