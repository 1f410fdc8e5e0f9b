#pragma once

#include <atomic>
#include <cstdint>

#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/ScriptingWrappers.h"

class AudioDownload;

// The kit sees an empty name; the file callbacks find the download right behind it.
struct AudioDownloadSoundName
{
    char emptyText = '\0';
    AudioDownload* download = nullptr;
};

// What a clip fed at run time keeps: by a download that may still be arriving, by a media
// source's decoder through the queued data, or by scripts through PCM callbacks.
struct AudioClipLegacyData
{
    int32_t audioType = 0;
    uint32_t sampleFormat = 0;
    dynamic_array<uint8_t> queuedData{kMemAudioData};   // guarded by GetQueuedAudioDataMutex
    bool scriptFed = false;
    int32_t scriptFedLength = 0;    // samples per channel
    bool scriptFedStream = true;
    AudioDownload* download = nullptr;  // one reference held
    bool fed = false;
    void* mediaSource = nullptr;
    ScriptingDomainPtr scriptingDomain = nullptr;
    ScriptingMethodHandle pcmReaderMethod;
    ScriptingMethodHandle pcmSetPositionMethod;
    // The clip's managed wrapper as the main thread published it for the kit's threads, which
    // never make one.
    std::atomic<void*> managedWrapper{nullptr};
    bool downloadStream = false;
    bool downloadCompressed = false;
    AudioDownloadSoundName downloadName;
};

// One mutex for every clip's queued data.
Mutex& GetQueuedAudioDataMutex();
