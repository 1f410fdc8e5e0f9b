// Links: EngineAPI
// Stack-trace post-processing on outside text: the first byte picks the strip flag, the rest is the
// raw trace. It must never raise or read past a line, whatever markers the lines hold.
#include <cstdint>

#include "Managed/EngineAPI/StackTraceUtility.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/XelcorApi.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xelcor_api_init("Fuzz Root Domain");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool strip = (data[0] & 1) != 0;
    System::String* raw = System::String::FromUtf8(reinterpret_cast<const char*>(data + 1), size - 1);
    OrvexEngine::StackTraceUtility::PostprocessStacktrace(raw, strip);
    return 0;
}
