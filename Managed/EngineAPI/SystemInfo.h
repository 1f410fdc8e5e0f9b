#pragma once

// OrvexEngine.SystemInfo: facts about the device, each one internal call.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
struct SystemInfo : System::Object
{
    XELCOR_MANAGED_CLASS();

    // The system name and version joined by one blank.
    static System::String* get_operatingSystem();
    // "UNKNOWN" when the system names no architecture.
    static System::String* get_processorType();
    // Megabytes; one value for the whole run.
    static int32_t get_systemMemorySize();
    static System::String* get_deviceModel();
};
}
