#pragma once

#include <cstddef>
#include <cstdint>

// Answers a question about a class once per class, for walks over many objects of a few
// classes: a small table keyed by class ID, filled on a miss by the function given. The
// question must have one answer per class for as long as the cache lives.
template <class Answer>
class PerClassCache
{
public:
    template <class Compute>
    Answer Get(int classID, Compute compute)
    {
        Entry& entry = m_Entries[uint32_t(classID) % kSize];
        if (entry.classID != classID)
        {
            entry.answer = compute(classID);
            entry.classID = classID;
        }
        return entry.answer;
    }

    // The answer kept for the class, or null before Get was asked about it (or since another
    // class took its place): for callers that keep the miss out of their loop.
    const Answer* Find(int classID) const
    {
        const Entry& entry = m_Entries[uint32_t(classID) % kSize];
        return entry.classID == classID ? &entry.answer : nullptr;
    }

private:
    struct Entry
    {
        int classID = INT32_MIN;   // no class has it: stored class IDs are 16 bits wide
        Answer answer{};
    };
    static constexpr size_t kSize = 16;
    Entry m_Entries[kSize];
};
