/*
 * Describes the audio settings class and its nested handler delegate to the managed runtime, and
 * raises the configuration notice through whatever delegate the static field holds.
 */
#include "Managed/EngineAPI/Components/AudioSettings.h"

#include "Managed/EngineAPI/EngineImage.h"

XELCOR_DEFINE_CLASS(OrvexEngine::AudioSettings::ConfigurationChangedHandler, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "ConfigurationChangedHandler", System::MulticastDelegate)
{
    c.DeclaringClass<OrvexEngine::AudioSettings>();
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(OrvexEngine::AudioSettings, OrvexEngine::kEngineImageName, "OrvexEngine", "AudioSettings", System::Object)
{
    using OrvexEngine::AudioSettings;
    // Abstract and sealed together are how .NET metadata marks a static class.
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeAbstract);
    c.StaticField<&AudioSettings::s_OnAudioConfigurationChanged>("OnAudioConfigurationChanged");
    c.Method<&AudioSettings::InvokeOnAudioConfigurationChanged>("InvokeOnAudioConfigurationChanged");
}

namespace OrvexEngine
{
AudioSettings::ConfigurationChangedHandler* AudioSettings::s_OnAudioConfigurationChanged = nullptr;

void AudioSettings::InvokeOnAudioConfigurationChanged(bool deviceWasChanged)
{
    // The field starts out null, and while it is null the notice does nothing.
    if (ConfigurationChangedHandler* handler = s_OnAudioConfigurationChanged)
        handler->Invoke(deviceWasChanged);
}
}
