#pragma once

#include <cstdint>
#include <string>

#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class AdvertisingIdentifierProvider;

// The device's answer; the platform layer fills it.
class AdvertisingIdentifierPlatform
{
public:
    virtual ~AdvertisingIdentifierPlatform() = default;
    virtual std::string GetAdvertisingIdentifier() = 0;
    virtual bool IsAdvertisingTrackingEnabled() = 0;
};

// Managed callback delegates held through strong GC handles; the scripting bridge fills it.
class AdvertisingIdentifierScripting
{
public:
    virtual ~AdvertisingIdentifierScripting() = default;
    virtual uint32_t NewStrongHandle(void* delegate) = 0;
    virtual void FreeHandle(uint32_t handle) = 0;
    // Calls the target's "Invoke"(identifier, tracking enabled, error); returns the exception
    // it threw, or null. Nothing for a handle without a target.
    virtual void* InvokeDelegate(uint32_t handle, const std::string& identifier, bool trackingEnabled,
                                 const std::string& error) = 0;
    // The bridge's logger of managed exceptions.
    virtual void LogException(void* exception) = 0;
};

class AdvertisingIdentifierListener
{
public:
    virtual ~AdvertisingIdentifierListener() = default;
    virtual void OnAdvertisingIdentifier(AdvertisingIdentifierProvider& provider, bool trackingEnabled,
                                         const std::string& error) = 0;
};

// Keeps the callers waiting for the advertising identifier and answers each once. The platform
// answers at once here, so every request fetches and delivers before it returns.
class AdvertisingIdentifierProvider
{
public:
    static constexpr double kRequestTimeoutSeconds = 120.0;

    // Managed requests: main thread only. True unless the provider's state is 1.
    bool RequestAdvertisingIdentifierAsync(void* delegate);
    // Native listeners, from any thread.
    bool AddAdvertisingIdentifierListener(AdvertisingIdentifierListener* listener);

    const std::string& GetIdentifier() const { return m_Identifier; }
    bool IsTrackingEnabled() const { return m_TrackingEnabled; }
    const std::string& GetError() const { return m_Error; }

    void SetPlatform(AdvertisingIdentifierPlatform* platform) { m_Platform = platform; }
    void SetScripting(AdvertisingIdentifierScripting* scripting) { m_Scripting = scripting; }

private:
    bool IsRequestPending();
    void FetchOrReuse();
    void DeliverToDelegates();
    void DeliverToListeners();

    std::string m_Identifier;
    bool m_TrackingEnabled = false;
    std::string m_Error;
    double m_RequestTime = 0.0;
    bool m_RequestPending = false;
    int32_t m_State = 0;
    dynamic_array<uint32_t> m_Delegates{kMemDefault};
    dynamic_array<AdvertisingIdentifierListener*> m_Listeners{kMemDefault};
    Mutex m_ListenerMutex;
    AdvertisingIdentifierPlatform* m_Platform = nullptr;
    AdvertisingIdentifierScripting* m_Scripting = nullptr;
};

AdvertisingIdentifierProvider& GetAdvertisingIdentifierProvider();
