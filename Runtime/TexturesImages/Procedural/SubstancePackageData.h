#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"
#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"

using SubstanceBytes = std::vector<uint8_t, FixedLabelStlAllocator<uint8_t, kMemSubstance>>;

// The shared block of a package object: its bytes, which never change once made (a new read
// makes a new block, so requests on the worker keep the bytes they were queued with), the
// bookkeeping of one linking call, and the linked data kept per prototype name.
//
// Made with NewLabeled under kMemSubstance and released with Release(kMemSubstance).
class SubstancePackageData : public ThreadSharedObject
{
public:
    explicit SubstancePackageData(SubstanceBytes bytes);

    const uint8_t* GetBytes() const { return m_Bytes.data(); }
    size_t GetSize() const { return m_Bytes.size(); }

    // Link bookkeeping: used by the worker during one linking call, reset at its end.
    bool IsPushed() const { return m_Pushed; }
    void MarkPushed() { m_Pushed = true; }
    bool HasLinkedPrototype(const std::string& prototypeName) const;
    void AddLinkedPrototype(const std::string& prototypeName);
    void ResetLinkBookkeeping();

    // Linked data per prototype name, kept for materials that keep their linked bytes in the
    // package. A prototype's bytes are kept once and stay until the block is destroyed, so the
    // pointer GetLinkedSubstanceData answers stays valid as long as the block lives.
    bool SaveLinkedSubstanceData(const std::string& prototypeName, const uint8_t* bytes, size_t size);
    bool HasLinkedSubstanceData(const std::string& prototypeName) const;
    // Null (and size 0) when nothing is kept for the name.
    const uint8_t* GetLinkedSubstanceData(const std::string& prototypeName, size_t* size) const;

private:
    ~SubstancePackageData() override = default;

    const SubstanceBytes m_Bytes;
    bool m_Pushed = false;
    std::set<std::string> m_LinkedPrototypes;
    mutable Mutex m_LinkedDataMutex;
    std::map<std::string, SubstanceBytes> m_LinkedData;
};
