#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/Serialize/GenerateIDFunctor.h"

class Object;

// {source instance ID, clone instance ID}, sorted by source once the clones exist.
using TempRemapTable = std::vector<std::pair<int32_t, int32_t>>;

// Maps a cloned source to its clone; references to anything else are kept.
class RemapFunctorTempRemapTable : public GenerateIDFunctor
{
public:
    explicit RemapFunctorTempRemapTable(const TempRemapTable& table) : m_Table(table) {}
    int32_t GenerateInstanceID(int32_t instanceID, uint32_t metaFlags) override;

private:
    const TempRemapTable& m_Table;
};

// Collects every object reachable through references flagged 0x40.
class IDCollectorFunctor : public GenerateIDFunctor
{
public:
    explicit IDCollectorFunctor(std::set<int32_t>& ids) : m_IDs(ids) {}
    int32_t GenerateInstanceID(int32_t instanceID, uint32_t metaFlags) override;

private:
    std::set<int32_t>& m_IDs;
};

// Copies an object (a game object or a component with its whole hierarchy); the returned clone
// is named like its source plus "(Clone)" and awakened. Main thread only.
Object* CloneObject(Object& source);
// As CloneObject, with the clone's transform placed in world space.
Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation);
// Clones, names and places, but leaves awakening to the caller (AwakeClonedObjects).
Object* InstantiateObjectWithRemap(Object& source, const Vector3f& position, const Quaternionf& rotation,
                                   TempRemapTable& remap);
void AwakeClonedObjects(TempRemapTable& remap);

// An object's serialized data through memory.
void WriteObjectToBuffer(Object& object, dynamic_array<uint8_t>& buffer, uint32_t transferOptions);
void ReadObjectFromBuffer(Object& object, const dynamic_array<uint8_t>& buffer, uint32_t transferOptions);
// Copies the source's data onto an existing object of the same class.
void CopySerializedData(Object& source, Object& destination);

void CollectReferencedObjects(Object& object, std::set<int32_t>& ids);

// Gives a freshly produced script component clone the script of its source, before any data is
// copied into it. Installed by the script component.
using CloneScriptCopier = void (*)(Object& clone, const Object& source);
void SetCloneScriptCopier(CloneScriptCopier copier);
