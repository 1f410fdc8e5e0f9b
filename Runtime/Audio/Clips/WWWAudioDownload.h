#pragma once

#include <atomic>

#include "Runtime/Audio/Clips/AudioDownload.h"

class WWW;

// A web download of the networking layer as an audio download. It holds one reference to the
// download for as long as it lives; the attached clip is kept here until the download's owner
// carries it.
class WWWAudioDownload final : public AudioDownload
{
public:
    // One reference; null without a download.
    static WWWAudioDownload* Create(WWW* download);

    void LockPartialData() override;
    void UnlockPartialData() override;
    size_t GetBytesReceived() override;
    const uint8_t* GetBytes() override;
    float GetProgress() override;
    std::string GetUrl() override;
    void AttachClip(AudioClip* clip) override { m_Clip = clip; }
    void Retain() override { m_References.fetch_add(1, std::memory_order_relaxed); }
    void Release() override;

    AudioClip* GetAttachedClip() const { return m_Clip; }

    explicit WWWAudioDownload(WWW* download);
    ~WWWAudioDownload() override;

private:
    WWW* m_Download;
    AudioClip* m_Clip = nullptr;
    std::atomic<int32_t> m_References{1};
};
