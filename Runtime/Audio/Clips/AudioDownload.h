#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class AudioClip;

// What a download-backed clip uses of the web download that feeds it. The buffer lock guards the
// received bytes for every reader, the kit's stream threads included; the other operations are
// the main thread's.
class AudioDownload
{
public:
    virtual void LockPartialData() = 0;
    virtual void UnlockPartialData() = 0;
    virtual size_t GetBytesReceived() = 0;
    virtual const uint8_t* GetBytes() = 0;
    // 0 to 1, exactly 1 when complete.
    virtual float GetProgress() = 0;
    virtual std::string GetUrl() = 0;
    // Null detaches.
    virtual void AttachClip(AudioClip* clip) = 0;
    virtual void Retain() = 0;
    virtual void Release() = 0;

protected:
    virtual ~AudioDownload() = default;
};
