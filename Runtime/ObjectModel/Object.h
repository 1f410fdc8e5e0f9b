#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/ObjectModel/ObjectClassDeclaration.h"

class StreamWriteTransfer;
class StreamReadTransfer;
class RemapTransfer;
class TypeTreeTransfer;
class SwappedStreamReadTransfer;
class CheckedReadTransfer;
struct ClassRecord;

// How Object::Produce treats the registry.
enum ObjectCreationMode : int
{
    kCreateObjectDefault = 0,             // registered under the registry lock
    kCreateObjectFromNonMainThread = 1,   // produced on a loading thread; registered when integrated
    kCreateObjectDefaultNoLock = 2,       // the caller already holds the registry lock
};

// Sent to event callbacks; renderers and the animator use 0, 1 and 3.
enum ObjectEventType : int
{
    kObjectEventBecameVisible = 0,
    kObjectEventBecameInvisible = 1,
    kObjectEventWillDelete = 2,
    kObjectEventAnimatorEvent = 3,
};

// Object::AfterLoad modes.
constexpr int kAfterLoadDidActivateInactive = 0;
constexpr int kAfterLoadFromFile = 3;
constexpr int kAfterLoadCreatedOrCloned = 4;
constexpr int kAfterLoadDidActivate = 8;

constexpr int kLargestClassID = 326;
constexpr int kClassIDCount = kLargestClassID + 1;

using ObjectEventCallback = void (*)(void* userData, class Object* object, int eventType);
struct EventCallbackEntry;

// Root of every persistent engine class. Objects name each other by instance ID (see PPtr) and
// live in one registry from instance ID to object.
class Object
{
public:
    static constexpr int kClassID = 0;
    using Super = void;
    static const char* GetClassStringStatic() { return "Object"; }
    static const char* GetPPtrTypeString() { return "PPtr<Object>"; }

    // Inline: every object's construction passes through it, a load's tens of thousands too.
    Object(MemoryLabel label, ObjectCreationMode)
        : m_InstanceID(0), m_Bits(uint32_t(label) & kMemoryLabelMask), m_EventCallbacks(nullptr),
          m_ManagedWrapperHandle(0), m_ManagedWrapper(nullptr)
    {
    }
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual void CleanupBeforeDestroy() {}
    virtual void AfterLoad(int mode) {}
    virtual void AfterLoadPrepare() {}
    virtual void CheckConsistency() {}
    virtual void Reset() {}
    virtual void ResetWithDefaults() {}
    virtual const char* GetName() const { return ""; }
    virtual void SetName(const char* name) {}
    // True for classes the unused-asset collector treats as leaves of the reference graph.
    virtual bool IsDependencyLeafClass() const { return false; }
    virtual void SetHideFlags(uint32_t flags);
    // Memory held beside the object itself, for memory reports.
    virtual int64_t GetRuntimeMemorySize() const { return 0; }
    virtual int GetDynamicClassID() const { return kClassID; }
    virtual void SetManagedWrapper(void* wrapper);
    virtual bool IsScriptComponent() const { return false; }
    virtual void TransferWrite(StreamWriteTransfer& transfer) {}
    virtual void TransferRead(StreamReadTransfer& transfer) {}
    virtual void TransferRemap(RemapTransfer& transfer) {}
    virtual void TransferTypeTree(TypeTreeTransfer& transfer) {}
    virtual void TransferSwappedRead(SwappedStreamReadTransfer& transfer) {}
    virtual void TransferCheckedRead(CheckedReadTransfer& transfer) {}
    virtual void VirtualHook() {}

    // One name for the six transfer operations, for code that holds a visitor of any kind.
    void VirtualRedirectTransfer(StreamWriteTransfer& transfer) { TransferWrite(transfer); }
    void VirtualRedirectTransfer(StreamReadTransfer& transfer) { TransferRead(transfer); }
    void VirtualRedirectTransfer(RemapTransfer& transfer) { TransferRemap(transfer); }
    void VirtualRedirectTransfer(TypeTreeTransfer& transfer) { TransferTypeTree(transfer); }
    void VirtualRedirectTransfer(SwappedStreamReadTransfer& transfer) { TransferSwappedRead(transfer); }
    void VirtualRedirectTransfer(CheckedReadTransfer& transfer) { TransferCheckedRead(transfer); }

    // Object has no stored fields; subclasses call this first from their own routine.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {}

    int GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int instanceID) { m_InstanceID = instanceID; }
    int GetClassID() const { return int(m_Bits >> kClassIDShift); }
    MemoryLabel GetMemoryLabel() const { return MemoryLabel(m_Bits & kMemoryLabelMask); }
    uint32_t GetHideFlags() const { return (m_Bits >> kHideFlagsShift) & kHideFlagsMask; }
    bool IsPersistent() const { return (m_Bits & kPersistentBit) != 0; }
    // Inline: a load sets it for every object it reads.
    void SetIsPersistent(bool persistent)
    {
        m_Bits = persistent ? (m_Bits | kPersistentBit) : (m_Bits & ~kPersistentBit);
    }
    bool IsDerivedFrom(int baseClassID) const { return IsDerivedFrom(GetClassID(), baseClassID); }
    const char* GetClassName() const { return ClassIDToName(GetClassID()); }
    void* GetManagedWrapper() const { return m_ManagedWrapper; }
    uint32_t GetManagedWrapperHandle() const { return m_ManagedWrapperHandle; }

    // Instance IDs.
    static void AssignNewInstanceID(Object* object);
    static int AllocateInstanceIDNoLock();
    static void ReserveInstanceIDRange();

    // Registry.
    static void RegisterInstanceID(Object* object);
    static void RegisterInstanceIDNoLock(Object* object);
    static void RegisterLoadedObject(Object* object);
    // The same for an object whose instance ID and class bits the caller already read from it
    // (classID > 0: the bits are set, and they only ever hold the object's own class): the
    // object itself is not visited. Under the registry lock.
    static void RegisterLoadedObjectKnown(Object* object, int instanceID, int classID);
    static Object* IDToPointer(int instanceID);
    static Object* IDToPointerThreadSafe(int instanceID, int flags);
    static bool IsObjectAvailable(int instanceID);
    static void ClearLoadedInstanceIDs(int* instanceIDs, int count);
    static void FindAllInstanceIDsOfType(int classID, std::vector<int>& result, bool sorted);
    static void FindObjectsOfType(int classID, std::vector<Object*>& result, bool sorted);

    // Creation and deletion.
    static Object* Produce(int classID, int instanceID, MemoryLabel label, ObjectCreationMode mode);
    // The same for a class whose record was found already (null gives null): a load that
    // produces many objects of a few classes finds each class once.
    static Object* ProduceOfClass(const ClassRecord* record, int instanceID, MemoryLabel label, ObjectCreationMode mode);
    static void PrepareForDelete(Object* object);
    static void DestroyAndFree(Object* object);
    static Object* ResolveInstanceIDForRead(int instanceID, bool loadingPath);

    // Event callbacks.
    static void AddEventCallback(Object* object, ObjectEventCallback callback, void* userData);
    static void RemoveEventCallback(Object* object, ObjectEventCallback callback, void* userData);
    static bool HasEventCallback(const Object* object, ObjectEventCallback callback, void* userData);
    static void InvokeEventCallbacks(Object* object, int eventType);

    // Class registry (ClassRegistry.cpp).
    using ClassFactory = Object* (*)(MemoryLabel label, ObjectCreationMode mode);
    static void RegisterClass(int classID, int baseClassID, const char* name, int size, ClassFactory factory,
                              bool isAbstract);
    static const ClassRecord* FindClassRecord(int classID);
    // Class IDs also come from files: out-of-range IDs answer false instead of indexing the
    // matrix. Inline: loads test the class of every object they read, several times.
    static bool IsDerivedFrom(int derivedClassID, int baseClassID)
    {
        const uint32_t* words = s_DerivationMatrixWords;
        if (words == nullptr || uint32_t(derivedClassID) >= uint32_t(kClassIDCount) ||
            uint32_t(baseClassID) >= uint32_t(kClassIDCount))
            return false;
        const size_t bit = size_t(derivedClassID) * kClassIDCount + size_t(baseClassID);
        return (words[bit >> 5] >> (bit & 31)) & 1u;
    }
    static void CollectDerivedClassIDs(int baseClassID, std::vector<int>& result, bool skipAbstract);
    static const char* ClassIDToName(int classID);
    static int StringToClassID(const char* name);
    static int StringToClassID(const std::string& name) { return StringToClassID(name.c_str()); }
    static int GetSuperClassID(int classID);
    static void InitializeAllClasses();
    static void CallInitializeClass();
    static void CallPostInitializeClass();
    static void CleanupAllClasses();

protected:
    // A factory that constructs exactly its own class sets its class here at once, which spares
    // producing the object the virtual call that would otherwise ask for it.
    void SetClassIDBits(int classID)
    {
        m_Bits = (m_Bits & ((1u << kClassIDShift) - 1u)) | (uint32_t(classID) << kClassIDShift);
    }

private:
    friend void DeleteObject(Object* object);
    friend void SetDerivationMatrixWords(const uint32_t* words);

    // One bit per (derived, base) pair of class IDs in range; null before the classes are
    // initialized and after the registry is destroyed.
    static inline const uint32_t* s_DerivationMatrixWords = nullptr;
    // After the factory: the instance ID and class of an object produced on a loading thread,
    // which is registered later; every other case.
    void TakeProducedIdentity(int instanceID);
    static Object* RegisterProduced(Object* object, int instanceID, ObjectCreationMode mode);

    static constexpr uint32_t kMemoryLabelMask = 0xfffu;
    static constexpr int kHideFlagsShift = 14;
    static constexpr uint32_t kHideFlagsMask = 0x3fu;
    static constexpr uint32_t kPersistentBit = 1u << 20;
    static constexpr int kClassIDShift = 21;

    int32_t m_InstanceID;
    uint32_t m_Bits;
    EventCallbackEntry* m_EventCallbacks;
    uint32_t m_ManagedWrapperHandle;
    void* m_ManagedWrapper;
};

// The object as a T, or null. The class-ID test answers for every object of a registered class
// without the run-time type walk; only what it cannot confirm (a class outside the matrix,
// before the classes are initialized, a mismatch) gets the run-time check.
template <class T>
T* CastToObjectClass(Object* object)
{
    if (object == nullptr)
        return nullptr;
    if (Object::IsDerivedFrom(object->GetClassID(), T::kClassID))
        return static_cast<T*>(object);
    return dynamic_cast<T*>(object);
}

// Deletes now: event callbacks, registry removal, CleanupBeforeDestroy, destructor, free.
void DeleteObject(Object* object);
void DeleteObjectByInstanceID(int instanceID);

// The object of an instance ID: 0 is null; a registered object; else a load of a positive ID.
Object* PPtrDereference(int instanceID);
// As PPtrDereference, but an ID whose file stores a class not derived from `classID` loads
// nothing: a damaged reference must not read (and register) an object its holder cannot use.
Object* PPtrDereferenceOfClass(int instanceID, int classID);
// Objects the persistent manager could load on demand; IDs below 1 never load.
Object* LoadPersistentObjectByID(int instanceID);

// Set around callbacks during which destroying immediately would pull objects from under the caller.
void SetImmediateDestroyForbidden(bool forbidden);
bool IsImmediateDestroyForbidden();

// The object registry lock; always taken after the persistent manager's locks.
void LockObjectRegistry();
void UnlockObjectRegistry();
// Makes room in the registry for that many more objects, with the registry lock held, so that
// registering them later does not rehash the table; a table emptied by an unload is grown
// straight to the size needed instead of being shrunk first.
void ReserveObjectRegistryLocked(size_t additionalObjects);
// Every deleted object leaves an erased place in the registry that later insertions and look-ups
// probe past. With the registry lock held, rebuilds the table without them when enough objects
// were deleted since the last rebuild to matter to a batch of that many new objects; a pass over
// the table, so done ahead of the step that registers the batch.
void CompactObjectRegistryLocked(size_t comingObjects);
// How many objects have left the registry to be deleted so far; unchanged between two reads,
// no registered object was deleted in between.
uint64_t GetObjectRegistryRemovalCount();
