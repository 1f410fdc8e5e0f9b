#pragma once

// OrvexEngine.AudioSettings: the notification the audio manager sends after the output
// configuration changed. This API offers no subscription; the event field is read as it is.

#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct AudioSettings : System::Object
{
    struct ConfigurationChangedHandler : System::TypedDelegate<ConfigurationChangedHandler, void(bool)>
    {
        XELCOR_MANAGED_CLASS();
    };

    XELCOR_MANAGED_CLASS();

    static ConfigurationChangedHandler* s_OnAudioConfigurationChanged;

    static void InvokeOnAudioConfigurationChanged(bool deviceWasChanged);
};
}
