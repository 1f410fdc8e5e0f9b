/*
 * Runs a class's static constructor at most once and records the outcome in initState. Callers
 * that see kInitialized leave without locking; the rest describe the class, take the shared lock
 * and act on the state they find under it. A managed exception is wrapped, stored in the class's
 * cells and raised again on later calls.
 */
#include "Platform/Xelcor/TypeInitialization.h"

#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"
#include <mutex>

namespace xelcor
{
namespace
{
// One lock for all static constructors: simple, and a constructor that uses another class
// on the same thread re-enters it.
std::recursive_mutex& TypeInitializationMutex()
{
    static std::recursive_mutex* mutex = new std::recursive_mutex();  // never destroyed: used until the process ends
    return *mutex;
}

XelcorObject* NewTypeInitializationException(XelcorClass* klass, XelcorObject* inner)
{
    std::string typeName = FullName(klass);
    std::string message = "The type initializer for '" + typeName + "' threw an exception.";
    auto* exception = static_cast<System::TypeInitializationException*>(
        System::Exception::Create(System::TypeInitializationException::Class(), System::String::FromUtf8(message)));
    exception->_innerException = reinterpret_cast<System::Exception*>(inner);
    exception->_typeName = System::String::FromUtf8(typeName);
    return exception;
}
}

void EnsureClassInitialized(XelcorClass* klass)
{
    // Pairs with the release stores below, so a thread that skips the lock still sees what the
    // constructor wrote.
    if (klass->initState.load(std::memory_order_acquire) == XelcorInitState::kInitialized)
        return;
    if (klass->describe != nullptr)
        klass->describe();
    std::lock_guard<std::recursive_mutex> lock(TypeInitializationMutex());
    switch (klass->initState.load())
    {
        // Other threads wait at the lock while a constructor runs. If A's constructor uses B and
        // B's uses A, the inner call for A returns here and B may see A's statics half set.
        case XelcorInitState::kInitialized:
        case XelcorInitState::kRunning:  // this thread is inside the constructor already
            return;
        case XelcorInitState::kFailed:
            Raise(klass->cells->initializationFailure);
        case XelcorInitState::kNotInitialized:
            break;
    }
    if (klass->staticConstructor == nullptr)
    {
        klass->initState.store(XelcorInitState::kInitialized, std::memory_order_release);
        return;
    }
    // Set before the call, or re-entry would start the constructor a second time.
    klass->initState.store(XelcorInitState::kRunning);
    try
    {
        klass->staticConstructor();
    }
    catch (const ManagedException& failure)
    {
        // The class may have no cells yet, and the exception needs a place to stay for later
        // calls.
        if (klass->cells == nullptr)
            klass->cells = AllocateClassCells();
        klass->cells->initializationFailure = NewTypeInitializationException(klass, failure.Exception());
        klass->initState.store(XelcorInitState::kFailed);
        Raise(klass->cells->initializationFailure);
    }
    klass->initState.store(XelcorInitState::kInitialized, std::memory_order_release);
}
}
