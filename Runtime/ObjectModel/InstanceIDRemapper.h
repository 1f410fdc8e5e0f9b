#pragma once

#include <cstdint>
#include <map>
#include <vector>

// Where a persistent object lives: the file index of the persistent manager and the object's
// local identifier (path ID) in that file.
struct SerializedObjectIdentifier
{
    int32_t serializedFileIndex = -1;
    int64_t localIdentifierInFile = 0;

    bool operator<(const SerializedObjectIdentifier& other) const
    {
        if (serializedFileIndex != other.serializedFileIndex)
            return serializedFileIndex < other.serializedFileIndex;
        return localIdentifierInFile < other.localIdentifierInFile;
    }
    bool operator==(const SerializedObjectIdentifier& other) const = default;
};

// Maps persistent instance IDs (positive, even) to file identities and back. Inside a
// preallocated range the mapping is arithmetic: base + 2 * local identifier.
class InstanceIDRemapper
{
public:
    bool InstanceIDToSerializedObjectIdentifier(int32_t instanceID, SerializedObjectIdentifier& identifier) const;
    // Asked for every reference a load reads: the preallocated range is answered inline.
    int32_t SerializedObjectIdentifierToInstanceID(const SerializedObjectIdentifier& identifier)
    {
        if (identifier.serializedFileIndex == m_PreallocatedFileIndex && identifier.serializedFileIndex != -1 &&
            identifier.localIdentifierInFile >= 0 && identifier.localIdentifierInFile <= m_PreallocatedLargestLocal)
            return m_PreallocatedBase + static_cast<int32_t>(identifier.localIdentifierInFile * 2);
        return MapIdentifier(identifier);
    }
    void RemoveInstanceID(int32_t instanceID);
    // Forgets every identifier of the file; appends their instance IDs.
    void RemoveFile(int32_t fileIndex, std::vector<int32_t>* removedIDs);

    int32_t GetHighestInstanceID() const { return m_HighestInstanceID; }
    void SetHighestInstanceID(int32_t highest) { m_HighestInstanceID = highest; }
    void SetPreallocatedRange(int32_t base, int32_t end, int32_t fileIndex);
    void ClearPreallocatedRange() { SetPreallocatedRange(0, 0, -1); }

private:
    // Outside the preallocated range: the mapping of the identifier, made on first use.
    int32_t MapIdentifier(const SerializedObjectIdentifier& identifier);

    std::map<SerializedObjectIdentifier, int32_t> m_IdentifierToInstanceID;
    std::map<int32_t, SerializedObjectIdentifier> m_InstanceIDToIdentifier;
    int32_t m_HighestInstanceID = 0;
    int32_t m_PreallocatedBase = 0;
    int32_t m_PreallocatedEnd = 0;
    int32_t m_PreallocatedFileIndex = -1;
    // The identifiers the range holds, 0 to this; others of the file get mappings of their own,
    // so that a stray identifier cannot compute the ID of an object of another load.
    int64_t m_PreallocatedLargestLocal = -1;
};
