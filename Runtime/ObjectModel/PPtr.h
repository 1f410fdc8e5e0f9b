#pragma once

#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/TransferPPtr.h"

// A typed reference to an object by instance ID (0 = null). Hold one across frames instead of
// a pointer: dereferencing looks the object up again, loading it from its file when needed.
template <class T>
class PPtr
{
public:
    PPtr() = default;
    explicit PPtr(int instanceID) : m_InstanceID(instanceID) {}
    PPtr(const T* object) : m_InstanceID(object ? object->GetInstanceID() : 0) {}

    int GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int instanceID) { m_InstanceID = instanceID; }
    bool IsNull() const { return m_InstanceID == 0; }

    // Null when the object is gone, cannot be loaded, or is not a T.
    T* Dereference() const { return dynamic_cast<T*>(PPtrDereferenceOfClass(m_InstanceID, T::kClassID)); }
    operator T*() const { return Dereference(); }
    T* operator->() const { return Dereference(); }
    T& operator*() const { return *Dereference(); }

    bool operator==(const PPtr& other) const { return m_InstanceID == other.m_InstanceID; }
    bool operator<(const PPtr& other) const { return m_InstanceID < other.m_InstanceID; }

    // Type-tree type name, for example "PPtr<GameObject>".
    static const char* GetTypeString() { return T::GetPPtrTypeString(); }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferPPtr(m_InstanceID, transfer);
    }

private:
    int m_InstanceID = 0;
};
