/*
 * Describes the audio clip and its two nested delegate types to the runtime, reads the clip's
 * length through an internal call, and forwards the engine's sample and position requests to the
 * clip's delegates. A clip without a delegate ignores the matching request.
 */
#include "Managed/EngineAPI/Components/AudioClip.h"

#include "Managed/EngineAPI/Components/AudioInternalCalls.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_AUDIO_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::AudioClip::PCMReaderCallback, OrvexEngine::kEngineImageName, "OrvexEngine", "PCMReaderCallback",
                    System::MulticastDelegate)
{
    // Nests the delegate type inside AudioClip, so managed code knows it as
    // AudioClip.PCMReaderCallback.
    c.DeclaringClass<OrvexEngine::AudioClip>();
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(OrvexEngine::AudioClip::PCMSetPositionCallback, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "PCMSetPositionCallback", System::MulticastDelegate)
{
    c.DeclaringClass<OrvexEngine::AudioClip>();
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(OrvexEngine::AudioClip, OrvexEngine::kEngineImageName, "OrvexEngine", "AudioClip", OrvexEngine::Object)
{
    using OrvexEngine::AudioClip;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&AudioClip::m_PCMReaderCallback>("m_PCMReaderCallback", kFieldPrivate);
    c.Field<&AudioClip::m_PCMSetPositionCallback>("m_PCMSetPositionCallback", kFieldPrivate);
    // The two entry points are registered by name although scripts have no need to call them: the
    // engine calls them.
    c.Method<&AudioClip::InvokePCMReaderCallback_Internal>("InvokePCMReaderCallback_Internal");
    c.Method<&AudioClip::InvokePCMSetPositionCallback_Internal>("InvokePCMSetPositionCallback_Internal");
    c.Property<&AudioClip::get_length>("length");
}

namespace OrvexEngine
{
using namespace InternalCalls;

float AudioClip::get_length() { return AudioClip_get_length::Invoke(this); }

// The delegate gets the caller's own array, not a copy, so samples it writes are visible to the
// caller. With no reader the array stays as it was passed in.
void AudioClip::InvokePCMReaderCallback_Internal(System::SZArray<float>* data)
{
    if (PCMReaderCallback* reader = m_PCMReaderCallback)
        reader->Invoke(data);
}

void AudioClip::InvokePCMSetPositionCallback_Internal(int32_t position)
{
    // The field is read once into a local, so the null test and the call use the same delegate.
    if (PCMSetPositionCallback* setPosition = m_PCMSetPositionCallback)
        setPosition->Invoke(position);
}
}
