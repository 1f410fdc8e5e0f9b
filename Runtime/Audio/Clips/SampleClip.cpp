/*
 * Decides how a sample clip's sound is opened and when it is loaded or unloaded. The setters only
 * store settings. LoadSound turns them into an FMOD mode and flags and asks the sound manager for
 * a handle, which m_Sound keeps and CreateChannel plays from. A clip loads either because it is
 * preloaded or because LoadAudioData marked it as loaded on demand, and UnloadAudioData undoes
 * only the second kind.
 */
#include "Runtime/Audio/Clips/SampleClip.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/Kit/FMODCallCheck.h"
#include "Runtime/Audio/Sound/SoundManager.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
const char* const kSource = "Runtime/Audio/AudioClip";

// Selects FMOD_HARDWARE over FMOD_SOFTWARE in CalculateFMODMode.
bool UsesHardware(int32_t compressionFormat)
{
    return compressionFormat == 4 || compressionFormat == 5 || compressionFormat == 8;
}
}  // namespace

ORVEX_IMPLEMENT_OBJECT_CLASS(SampleClip)

SampleClip::SampleClip(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

SampleClip::~SampleClip() = default;

// A missing audio manager counts as "not disabled", so callers still have to check the managers
// they use.
bool SampleClip::IsAudioDisabled()
{
    AudioManager* manager = FindAudioManager();
    return manager != nullptr && manager->IsAudioDisabled();
}

void SampleClip::CleanupBeforeDestroy()
{
    // Unlinked before the base cleanup, so the list of modified clips does not keep a node of a
    // destroyed clip.
    m_ModifiedClipsNode.Unlink();
    Super::CleanupBeforeDestroy();
}

SoundHandle::LoadState SampleClip::GetLoadState() const
{
    return IsAudioDisabled() ? SoundHandle::kUnloaded : m_Sound.GetLoadState();
}

// An open sound is not changed by this. The channel count and length influence the mode, so they
// matter at the next LoadSound.
void SampleClip::SetFormat(int32_t frequency, int32_t channels, int32_t bitsPerSample, float length)
{
    m_Frequency = frequency;
    m_Channels = channels;
    m_BitsPerSample = bitsPerSample;
    m_Length = length;
}

void SampleClip::SetLoading(AudioLoadType loadType, bool preload, bool background)
{
    m_LoadType = loadType;
    m_PreloadAudioData = preload;
    m_LoadInBackground = background;
}

void SampleClip::SetResource(const StreamedResource& resource, int32_t subsoundIndex, int32_t compressionFormat)
{
    m_Resource = resource;
    m_SubsoundIndex = subsoundIndex;
    m_CompressionFormat = compressionFormat;
}

// Builds the mode from the compression format, the tracker flag and the load type. Tracker files
// never get FMOD_NONBLOCKING, even when background loading is asked for.
FMOD_MODE SampleClip::CalculateFMODMode() const
{
    FMOD_MODE mode = FMOD_LOOP_NORMAL | FMOD_3D | (UsesHardware(m_CompressionFormat) ? FMOD_HARDWARE : FMOD_SOFTWARE);
    if (m_IsTrackerFormat)
    {
        mode |= FMOD_ACCURATETIME;
        if (m_LoadInBackground)
            ErrorStringObject("At present background loading of tracked music files is not supported and will therefore block "
                              "the system. Consider changing the load type of the AudioClip such that it is loaded when the "
                              "scene is initialized.",
                              GetInstanceID());
    }
    else if (m_LoadInBackground)
    {
        mode |= FMOD_NONBLOCKING;
    }
    // A local copy, because the rules below may override the load type for this mode while
    // m_LoadType keeps the chosen setting. A stereo stream of 0.3 seconds becomes a compressed
    // sample, and a 6-channel compressed sample with a non-zero compression format becomes a
    // stream.
    int32_t loadType = m_LoadType;
    if (m_Channels < 3 && loadType == kStream && m_Length < 0.5f)
        loadType = kCompressedSample;
    else if (m_Channels >= 3 && loadType == kCompressedSample && m_CompressionFormat != 0)
        loadType = kStream;
    if (loadType == kStream)
        mode |= FMOD_CREATESTREAM;
    else if (loadType == kCompressedSample)
        mode |= FMOD_CREATECOMPRESSEDSAMPLE;
    else if (loadType == kDecodedSample)
        mode |= FMOD_CREATESAMPLE;
    return mode;
}

uint32_t SampleClip::CalculateSoundFlags() const
{
    // Tests the calculated mode and not m_LoadType, so a short stream turned into a compressed
    // sample is not flagged, while a multichannel clip turned into a stream is. One FMOD stream
    // can play only once at a time.
    bool stream = (CalculateFMODMode() & FMOD_CREATESTREAM) != 0;
    bool trackerCompressed = m_IsTrackerFormat && m_LoadType == kCompressedSample;
    return stream || trackerCompressed ? SoundHandle::Instance::kInstanceSinglePlayback : 0;
}

// Returns with m_Sound unchanged when audio is disabled, the clip is neither preloaded nor loaded
// on demand, its resource has no source, or there is no sound manager.
void SampleClip::LoadSound()
{
    if (IsAudioDisabled() || (!m_PreloadAudioData && !m_LoadedOnDemand) || m_Resource.m_Source.empty())
        return;
    SoundManager* manager = GetSoundManager();
    if (manager == nullptr)
        return;
    m_Sound = manager->GetHandle(m_Resource, m_SubsoundIndex, CalculateFMODMode(), CalculateSoundFlags(), this, false);
}

bool SampleClip::LoadAudioData()
{
    if (IsAudioDisabled())
        return true;
    // False means there was nothing to start: the clip is preloaded or was already requested.
    if (m_LoadedOnDemand || m_PreloadAudioData)
        return false;
    // Set before LoadSound, which would otherwise turn away a clip that is not preloaded.
    m_LoadedOnDemand = true;
    LoadSound();
    if (SoundManager* manager = GetSoundManager())
        manager->RegisterModifiedClip(this);
    return true;
}

bool SampleClip::UnloadAudioData()
{
    if (IsAudioDisabled())
        return true;
    if (m_PreloadAudioData)
    {
        ErrorStringObject("Currently only clips that are not pre-loaded can be unloaded via UnloadAudioData().", GetInstanceID());
        return false;
    }
    if (!m_LoadedOnDemand)
        return false;
    SoundHandle::Instance* instance = m_Sound.GetInstance();
    // Unloading during a load only warns; the unload below still goes ahead.
    if (instance != nullptr && !instance->IsSettled())
        WarningStringObject("Dynamically unloading a sound that hasn't finished loading yet. If you see this message a lot, some "
                            "scripts may be doing too many dynamic load/unload operations which will negatively affect "
                            "performance.",
                            GetInstanceID());
    m_LoadedOnDemand = false;
    if (SoundManager* manager = GetSoundManager())
        manager->UnloadDynamicClip(this);
    return true;
}

SoundChannel SampleClip::CreateChannel(bool paused, uint64_t startDSPClock)
{
    if (IsAudioDisabled())
        return SoundChannel();
    // Loads lazily on the first play, but LoadSound's conditions still apply, so a clip that was
    // never requested stays without a sound.
    if (!m_Sound.IsValid())
        LoadSound();
    SoundChannel channel = m_Sound.CreateChannel(paused);
    // A start clock of 0 means no scheduled start. FMOD takes the 64-bit clock as two halves:
    // 0x100000005 is passed as 1 and 5.
    if (channel.IsValid() && startDSPClock != 0)
        ORVEX_FMOD_CHECK(kSource, "channel->setDelay (FMOD_DELAYTYPE_DSPCLOCK_START, Orvex_HiWord(startTime), Orvex_LoWord(startTime))",
                         channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, static_cast<uint32_t>(startDSPClock >> 32),
                                           static_cast<uint32_t>(startDSPClock)));
    return channel;
}

// The base clip has no reload and reports false; AudioClip overrides this.
bool SampleClip::ReloadFromDisk()
{
    return false;
}
