#pragma once

// OrvexEngine.Analytics.SessionHeader: what every event of a session is sent under. The SDK
// version is the fixed prefix and the engine's version, made once per process.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct String;
}

namespace OrvexEngine::Analytics
{
struct SessionHeader : System::Object
{
    System::String* m_AppId;
    System::String* m_UserId;
    int64_t m_SessionId;
    System::String* m_SdkVersion;
    bool m_DebugDevice;
    System::String* m_Platform;

    static System::String* s_SdkVersion;

    XELCOR_MANAGED_CLASS();

    void _ctor(System::String* appId, System::String* userId, System::String* platform);

    int64_t get_sessionId() { return m_SessionId; }
    void set_sessionId(int64_t value) { m_SessionId = value; }
    System::String* get_sdkVersion() { return m_SdkVersion; }
    // Application, user and session identifiers, platform, SDK version; the debug member only
    // when it is true.
    System::String* ToJson();

    static System::String* SdkVersion();
};
}  // namespace OrvexEngine::Analytics
