#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/CoreServices/AsyncRead/StreamedResource.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"
#include "Tools/DataBuilder/SampleBankWriter.h"

// The audio manager's settings as "globalgamemanagers" stores them, with their Reset values.
struct StoredAudioManager
{
    float m_Volume = 1.0f;
    float rolloffScale = 1.0f;
    float dopplerFactor = 1.0f;
    int32_t defaultSpeakerMode = 2;
    int32_t m_SampleRate = 0;
    int32_t m_DSPBufferSize = 0;
    int32_t m_VirtualVoiceCount = 512;
    int32_t m_RealVoiceCount = 32;
    std::string m_SpatializerPlugin;
    bool m_DisableAudio = false;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Volume, "m_Volume", 0x800);
        transfer.Transfer(rolloffScale, "Rolloff Scale");
        transfer.Transfer(dopplerFactor, "Doppler Factor");
        transfer.Transfer(defaultSpeakerMode, "Default Speaker Mode");
        transfer.Transfer(m_SampleRate, "m_SampleRate");
        transfer.Transfer(m_DSPBufferSize, "m_DSPBufferSize");
        transfer.Transfer(m_VirtualVoiceCount, "m_VirtualVoiceCount");
        transfer.Transfer(m_RealVoiceCount, "m_RealVoiceCount");
        transfer.Transfer(m_SpatializerPlugin, "m_SpatializerPlugin");
        transfer.Align();
        transfer.Transfer(m_DisableAudio, "m_DisableAudio", kMetaFlagAlignBytes);
    }
};

// Clips keep their encoded bytes as subsounds of one bank inside a resource file: writes the
// sound files' bytes as that bank into `path` (after `lead` bytes of other data) and gives the
// range every clip names (subsound i is file i). False when a file cannot be read or the
// resource cannot be written. `resourceName` is the path the clips store.
bool WriteAudioClipResource(const std::string& path, const std::string& resourceName,
                            const std::vector<std::string>& soundFiles, StreamedResource& bankRange, size_t lead = 0);
