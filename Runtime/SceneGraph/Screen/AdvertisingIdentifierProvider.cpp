/*
 * Answers requests for the advertising identifier on the calling thread. Both entry points record
 * the caller, fetch through the platform object, then deliver to the waiting callers of the same
 * kind. Managed delegates are kept as strong handles, native listeners as pointers under a mutex.
 * Both kinds are answered from the same stored result.
 */
#include "Runtime/SceneGraph/Screen/AdvertisingIdentifierProvider.h"

#include <utility>

#include "Runtime/CoreServices/Startup/RuntimeStatic.h"
#include "Runtime/PlatformIOS/MonotonicClock.h"

namespace
{
RuntimeStatic<AdvertisingIdentifierProvider> gProvider(kMemManager, 16, "AdvertisingIdentifierProvider", nullptr,
                                                        kRuntimeStaticCreateAtStartup, 0);
}  // namespace

bool AdvertisingIdentifierProvider::IsRequestPending()
{
    if (!m_RequestPending)
        return false;
    if (GetMonotonicSeconds() - m_RequestTime > kRequestTimeoutSeconds)
    {
        m_RequestPending = false;
        return false;
    }
    return true;
}

void AdvertisingIdentifierProvider::FetchOrReuse()
{
    // Without a platform the stored values stay as they are and delivery still goes ahead with
    // them.
    if (IsRequestPending() || m_Platform == nullptr)
        return;
    m_Identifier = m_Platform->GetAdvertisingIdentifier();
    m_TrackingEnabled = m_Platform->IsAdvertisingTrackingEnabled();
}

void AdvertisingIdentifierProvider::DeliverToDelegates()
{
    // Taken out first: a delegate that asks again gets its own delivery, not this one.
    dynamic_array<uint32_t> handles(kMemDefault);
    std::swap(handles, m_Delegates);
    for (uint32_t handle : handles)
    {
        if (m_Scripting == nullptr)
            break;
        void* exception = m_Scripting->InvokeDelegate(handle, m_Identifier, m_TrackingEnabled, m_Error);
        if (exception != nullptr)
            m_Scripting->LogException(exception);
    }
    // The strong handles are released after the calls because they keep the delegates alive until
    // then.
    if (m_Scripting != nullptr)
        for (uint32_t handle : handles)
            m_Scripting->FreeHandle(handle);
}

void AdvertisingIdentifierProvider::DeliverToListeners()
{
    // An add from another thread waits here until the list is cleared, so a listener is not
    // dropped before it was called.
    Mutex::AutoLock lock(m_ListenerMutex);
    for (AdvertisingIdentifierListener* listener : m_Listeners)
        listener->OnAdvertisingIdentifier(*this, m_TrackingEnabled, m_Error);
    m_Listeners.clear();
}

bool AdvertisingIdentifierProvider::RequestAdvertisingIdentifierAsync(void* delegate)
{
    if (m_Scripting != nullptr)
        m_Delegates.push_back(m_Scripting->NewStrongHandle(delegate));
    FetchOrReuse();
    DeliverToDelegates();
    return m_State != 1;
}

bool AdvertisingIdentifierProvider::AddAdvertisingIdentifierListener(AdvertisingIdentifierListener* listener)
{
    {
        // The lock ends before delivery because DeliverToListeners takes the same mutex itself.
        Mutex::AutoLock lock(m_ListenerMutex);
        m_Listeners.push_back(listener);
    }
    FetchOrReuse();
    DeliverToListeners();
    return m_State != 1;
}

AdvertisingIdentifierProvider& GetAdvertisingIdentifierProvider()
{
    gProvider.EnsureCreated();
    return *gProvider.Get();
}
