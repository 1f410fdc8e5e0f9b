/*
 * Keeps the registry of classes by numeric ID and runs their start-up callbacks. Callbacks collect
 * in a table indexed by class ID; InitializeAllClasses runs the register pass, in which
 * Object::RegisterClass creates the records, and then turns the records' base links into a bit
 * matrix that Object reads through a raw pointer. The initialize, post-initialize and cleanup
 * passes walk the same table. Lookups by ID and by name read the records directly and give neutral
 * answers while no registry exists.
 */
#include <cstring>
#include <map>
#include <vector>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/ClassCallbacks.h"
#include "Runtime/ObjectModel/ClassRecord.h"
#include "Runtime/ObjectModel/ClassRegistryContainers.h"
#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"
#include "Runtime/ObjectModel/Object.h"

// Keeps the pointer without copying, so the words must stay in place until null or another array
// is set.
void SetDerivationMatrixWords(const uint32_t* words)
{
    Object::s_DerivationMatrixWords = words;
}

namespace
{
// Compares the text of the names. Without it the map would order its keys by address, and a lookup
// with another copy of the same name would fail.
struct ClassNameLess
{
    bool operator()(const char* a, const char* b) const { return strcmp(a, b) < 0; }
};

// A value-initialised entry, with four null callbacks, marks a class ID nobody has registered.
struct ClassCallbackEntry
{
    ClassCallback registerClass;
    ClassCallback initialize;
    ClassCallback postInitialize;
    ClassCallback cleanup;
};

// One bit for each pair of derived and base ID. The size_t factor keeps the product out of int
// arithmetic.
constexpr size_t kDerivationMatrixBits = size_t(kClassIDCount) * kClassIDCount;
// Rounds up to whole words: 33 bits give (33 + 31) / 32 = 2 words.
constexpr size_t kDerivationMatrixWords = (kDerivationMatrixBits + 31) / 32;
constexpr size_t kRegisteredSetWords = (kClassIDCount + 31) / 32;

using ClassMap = std::map<int, ClassRecord, std::less<int>,
                          FixedLabelStlAllocator<std::pair<const int, ClassRecord>, kMemPermanent>>;
using ClassNameMap = std::map<const char*, int, ClassNameLess,
                              FixedLabelStlAllocator<std::pair<const char* const, int>, kMemPermanent>>;
using WordArray = std::vector<uint32_t, FixedLabelStlAllocator<uint32_t, kMemBaseObject>>;
using CallbackTable = std::vector<ClassCallbackEntry, FixedLabelStlAllocator<ClassCallbackEntry, kMemBaseObject>>;
using RecordTable = std::vector<const ClassRecord*, FixedLabelStlAllocator<const ClassRecord*, kMemBaseObject>>;

struct ClassRegistryContainers
{
    ClassMap classes;
    ClassNameMap names;
    WordArray derivationMatrix;
    WordArray registeredSet;
    // The records of the class IDs in range by ID (map nodes never move): producing an object
    // asks for its class's record, and a tree walk per object shows in every load.
    RecordTable recordsByID;
};

ClassRegistryContainers* gClassRegistry = nullptr;
CallbackTable* gClassCallbacks = nullptr;

// Creates the containers on first use, so registration works whether or not
// CreateClassRegistryContainers ran before.
ClassRegistryContainers& ClassRegistry()
{
    if (gClassRegistry == nullptr)
        CreateClassRegistryContainers();
    return *gClassRegistry;
}

bool IsClassIDInRange(int classID)
{
    return classID >= 0 && classID < kClassIDCount;
}

// The upper part of the index picks the word and the low five bits the place in it: bit 70 is bit
// 6 of word 2.
void AssignBit(WordArray& words, size_t bit, bool value)
{
    if (value)
        words[bit >> 5] |= 1u << (bit & 31);
    else
        words[bit >> 5] &= ~(1u << (bit & 31));
}

// Follows the base links upwards. A class counts as derived from itself, and comparing addresses
// is enough because an ID has a single record.
bool RecordDerivesFrom(const ClassRecord* record, const ClassRecord* base)
{
    for (; record != nullptr; record = record->base)
        if (record == base)
            return true;
    return false;
}

// Fills row `derived`, column `base` of the matrix for pairs of registered classes; rows and
// columns of unregistered IDs stay 0. It needs the finished records, so it runs after the register
// pass.
void BuildDerivationMatrix()
{
    ClassRegistryContainers& registry = ClassRegistry();
    registry.derivationMatrix.resize(kDerivationMatrixWords, 0);
    registry.registeredSet.resize(kRegisteredSetWords, 0);
    for (int derived = 0; derived < kClassIDCount; ++derived)
    {
        const ClassRecord* derivedRecord = Object::FindClassRecord(derived);
        AssignBit(registry.registeredSet, size_t(derived), derivedRecord != nullptr);
        if (derivedRecord == nullptr)
            continue;
        for (int base = 0; base < kClassIDCount; ++base)
        {
            const ClassRecord* baseRecord = Object::FindClassRecord(base);
            if (baseRecord != nullptr)
                AssignBit(registry.derivationMatrix, size_t(derived) * kClassIDCount + base,
                          RecordDerivesFrom(derivedRecord, baseRecord));
        }
    }
    // Published once the array has its final size: a later resize could move the words and leave
    // Object with a stale pointer.
    SetDerivationMatrixWords(registry.derivationMatrix.data());
}

using ClassCallbackMember = ClassCallback ClassCallbackEntry::*;

// Runs one kind of callback in ascending class ID, skipping null ones. A class registered by a
// callback during the pass is still reached if its ID is higher than the current one.
void CallClassCallbacks(ClassCallbackMember member)
{
    if (gClassCallbacks == nullptr)
        return;
    // Indexed walk: a callback may register more classes and grow the table.
    for (size_t classID = 0; classID < gClassCallbacks->size(); ++classID)
        if (ClassCallback callback = (*gClassCallbacks)[classID].*member)
            callback();
}
}

void CreateClassRegistryContainers()
{
    if (gClassRegistry == nullptr)
        gClassRegistry = NewLabeled<ClassRegistryContainers>(kMemBaseObject);
}

void DestroyClassRegistryContainers()
{
    // Object must let go of the words before the array that holds them is freed.
    SetDerivationMatrixWords(nullptr);
    DeleteLabeled(gClassRegistry, kMemBaseObject);
    gClassRegistry = nullptr;
}

void RegisterClassCallbacks(int classID, ClassCallback registerClass, ClassCallback initialize,
                            ClassCallback postInitialize, ClassCallback cleanup)
{
    // IDs out of range are ignored without a report, as the table is indexed by ID.
    if (!IsClassIDInRange(classID))
        return;
    if (gClassCallbacks == nullptr)
        gClassCallbacks = NewLabeled<CallbackTable>(kMemBaseObject);
    // Grows just far enough: ID 5 in an empty table makes six entries, the gaps filled with null
    // callbacks.
    if (gClassCallbacks->size() < size_t(classID) + 1)
        gClassCallbacks->resize(size_t(classID) + 1, ClassCallbackEntry{});
    ClassCallbackEntry& entry = (*gClassCallbacks)[classID];
    if (entry.registerClass || entry.initialize || entry.postInitialize || entry.cleanup)
        PostLogEntry(FormatString("ClassID: %d is already registered. ClassID's have to be unique", classID).c_str(),
                     0, "", __LINE__, kLogModeFatalError);
    entry = ClassCallbackEntry{registerClass, initialize, postInitialize, cleanup};
}

void Object::RegisterClass(int classID, int baseClassID, const char* name, int size, ClassFactory factory,
                           bool isAbstract)
{
    // The first registration of an ID wins and a repeated one changes nothing, so a class may be
    // registered early as another's base and again in its own turn.
    ClassRegistryContainers& registry = ClassRegistry();
    if (registry.classes.find(classID) != registry.classes.end())
        return;
    if (name == nullptr)
        name = "";
    // The base must already have its record: the link is resolved here once, and an unknown base
    // leaves it null for good.
    const ClassRecord* base = baseClassID == -1 ? nullptr : FindClassRecord(baseClassID);
    auto inserted = registry.classes.emplace(classID, ClassRecord{base, factory, classID, name, size, isAbstract}).first;
    // If two classes share a name, the name leads to the one registered last.
    registry.names[name] = classID;
    if (IsClassIDInRange(classID))
    {
        if (registry.recordsByID.empty())
            registry.recordsByID.resize(kClassIDCount, nullptr);
        registry.recordsByID[size_t(classID)] = &inserted->second;
    }
}

// IDs in range are answered from the flat table, others from the map. The result is null for an
// unknown class or before the registry exists.
const ClassRecord* Object::FindClassRecord(int classID)
{
    if (gClassRegistry == nullptr)
        return nullptr;
    if (IsClassIDInRange(classID))
        return gClassRegistry->recordsByID.empty() ? nullptr : gClassRegistry->recordsByID[size_t(classID)];
    ClassMap::const_iterator found = gClassRegistry->classes.find(classID);
    return found == gClassRegistry->classes.end() ? nullptr : &found->second;
}

// Appends to `result` without clearing it, in ascending class ID because the map is ordered by ID.
void Object::CollectDerivedClassIDs(int baseClassID, std::vector<int>& result, bool skipAbstract)
{
    if (gClassRegistry == nullptr)
        return;
    for (const auto& [classID, record] : gClassRegistry->classes)
        if (IsDerivedFrom(classID, baseClassID) && !(skipAbstract && record.isAbstract))
            result.push_back(classID);
}

// Gives an empty string for an unknown class and never null, since RegisterClass replaces a null
// name.
const char* Object::ClassIDToName(int classID)
{
    const ClassRecord* record = FindClassRecord(classID);
    return record ? record->name : "";
}

int Object::StringToClassID(const char* name)
{
    if (gClassRegistry == nullptr || name == nullptr)
        return -1;
    ClassNameMap::const_iterator found = gClassRegistry->names.find(name);
    return found == gClassRegistry->names.end() ? -1 : found->second;
}

// Returns 0 for an unknown class as well as for one without a base, so 0 alone does not prove that
// the class exists.
int Object::GetSuperClassID(int classID)
{
    const ClassRecord* record = FindClassRecord(classID);
    return record && record->base ? record->base->classID : 0;
}

void Object::InitializeAllClasses()
{
    CallClassCallbacks(&ClassCallbackEntry::registerClass);
    // Comes after the pass because it reads the finished records; a class registered later has no
    // bits in the matrix.
    BuildDerivationMatrix();
}

void Object::CallInitializeClass()
{
    CallClassCallbacks(&ClassCallbackEntry::initialize);
}

void Object::CallPostInitializeClass()
{
    CallClassCallbacks(&ClassCallbackEntry::postInitialize);
}

// Frees the callback table after its last pass. The class records stay until
// DestroyClassRegistryContainers.
void Object::CleanupAllClasses()
{
    CallClassCallbacks(&ClassCallbackEntry::cleanup);
    DeleteLabeled(gClassCallbacks, kMemBaseObject);
    gClassCallbacks = nullptr;
}
