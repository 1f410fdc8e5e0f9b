// The clips fed at run time: by a download, a media source's queued data or script callbacks.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Platform/FMOD/FMOD.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Clips/AudioClipLegacyData.h"
#include "Runtime/Audio/Clips/AudioDownload.h"
#include "Runtime/Audio/Clips/AudioTypeFromExtension.h"
#include "Runtime/Audio/Effects/AudioScriptBufferManager.h"
#include "Runtime/Audio/Kit/AudioThreadAttach.h"
#include "Runtime/Audio/Kit/FMODCallCheck.h"
#include "Runtime/Audio/Sound/SoundManager.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Mono/ScriptingArguments.h"
#include "Runtime/Mono/ScriptingExceptions.h"

namespace
{
// Source tag handed to ORVEX_FMOD_CHECK with the call text when a kit call is checked.
const char* const kClipSourcePath = "Runtime/Audio/AudioClip";
const char* const kNonLegacy = "Trying to call %s on non-legacy AudioClip!";
// Bytes of capacity that InitStream reserves in queuedData for a clip fed by a download. It is a
// starting size and not a limit, since reserve leaves the queue's length alone.
constexpr uint32_t kQueuedDataReserve = 65536;

Mutex gQueuedAudioDataMutex;

// What the kit keeps per opened download: where the next read starts and the estimated size.
struct DownloadReadState
{
    uint64_t zero;
    AudioDownload* download;
    uint32_t position;
    uint32_t estimatedSize;
};
static_assert(sizeof(DownloadReadState) == 24);

// Holds the download's buffer lock for one scope, so the early error returns of the file callbacks
// release it too. It keeps a plain reference, so the download has to outlive the scope.
struct ScopedDownloadLock
{
    explicit ScopedDownloadLock(AudioDownload& download) : download(download) { download.LockPartialData(); }
    ~ScopedDownloadLock() { download.UnlockPartialData(); }
    AudioDownload& download;
};

// Bytes received over the progress, in the unsigned 32-bit range: a progress of 0 or less (or
// not a number) gives the bytes received instead of a division by zero.
uint32_t EstimateDownloadSize(size_t received, float progress)
{
    // For example, 25000 bytes received at a progress of 0.25 give (1 / 0.25) * 25000 = 100000. At
    // a progress of exactly 1 the result is the byte count itself.
    double estimate = progress > 0.0f ? (1.0 / double(progress)) * double(received) : double(received);
    if (!(estimate >= 0.0))
        return 0;
    // The clamp comes before the cast because converting a double beyond the uint32_t range is
    // undefined in C++.
    return estimate >= double(std::numeric_limits<uint32_t>::max()) ? std::numeric_limits<uint32_t>::max() : uint32_t(estimate);
}

void PostNonLegacy(const char* signature, const AudioClip& clip)
{
    ErrorStringObject(FormatString(kNonLegacy, signature), clip.GetInstanceID());
}

// Walks from a kit sound to its clip: the sound's user data leads to the sound instance, which
// points to the clip it was opened for. A gap anywhere on that path gives null, which each PCM
// callback turns into its own error code.
AudioClip* ClipOfKitSound(FMOD_SOUND* kitSound)
{
    if (kitSound == nullptr)
        return nullptr;
    void* userData = nullptr;
    if (reinterpret_cast<FMOD::Sound*>(kitSound)->getUserData(&userData) != FMOD_OK || userData == nullptr)
        return nullptr;
    SoundHandle::Instance* instance = static_cast<SoundUserDataGeneric*>(userData)->As<SoundHandle::Instance>();
    // Every clip a sound is opened for is a sample clip.
    auto* clip = instance != nullptr ? static_cast<SampleClip*>(instance->m_Clip) : nullptr;
    // The class ID has to match before the downcast below, because the instance may belong to a
    // sample clip that is not an AudioClip.
    if (clip == nullptr || clip->GetClassID() != AudioClip::kClassID)
        return nullptr;
    return static_cast<AudioClip*>(clip);
}
}  // namespace

// Gives code outside this source file the same lock that GetQueuedAudioData takes, since the mutex
// itself has internal linkage. Anything that touches a clip's queuedData has to hold it.
Mutex& GetQueuedAudioDataMutex()
{
    return gQueuedAudioDataMutex;
}

// Safe to repeat: an existing record is kept with its settings, so InitStream and InitScriptFed
// can each call it first.
void AudioClip::CreateLegacyData()
{
    if (m_LegacyRecord == nullptr)
        m_LegacyRecord = NewLabeled<AudioClipLegacyData>(kMemAudio);
}

void AudioClip::FreeLegacyData()
{
    if (m_LegacyRecord == nullptr)
        return;
    if (m_LegacyRecord->download != nullptr)
    {
        // The clip is detached before the reference is given up, so a download that lives on
        // through other references no longer points at this clip.
        m_LegacyRecord->download->AttachClip(nullptr);
        m_LegacyRecord->download->Release();
    }
    {
        // Deleting the record destroys queuedData as well, so it happens under the lock that
        // guards the queue.
        Mutex::AutoLock lock(gQueuedAudioDataMutex);
        DeleteLabeled(m_LegacyRecord, kMemAudio);
    }
    m_LegacyRecord = nullptr;
}

// Sets up the download first and the media source second, and rebuilds the sound after each one
// that is given. A refused download returns false before the media source is stored. With neither
// given, the clip just gets its record and the call still succeeds.
bool AudioClip::InitStream(AudioDownload* download, void* mediaSource, bool stream, bool compressed, int audioType)
{
    CreateLegacyData();
    if (m_LegacyRecord == nullptr)
        return false;
    AudioClipLegacyData& legacy = *m_LegacyRecord;
    if (download != nullptr)
    {
        std::string url = download->GetUrl();
        std::string extension = LoweredURLExtension(url);
        // A type passed by the caller wins over the URL. With audioType 0, a path ending in
        // "song.mp3" resolves to FMOD_SOUND_TYPE_MPEG, and an extension that is not in the table
        // ends in the error below.
        legacy.audioType = audioType != 0 ? audioType : GetAudioTypeFromExtension(extension);
        if (legacy.audioType == FMOD_SOUND_TYPE_UNKNOWN)
        {
            ErrorStringObject(FormatString("Unable to determine the audio type from the URL (%s) . Please specify the type.", url.c_str()),
                              GetInstanceID());
            return false;
        }
        // Tracker types are refused only with `stream` set. Without it they pass, and
        // CreateDownloadSound waits for the complete file.
        if (stream && IsTrackerAudioType(legacy.audioType))
        {
            ErrorStringObject("Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded before "
                              "they can play.",
                              GetInstanceID());
            return false;
        }
        // Ogg Vorbis is refused whatever `stream` says, whether the type came from the caller or
        // from the extension.
        if (legacy.audioType == FMOD_SOUND_TYPE_OGGVORBIS)
        {
            ErrorStringObject(FormatString("Streaming of '%s' on this platform is not supported", extension.c_str()), GetInstanceID());
            return false;
        }
        // The record owns exactly one reference. Passing the download it already holds changes no
        // count, so repeated calls do not pile up references that FreeLegacyData would never
        // release.
        if (legacy.download != download)
        {
            download->Retain();
            if (legacy.download != nullptr)
                legacy.download->Release();
        }
        legacy.download = download;
        // DownloadOpen finds the download through this copy, so it has to be set before
        // RecreateSound opens the sound.
        legacy.downloadName.download = download;
        download->AttachClip(this);
        legacy.fed = true;
        legacy.downloadStream = stream;
        legacy.downloadCompressed = compressed;
        {
            // Reserving may move the queue's storage, so it needs the same lock as reading from
            // it.
            Mutex::AutoLock lock(gQueuedAudioDataMutex);
            legacy.queuedData.reserve(kQueuedDataReserve);
        }
        RecreateSound();
    }
    legacy.mediaSource = mediaSource;
    if (mediaSource != nullptr)
    {
        legacy.fed = true;
        RecreateSound();
    }
    return true;
}

// Stores the format, the script methods and the wrapper first and rebuilds the sound last, because
// the sound is described by these fields and its callbacks read them. A negative length counts as
// 0.
void AudioClip::InitScriptFed(int32_t lengthSamples, int32_t channels, int32_t frequency, bool stream,
                              ScriptingMethodHandle reader, ScriptingMethodHandle setPosition)
{
    CreateLegacyData();
    if (m_LegacyRecord == nullptr)
        return;
    AudioClipLegacyData& legacy = *m_LegacyRecord;
    m_Channels = channels;
    m_Frequency = frequency;
    legacy.scriptFed = true;
    legacy.scriptFedLength = std::max(lengthSamples, 0);
    legacy.scriptFedStream = stream;
    legacy.sampleFormat = FMOD_SOUND_FORMAT_PCMFLOAT;
    legacy.pcmReaderMethod = reader;
    legacy.pcmSetPositionMethod = setPosition;
    legacy.scriptingDomain = ScriptingGetCurrentDomain();
    // The release store comes after the methods and the domain are written. It pairs with the
    // acquire load in the PCM callbacks, so a kit thread that sees this wrapper also sees those
    // fields.
    legacy.managedWrapper.store(GetManagedWrapper(), std::memory_order_release);
    RecreateSound();
}

void* AudioClip::GetMediaSource() const
{
    if (IsAudioDisabled() || m_LegacyRecord == nullptr)
        return nullptr;
    return m_LegacyRecord->mediaSource;
}

// All or nothing: with fewer than `bytes` bytes queued it returns false and leaves both the queue
// and the destination untouched.
bool AudioClip::GetQueuedAudioData(void* destination, uint32_t bytes)
{
    if (IsAudioDisabled())
        return false;
    if (m_LegacyRecord == nullptr)
    {
        PostNonLegacy("bool AudioClip::GetQueuedAudioData(void **, unsigned int)", *this);
        return false;
    }
    Mutex::AutoLock lock(gQueuedAudioDataMutex);
    dynamic_array<uint8_t>& queue = m_LegacyRecord->queuedData;
    if (queue.size() < bytes)
        return false;
    std::memcpy(destination, queue.data(), bytes);
    // Closes the gap at the front. Taking 4 of 10 queued bytes moves the last 6 to the start, and
    // the resize then cuts the queue to 6. The ranges can overlap, hence memmove and not memcpy.
    std::memmove(queue.data(), queue.data() + bytes, queue.size() - bytes);
    queue.resize(queue.size() - bytes);
    return true;
}

// Opens a download as if it were a file. The reported size is an estimate made from the progress
// at this moment and is kept for the life of the handle, so later seeks are checked against it.
// The state allocated here is freed by DownloadClose.
FMOD_RESULT AudioClip::DownloadOpen(const char* name, int, unsigned long long* fileSize, void** handle, void** userData)
{
    // CreateDownloadSound passes the address of emptyText, the first member of
    // AudioDownloadSoundName, so the pointer is also the address of the whole struct. Moving that
    // member would break this cast.
    const auto* soundName = reinterpret_cast<const AudioDownloadSoundName*>(name);
    if (soundName == nullptr || soundName->download == nullptr || fileSize == nullptr || handle == nullptr || userData == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    AudioDownload& download = *soundName->download;
    ScopedDownloadLock lock(download);
    size_t received = download.GetBytesReceived();
    // With no bytes yet there is nothing to estimate a size from, so the open is answered with
    // "not ready".
    if (received == 0)
        return FMOD_ERR_NOTREADY;
    auto* state = static_cast<DownloadReadState*>(ORVEX_MALLOC(kMemAudio, sizeof(DownloadReadState)));
    if (state == nullptr)
        return FMOD_ERR_MEMORY;
    *state = DownloadReadState{0, &download, 0, EstimateDownloadSize(received, download.GetProgress())};
    *fileSize = state->estimatedSize;
    *handle = &download;
    *userData = state;
    return FMOD_OK;
}

// Frees only the read state made by DownloadOpen. The handle is the download itself, whose
// reference belongs to the clip's record, so it is not released here.
FMOD_RESULT AudioClip::DownloadClose(void* handle, void* userData)
{
    if (handle == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    if (userData != nullptr)
        ORVEX_FREE(kMemAudio, userData);
    return FMOD_OK;
}

FMOD_RESULT AudioClip::DownloadRead(void* handle, void* buffer, unsigned int bytes, unsigned int* bytesRead, void* userData)
{
    auto* state = static_cast<DownloadReadState*>(userData);
    if (handle == nullptr || state == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    if (bytesRead != nullptr)
        *bytesRead = 0;
    AudioDownload& download = *static_cast<AudioDownload*>(handle);
    ScopedDownloadLock lock(download);
    size_t received = download.GetBytesReceived();
    if (received < state->position)
        return FMOD_ERR_NOTREADY;
    // Copies what has arrived, up to the request. With 1000 bytes received, the position at 900
    // and 400 requested, it copies 100, moves the position to 1000 and reports the end of the file
    // along with that short count.
    size_t copied = std::min<size_t>(received - state->position, bytes);
    if (copied > 0)
    {
        if (buffer == nullptr || download.GetBytes() == nullptr)
            return FMOD_ERR_INVALID_PARAM;
        std::memcpy(buffer, download.GetBytes() + state->position, copied);
    }
    state->position += uint32_t(copied);
    if (bytesRead != nullptr)
        *bytesRead = uint32_t(copied);
    return copied < bytes ? FMOD_ERR_FILE_EOF : FMOD_OK;
}

FMOD_RESULT AudioClip::DownloadSeek(void* handle, unsigned long long position, void* userData)
{
    auto* state = static_cast<DownloadReadState*>(userData);
    if (handle == nullptr || state == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    AudioDownload& download = *static_cast<AudioDownload*>(handle);
    ScopedDownloadLock lock(download);
    // A seek can reach only bytes that have arrived, and the position right after the last one is
    // allowed. The check against the 32-bit estimate also guarantees that the cast below loses
    // nothing.
    if (position > download.GetBytesReceived() || position > state->estimatedSize)
        return FMOD_ERR_FILE_COULDNOTSEEK;
    state->position = uint32_t(position);
    return FMOD_OK;
}

// Picks the feed in a fixed order: download, media source, scripts. A clip holding several uses
// the first of these. With none, it loads from its resource like any sample clip. The record must
// exist, as it is dereferenced without a check.
SoundHandle AudioClip::CreateLegacySound()
{
    AudioClipLegacyData& legacy = *m_LegacyRecord;
    if (legacy.download != nullptr)
        return CreateDownloadSound();
    if (legacy.mediaSource != nullptr)
        return CreateMediaSound();
    if (legacy.scriptFed)
        return CreateScriptFedSound();
    LoadSound();
    return m_Sound;
}

SoundHandle AudioClip::CreateDownloadSound()
{
    // The sound is read through the Download callbacks, and the name passed at the end carries the
    // download to DownloadOpen. An empty handle comes back while a non-streamed download is
    // unfinished or when there is no sound manager.
    AudioClipLegacyData& legacy = *m_LegacyRecord;
    // Not played while it arrives: the sound is made once the download is complete.
    if (!legacy.downloadStream && legacy.download->GetProgress() != 1.0f)
        return SoundHandle();
    AudioManager* manager = FindAudioManager();
    if (manager == nullptr || manager->GetSoundManager() == nullptr)
        return SoundHandle();
    FMOD_CREATESOUNDEXINFO info;
    std::memset(&info, 0, sizeof(info));
    info.cbsize = 216;
    info.format = FMOD_SOUND_FORMAT(legacy.sampleFormat);
    info.decodebuffersize = 16384;
    info.suggestedsoundtype = legacy.audioType;
    info.numchannels = m_Channels;
    info.defaultfrequency = m_Frequency;
    info.useropen = &AudioClip::DownloadOpen;
    info.userclose = &AudioClip::DownloadClose;
    info.userread = &AudioClip::DownloadRead;
    info.userseek = &AudioClip::DownloadSeek;
    FMOD_MODE mode = AudioManager::ModeOfCreatedSound(legacy.audioType, legacy.downloadStream, legacy.downloadCompressed);
    SoundHandle handle;
    manager->GetSoundManager()->CreateSoundInternal(&legacy.downloadName.emptyText, mode, &info, handle, 0, this);
    return handle;
}

SoundHandle AudioClip::CreateMediaSound()
{
    AudioManager* manager = FindAudioManager();
    if (manager == nullptr || manager->GetSoundManager() == nullptr)
        return SoundHandle();
    // The audio manager makes the user sound, and its user data leads to the sound instance, which
    // the sound manager then wraps in a handle.
    FMOD::Sound* sound = manager->CreateFMODUserSound(this);
    void* userData = nullptr;
    if (sound == nullptr || sound->getUserData(&userData) != FMOD_OK || userData == nullptr)
        return SoundHandle();
    SoundHandle::Instance* instance = static_cast<SoundUserDataGeneric*>(userData)->As<SoundHandle::Instance>();
    return manager->GetSoundManager()->GetHandleFromFMODSound(instance, 0, this);
}

SoundHandle AudioClip::CreateScriptFedSound()
{
    AudioClipLegacyData& legacy = *m_LegacyRecord;
    AudioManager* manager = FindAudioManager();
    if (manager == nullptr || manager->GetSoundManager() == nullptr)
        return SoundHandle();
    FMOD_CREATESOUNDEXINFO exinfo;
    std::memset(&exinfo, 0, sizeof(exinfo));
    exinfo.cbsize = 216;
    exinfo.suggestedsoundtype = legacy.audioType;
    exinfo.format = FMOD_SOUND_FORMAT(legacy.sampleFormat);
    exinfo.defaultfrequency = m_Frequency;
    exinfo.numchannels = m_Channels;
    // The kit wants the length in bytes: channels times samples per channel times 4 bytes per
    // float. Two channels of 44100 samples give 352800. A negative channel count is taken as 0
    // before the widening, which would otherwise turn it into a huge value.
    exinfo.length = (unsigned long long)(std::max(m_Channels, 0)) * (unsigned long long)(legacy.scriptFedLength) * 4ull;
    exinfo.pcmreadcallback = &AudioClip::ScriptPCMReadCallback;
    exinfo.pcmsetposcallback = &AudioClip::ScriptPCMSetPositionCallback;
    FMOD_MODE mode = legacy.scriptFedStream ? 0x4D2u : 0x552u;
    // The sound is opened straight into m_Sound, and the handle returned is that same member.
    ORVEX_FMOD_CHECK(kClipSourcePath, "GetSoundManager()->CreateSoundInternal (GetName(), mode, &exinfo, m_Sound, 0, this)",
                     manager->GetSoundManager()->CreateSoundInternal(GetName(), mode, &exinfo, m_Sound, 0, this));
    return m_Sound;
}

FMOD_RESULT AudioClip::moviepcmread(FMOD_SOUND* sound, void* data, unsigned int bytes)
{
    AudioClip* clip = ClipOfKitSound(sound);
    if (clip == nullptr)
        return FMOD_ERR_FILE_NOTFOUND;
    if (clip->m_LegacyRecord == nullptr)
    {
        PostNonLegacy("static FMOD_RESULT AudioClip::moviepcmread(FMOD_SOUND *, void *, unsigned int)", *clip);
        return FMOD_ERR_FILE_NOTFOUND;
    }
    // A short queue is reported as "not ready" and nothing is consumed, so the queued bytes stay
    // for a later read.
    return clip->GetQueuedAudioData(data, bytes) ? FMOD_OK : FMOD_ERR_NOTREADY;
}

// Has the script's reader method fill a managed float array, then copies it into the kit's buffer.
// If the wrapper, method, buffer, thread attach or array is not available, or the script throws,
// it returns FMOD_OK without writing to the buffer.
FMOD_RESULT AudioClip::ScriptPCMReadCallback(FMOD_SOUND* sound, void* data, unsigned int bytes)
{
    AudioClip* clip = ClipOfKitSound(sound);
    if (clip == nullptr)
        return FMOD_ERR_FILE_EOF;
    AudioClipLegacyData* legacy = clip->m_LegacyRecord;
    if (legacy == nullptr)
    {
        PostNonLegacy("static FMOD_RESULT AudioClip::ScriptPCMReadCallback(FMOD_SOUND *, void *, unsigned int)", *clip);
        return FMOD_ERR_FILE_EOF;
    }
    AudioScriptBufferManager* buffers = GetPublishedScriptBufferManager();
    auto instance = static_cast<ScriptingObjectPtr>(legacy->managedWrapper.load(std::memory_order_acquire));
    XelcorMethod* method = legacy->pcmReaderMethod.GetMethod();
    if (buffers == nullptr || instance == nullptr || method == nullptr || data == nullptr)
        return FMOD_OK;
    // The thread has to be attached to the scripting domain before any managed array is requested
    // or method invoked on it.
    ScopedMixerThreadAttach attach(legacy->scriptingDomain);
    if (!attach.IsUsable())
        return FMOD_OK;
    // Held from fetching the array until its samples are copied out, so another holder of this
    // mutex cannot touch it while the script fills it or while it is read.
    Mutex::AutoLock lock(buffers->GetPCMReadArrayMutex());
    const int32_t count = int32_t(std::min<unsigned int>(bytes / 4, uint32_t(std::numeric_limits<int32_t>::max())));
    ScriptingArrayPtr array = buffers->GetPCMReadArray(count);
    if (array == nullptr)
        return FMOD_OK;
    ScriptingArguments arguments;
    arguments.AddObject(array);
    ScriptingExceptionPtr exception = nullptr;
    xelcor_api_runtime_invoke(method, instance, arguments.GetArgumentPointers(), &exception);
    if (exception != nullptr)
    {
        LogScriptingException(exception, clip->GetInstanceID(), "");
        return FMOD_OK;
    }
    // Whole floats only: a byte count that is no multiple of 4 leaves the rest zero.
    size_t copied = size_t(count) * sizeof(float);
    std::memcpy(data, ScriptingArrayElementAddress(array, 0, sizeof(float)), copied);
    std::memset(static_cast<uint8_t*>(data) + copied, 0, bytes - copied);
    return FMOD_OK;
}

// Passes the kit's new position to the script as one integer. The set-position method is optional:
// without it, or without a wrapper, the call succeeds and does nothing. An exception from the
// script is logged and does not fail the seek.
FMOD_RESULT AudioClip::ScriptPCMSetPositionCallback(FMOD_SOUND* sound, int, unsigned int position, FMOD_TIMEUNIT)
{
    AudioClip* clip = ClipOfKitSound(sound);
    if (clip == nullptr)
        return FMOD_ERR_FILE_COULDNOTSEEK;
    AudioClipLegacyData* legacy = clip->m_LegacyRecord;
    if (legacy == nullptr)
    {
        PostNonLegacy("static FMOD_RESULT AudioClip::ScriptPCMSetPositionCallback(FMOD_SOUND *, int, unsigned int, FMOD_TIMEUNIT)",
                      *clip);
        return FMOD_ERR_FILE_COULDNOTSEEK;
    }
    auto instance = static_cast<ScriptingObjectPtr>(legacy->managedWrapper.load(std::memory_order_acquire));
    XelcorMethod* method = legacy->pcmSetPositionMethod.GetMethod();
    if (instance == nullptr || method == nullptr)
        return FMOD_OK;
    ScopedMixerThreadAttach attach(legacy->scriptingDomain);
    if (!attach.IsUsable())
        return FMOD_OK;
    ScriptingArguments arguments;
    arguments.AddInt(int32_t(position));
    ScriptingExceptionPtr exception = nullptr;
    xelcor_api_runtime_invoke(method, instance, arguments.GetArgumentPointers(), &exception);
    if (exception != nullptr)
        LogScriptingException(exception, clip->GetInstanceID(), "");
    return FMOD_OK;
}
