#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Audio/Clips/AudioDownload.h"

// A download that the test feeds by hand: bytes arrive with Receive, progress is set directly.
// Counts its locks so that a test sees every read guarded.
class AudioDownloadDouble final : public AudioDownload
{
public:
    explicit AudioDownloadDouble(std::string url) : m_Url(std::move(url)) {}
    ~AudioDownloadDouble() override = default;

    void LockPartialData() override { ++m_Locks; ++m_Depth; }
    void UnlockPartialData() override { --m_Depth; }
    size_t GetBytesReceived() override { return m_Bytes.size(); }
    const uint8_t* GetBytes() override { return m_Bytes.data(); }
    float GetProgress() override { return m_Progress; }
    std::string GetUrl() override { return m_Url; }
    void AttachClip(AudioClip* clip) override { m_Clip = clip; }
    void Retain() override { ++m_References; }
    void Release() override { --m_References; }

    void Receive(const std::vector<uint8_t>& bytes, float progress)
    {
        m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
        m_Progress = progress;
    }

    std::string m_Url;
    std::vector<uint8_t> m_Bytes;
    float m_Progress = 0.0f;
    AudioClip* m_Clip = nullptr;
    int m_References = 1;
    int m_Locks = 0;
    int m_Depth = 0;
};
