/*
 * Holds a package's bytes together with two separate stores keyed by prototype name. The link
 * bookkeeping takes no lock and is cleared between linking calls, while the linked data is guarded
 * by a mutex and only ever grows.
 */
#include "Runtime/TexturesImages/Procedural/SubstancePackageData.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"

#include <utility>

SubstancePackageData::SubstancePackageData(SubstanceBytes bytes) : m_Bytes(std::move(bytes))
{
}

bool SubstancePackageData::HasLinkedPrototype(const std::string& prototypeName) const
{
    return m_LinkedPrototypes.count(prototypeName) != 0;
}

void SubstancePackageData::AddLinkedPrototype(const std::string& prototypeName)
{
    m_LinkedPrototypes.insert(prototypeName);
}

void SubstancePackageData::ResetLinkBookkeeping()
{
    // Without this the next linking call would find the package already pushed and its prototypes
    // already linked.
    m_Pushed = false;
    m_LinkedPrototypes.clear();
}

bool SubstancePackageData::SaveLinkedSubstanceData(const std::string& prototypeName, const uint8_t* bytes, size_t size)
{
    if (bytes == nullptr || size == 0)
        return false;
    // Check and insert share one lock, so of two threads saving the same name just one gets
    // through.
    Mutex::AutoLock lock(m_LinkedDataMutex);
    // Bytes already handed out stay as they are: a material may be computing from them.
    if (m_LinkedData.count(prototypeName) != 0)
    {
        WarningString("Trying to save linked substance data to a package that already has it");
        return false;
    }
    m_LinkedData.emplace(prototypeName, SubstanceBytes(bytes, bytes + size));
    return true;
}

bool SubstancePackageData::HasLinkedSubstanceData(const std::string& prototypeName) const
{
    Mutex::AutoLock lock(m_LinkedDataMutex);
    return m_LinkedData.count(prototypeName) != 0;
}

const uint8_t* SubstancePackageData::GetLinkedSubstanceData(const std::string& prototypeName, size_t* size) const
{
    Mutex::AutoLock lock(m_LinkedDataMutex);
    auto found = m_LinkedData.find(prototypeName);
    if (size != nullptr)
        *size = found == m_LinkedData.end() ? 0 : found->second.size();
    // The pointer outlives the lock because std::map nodes do not move on insertion and no entry
    // is replaced or erased.
    return found == m_LinkedData.end() ? nullptr : found->second.data();
}
