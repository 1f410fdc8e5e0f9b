/*
 * Loads an audio clip's serialized description and keeps the sound handle that playback uses in
 * step with it. Loading can take two steps: AfterLoadPrepare creates an FMOD sound instance early,
 * and AfterLoad hands it to the SoundManager for a handle. Without the first step, AfterLoad
 * builds the sound through RecreateSound. Clips with a legacy record take their sound, length and
 * frequency from that path instead of the serialized fields, and while audio is disabled no sound
 * is created.
 */
#include "Runtime/Audio/Clips/AudioClip.h"

#include "Runtime/Audio/Sound/SoundManager.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
// AfterLoad's mode has this bit when AfterLoadPrepare ran for the same load.
constexpr int kAfterLoadPreparedBit = 2;
}  // namespace

AudioClip::AudioClip(MemoryLabel label, ObjectCreationMode mode) : SampleClip(label, mode) {}

AudioClip::~AudioClip()
{
    // An instance is still here only if AfterLoad never took it over after AfterLoadPrepare.
    if (m_PreparedInstance != nullptr)
        DeleteLabeled(m_PreparedInstance, kMemAudio);
    FreeLegacyData();
}

template <class TransferFunction>
void AudioClip::Transfer(TransferFunction& transfer)
{
    // The order of these calls is the layout of the serialized data, and the align flags add
    // padding after their field. Moving a field or dropping a flag would misread existing clips.
    Super::Transfer(transfer);
    transfer.Transfer(m_LoadType, "m_LoadType");
    transfer.Transfer(m_Channels, "m_Channels");
    transfer.Transfer(m_Frequency, "m_Frequency");
    transfer.Transfer(m_BitsPerSample, "m_BitsPerSample");
    transfer.Transfer(m_Length, "m_Length");
    transfer.Transfer(m_IsTrackerFormat, "m_IsTrackerFormat", kMetaFlagAlignBytes);
    transfer.Transfer(m_SubsoundIndex, "m_SubsoundIndex");
    transfer.Transfer(m_PreloadAudioData, "m_PreloadAudioData");
    transfer.Transfer(m_LoadInBackground, "m_LoadInBackground");
    transfer.Transfer(m_Legacy3D, "m_Legacy3D", kMetaFlagAlignBytes);
    transfer.Transfer(m_Resource, "m_Resource");
    transfer.Transfer(m_CompressionFormat, "m_CompressionFormat", kMetaFlagAlignBytes);
}

ORVEX_IMPLEMENT_OBJECT_CLASS(AudioClip)

void AudioClip::AfterLoadPrepare()
{
    Super::AfterLoadPrepare();
    // Nothing is prepared without preloading or a source path, and an instance already waiting is
    // kept rather than overwritten and leaked.
    if (IsAudioDisabled() || !m_PreloadAudioData || m_Resource.m_Source.empty() || m_PreparedInstance != nullptr)
        return;
    SoundHandle::Instance* instance = nullptr;
    if (CreateFMODSoundInstance(&instance, m_Resource.m_Source.c_str(), CalculateFMODMode(), this, m_Resource.m_Size,
                                m_Resource.m_Offset, nullptr, m_SubsoundIndex) == FMOD_OK)
        m_PreparedInstance = instance;
}

void AudioClip::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    // The test looks at one bit: modes 2 and 3 count as prepared, while 0 and 1 build the sound
    // from scratch.
    if ((mode & kAfterLoadPreparedBit) == 0)
    {
        RecreateSound();
        return;
    }
    if (m_PreparedInstance == nullptr)
        return;
    SoundHandle::Instance* prepared = m_PreparedInstance;
    // Cleared before the hand-over, so the destructor cannot delete an instance that has been
    // passed on or deleted below.
    m_PreparedInstance = nullptr;
    SoundManager* manager = GetSoundManager();
    if (manager == nullptr)
    {
        DeleteLabeled(prepared, kMemAudio);
        return;
    }
    m_Sound = manager->IntegrateFMODSound(prepared, m_Resource, CalculateSoundFlags(), m_SubsoundIndex, SoundHandle::kLoadingContainer);
}

void AudioClip::CleanupBeforeDestroy()
{
    ReleaseSound();
    m_ModifiedClipsNode.Unlink();
    Super::CleanupBeforeDestroy();
}

float AudioClip::GetLength() const
{
    if (IsAudioDisabled() || m_LegacyRecord == nullptr)
        return m_Length;
    // The handle counts milliseconds: 2500 becomes 2.5 seconds.
    return m_Sound.GetLengthMS() * 0.001f;
}

uint32_t AudioClip::GetFrequency() const
{
    if (IsAudioDisabled() || m_LegacyRecord == nullptr)
        return static_cast<uint32_t>(m_Frequency);
    return static_cast<uint32_t>(m_Sound.GetFrequency());
}

// Returns an empty handle while audio is disabled. For clips without a legacy record, LoadSound
// fills m_Sound and the result is a copy of that handle.
SoundHandle AudioClip::CreateSound()
{
    if (IsAudioDisabled())
        return SoundHandle();
    if (m_LegacyRecord != nullptr)
        return CreateLegacySound();
    LoadSound();
    return m_Sound;
}

bool AudioClip::RecreateSound()
{
    if (IsAudioDisabled())
        return false;
    // The old sound goes first, so that LoadSound starts from an empty handle. The result tells
    // whether the new one is valid.
    ReleaseSound();
    m_Sound = CreateSound();
    return m_Sound.IsValid();
}

void AudioClip::ReleaseSound()
{
    if (IsAudioDisabled())
        return;
    m_Sound.Release();
}

bool AudioClip::ReloadFromDisk()
{
    // Leaves the list of modified clips before the reload, since the reload replaces the changes
    // that put it there.
    m_ModifiedClipsNode.Unlink();
    return GetPersistentManager().ReloadFromDisk(this);
}
