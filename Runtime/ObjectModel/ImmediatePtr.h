#pragma once

#include <cstdint>

#include "Runtime/ObjectModel/LoadingReferenceRange.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"
#include "Runtime/ObjectModel/Serialize/TransferPPtr.h"

// Meta flags of the hierarchy references: a game object's components, a component's game object.
constexpr uint32_t kHierarchyReferenceMetaFlags = 0x10041;

// A reference kept as a resolved pointer (a game object's components, a component's game
// object). It is stored like a PPtr; reading resolves the instance ID to a pointer at once, and
// a remapping pass that writes back stores the object of the mapped ID.
template <class T>
class ImmediatePtr
{
public:
    ImmediatePtr(T* object = nullptr) : m_Object(object) {}

    T* Get() const { return m_Object; }
    operator T*() const { return m_Object; }
    T* operator->() const { return m_Object; }

    static const char* GetTypeString() { return T::GetPPtrTypeString(); }

    // The pointer to a queued object of the load, with the class check of a read.
    static ImmediatePtr FromQueued(const QueuedReference& queued) { return ImmediatePtr(CastQueued(queued)); }

    // Most references a load reads name an object its own file has queued: that case is a few
    // inline instructions, everything else goes through the out-of-line general read.
    template <class TransferFunction>
    __attribute__((always_inline)) void Transfer(TransferFunction& transfer)
    {
        if constexpr (requires { transfer.TakeQueuedReference(); })
        {
            const QueuedReference queued = transfer.TakeQueuedReference();
            if (queued.object != nullptr) [[likely]]
            {
                m_Object = CastQueued(queued);
                return;
            }
            TransferInstanceIDOutOfLine(transfer);
        }
        else
        {
            TransferInstanceID(transfer);
        }
    }

private:
    template <class TransferFunction>
    __attribute__((noinline)) void TransferInstanceIDOutOfLine(TransferFunction& transfer)
    {
        TransferInstanceID(transfer);
    }

    template <class TransferFunction>
    void TransferInstanceID(TransferFunction& transfer)
    {
        int32_t instanceID = m_Object ? m_Object->GetInstanceID() : 0;
        TransferPPtr(instanceID, transfer);
        if constexpr (TransferFunction::IsRemapPPtrTransfer())
        {
            if (transfer.IsReadingPPtr())
                m_Object = CastToObjectClass<T>(PPtrDereference(instanceID));
        }
        else if constexpr (TransferFunction::IsReading())
        {
            bool loadingPath = (transfer.GetFlags() & kTransferOptionLoadingPath) != 0;
            // An object of the load's own range, already queued, is found in its table slot.
            Object* object = loadingPath ? FindQueuedInLoadingRange(instanceID) : nullptr;
            if (object == nullptr)
                object = Object::ResolveInstanceIDForRead(instanceID, loadingPath);
            m_Object = CastToObjectClass<T>(object);
        }
    }

    // The class as the queue's slot keeps it decides without a look into the object (most
    // references name an object of exactly the pointer's class); an emptied slot's or another
    // class's object takes the object's own check, whose answer is the same.
    static T* CastQueued(const QueuedReference& queued)
    {
        if (queued.classID == T::kClassID || (queued.classID != 0 && Object::IsDerivedFrom(queued.classID, T::kClassID)))
            return static_cast<T*>(queued.object);
        return CastToObjectClass<T>(queued.object);
    }

    T* m_Object;
};
