/*
 * Two maps mirror each other, identifier to ID and ID to identifier, so adding or removing a
 * mapping must change both. Answers computed from the preallocated range leave no entry in either,
 * and the removals here do not affect that range.
 */
#include "Runtime/ObjectModel/InstanceIDRemapper.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"

bool InstanceIDRemapper::InstanceIDToSerializedObjectIdentifier(int32_t instanceID,
                                                                 SerializedObjectIdentifier& identifier) const
{
    if (m_PreallocatedFileIndex != -1 && instanceID >= m_PreallocatedBase && instanceID <= m_PreallocatedEnd)
    {
        identifier.serializedFileIndex = m_PreallocatedFileIndex;
        // With base 1000, ID 1006 gives local identifier 3.
        identifier.localIdentifierInFile = (instanceID - m_PreallocatedBase) / 2;
        return true;
    }
    auto found = m_InstanceIDToIdentifier.find(instanceID);
    if (found == m_InstanceIDToIdentifier.end())
    {
        identifier = SerializedObjectIdentifier{-1, 0};
        return false;
    }
    identifier = found->second;
    return true;
}

int32_t InstanceIDRemapper::MapIdentifier(const SerializedObjectIdentifier& identifier)
{
    // File index -1 means no object: it answers ID 0 and stores nothing.
    if (identifier.serializedFileIndex == -1)
        return 0;
    auto found = m_IdentifierToInstanceID.find(identifier);
    if (found != m_IdentifierToInstanceID.end())
        return found->second;
    // Steps of 2 from a highest ID of 0 give 2, 4, 6; a removed ID is not handed out again by this
    // counter.
    m_HighestInstanceID += 2;
    m_IdentifierToInstanceID[identifier] = m_HighestInstanceID;
    m_InstanceIDToIdentifier[m_HighestInstanceID] = identifier;
    return m_HighestInstanceID;
}

void InstanceIDRemapper::RemoveInstanceID(int32_t instanceID)
{
    auto found = m_InstanceIDToIdentifier.find(instanceID);
    if (found == m_InstanceIDToIdentifier.end())
        return;
    // Must come first: the key is read through found, which the next erase invalidates.
    m_IdentifierToInstanceID.erase(found->second);
    m_InstanceIDToIdentifier.erase(found);
}

void InstanceIDRemapper::RemoveFile(int32_t fileIndex, std::vector<int32_t>* removedIDs)
{
    // Identifiers sort by file first, so the smallest possible local identifiers of this file and
    // the next bound exactly this file's entries.
    auto begin = m_IdentifierToInstanceID.lower_bound(SerializedObjectIdentifier{fileIndex, INT64_MIN});
    auto end = m_IdentifierToInstanceID.lower_bound(SerializedObjectIdentifier{fileIndex + 1, INT64_MIN});
    for (auto i = begin; i != end; ++i)
    {
        if (i->first.serializedFileIndex != fileIndex)
            ErrorString("i->first.serializedFileIndex != serializedFileIndex");
        m_InstanceIDToIdentifier.erase(i->second);
        if (removedIDs != nullptr)
            removedIDs->push_back(i->second);
    }
    m_IdentifierToInstanceID.erase(begin, end);
}

void InstanceIDRemapper::SetPreallocatedRange(int32_t base, int32_t end, int32_t fileIndex)
{
    m_PreallocatedBase = base;
    m_PreallocatedEnd = end;
    m_PreallocatedFileIndex = fileIndex;
    // Widened before subtracting so that the difference cannot overflow. Base 100 and end 110 give
    // 5; -1 leaves no local identifier that passes the inline range test.
    m_PreallocatedLargestLocal = fileIndex == -1 || end < base ? -1 : (int64_t(end) - int64_t(base)) / 2;
}
