#pragma once

// OrvexEngine.AudioClip: the sound asset's length, and the two entry points through which the
// engine hands script-fed clips their samples and positions. This API creates no clip, so the
// two delegates are set only by whoever made the clip.

#include <cstdint>

#include "Managed/EngineAPI/Object.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

namespace OrvexEngine
{
struct AudioClip : Object
{
    struct PCMReaderCallback : System::TypedDelegate<PCMReaderCallback, void(System::SZArray<float>*)>
    {
        XELCOR_MANAGED_CLASS();
    };
    struct PCMSetPositionCallback : System::TypedDelegate<PCMSetPositionCallback, void(int32_t)>
    {
        XELCOR_MANAGED_CLASS();
    };

    XELCOR_MANAGED_CLASS();

    PCMReaderCallback* m_PCMReaderCallback;
    PCMSetPositionCallback* m_PCMSetPositionCallback;

    float get_length();
    // A delegate's exception leaves through the entry point to the native caller.
    void InvokePCMReaderCallback_Internal(System::SZArray<float>* data);
    void InvokePCMSetPositionCallback_Internal(int32_t position);
};
}
