#pragma once

// System.Threading.Monitor: the lock statement's re-entrant lock on any managed object, and
// SynchronizationLockException for releasing a lock the thread does not hold.
//
// A locked object's header points at a lock record while any thread holds or waits for the lock;
// the last thread out detaches the record and returns it to a pool, so objects that are never
// locked, or no longer locked, carry nothing. The header changes only under one table lock.

#include "Platform/Xelcor/ClassLibrary/System/Exception.h"

namespace System::Threading
{
struct Monitor : Object
{
    XELCOR_MANAGED_CLASS();

    // ArgumentNullException for a null object.
    static void Enter(Object* object);
    // The lock statement's form: lockTaken becomes true once the lock is held; ArgumentException
    // when it is true on entry.
    static void Enter(Object* object, bool& lockTaken);
    static bool TryEnter(Object* object);
    // SynchronizationLockException when the calling thread does not hold the lock.
    static void Exit(Object* object);
    static bool IsEntered(Object* object);
};

XELCOR_EXCEPTION_CLASS(SynchronizationLockException, SystemException);
}
