/*
 * Represents one playback of a sound, together with the counted weak reference through which
 * callers reach it. SoundHandle::CreateChannel makes an instance and hands back a SoundChannel
 * around its shared data, so the reference turns empty when the playback is destroyed. The
 * instance has a sound handle, a kit channel once there is one, and a buffer of values with two
 * sets of mark bits. A playback that had to wait gets its kit channel first, then the buffered
 * values, then volume and pause state.
 */
#pragma once

#include <cstdint>

#include "Platform/FMOD/FMODTypes.h"
#include "Runtime/Audio/Kit/AudioList.h"
#include "Runtime/Audio/Sound/SoundHandle.h"
#include "Runtime/Audio/Sound/SoundUserData.h"
#include "Runtime/CoreServices/Utilities/WeakPtrSharedData.h"

namespace FMOD
{
class Channel;
class ChannelGroup;
}

// Who plays a channel and wants to know when it goes (the audio source).
class SoundChannelOwner
{
public:
    virtual void ChannelEnded(WeakPtr<SoundChannelInstance>::SharedData* channel) = 0;

protected:
    ~SoundChannelOwner() = default;
};

// A counted weak reference to a channel instance; empty once the channel is destroyed.
class SoundChannel
{
public:
    SoundChannel() = default;
    explicit SoundChannel(WeakPtr<SoundChannelInstance>::SharedData* data);
    SoundChannel(const SoundChannel& other);
    SoundChannel& operator=(const SoundChannel& other);
    ~SoundChannel();

    SoundChannelInstance* operator->() const { return GetInstance(); }
    SoundChannelInstance* GetInstance() const;
    bool IsValid() const { return GetInstance() != nullptr; }

    // A new channel instance for the sound (memory label Audio).
    static SoundChannelInstance* Create(const SoundHandle& sound, bool paused);

private:
    WeakPtr<SoundChannelInstance>::SharedData* m_Data = nullptr;
};

class SoundChannelSharedDefs
{
};

// One playback of a sound. Setters keep their values in a buffer and mark them while there is
// no kit channel yet (the sound still opens, or playback was deferred); when a kit channel is
// attached the buffer is applied in a fixed order. The kit's end callback destroys the object.
class SoundChannelInstance : public SoundChannelSharedDefs
{
public:
    static constexpr const char* kSoundUserDataName = "SoundChannelInstance";

    struct ParameterBuffer
    {
        FMOD_VECTOR position;
        FMOD_VECTOR velocity;
        FMOD_VECTOR coneOrientation;
        float insideConeAngle;
        float outsideConeAngle;
        float outsideVolume;
        float dopplerLevel;
        float minDistance;
        float maxDistance;
        float panLevel;
        float spread;
        FMOD_CHANNEL_CALLBACK callback;
        FMOD::ChannelGroup* channelGroup;
        uint32_t delayHigh[FMOD_DELAYTYPE_COUNT];
        uint32_t delayLow[FMOD_DELAYTYPE_COUNT];
        float pan;
        uint32_t positionPCM;
        uint32_t positionMS;
        int32_t priority;
        FMOD_REVERB_CHANNELPROPERTIES reverbProperties;
        bool mute;
        bool loop;
        // The two mark sets are separate fields, so a bit means different things in each: bit 8 is
        // the maximum distance in marks3D but pan in marksOther.
        uint16_t marks3D;
        uint16_t marksOther;

        void Apply(FMOD::Channel* channel);
    };

    // Marks of the 3D set.
    enum : uint16_t
    {
        kMarkPosition = 1u << 0,
        kMarkVelocity = 1u << 1,
        kMarkConeOrientation = 1u << 2,
        // Covers bits 3 to 5 (0x38), one for each of the three cone values: inside angle, outside
        // angle and outside volume.
        kMarkConeSettings = 7u << 3,
        kMarkDopplerLevel = 1u << 6,
        kMarkMinDistance = 1u << 7,
        kMarkMaxDistance = 1u << 8,
        kMarkPanLevel = 1u << 9,
        kMarkSpread = 1u << 10,
        kMarkCallback = 1u << 11,
        kMarkChannelGroup = 1u << 12,
    };
    // Marks of the other set.
    static constexpr uint16_t MarkDelayHigh(int type) { return uint16_t(1u << type); }
    // High words use bits 0 to 3 and low words bits 4 to 7, so type must be 0 to 3. Type 2 gives 1
    // << 2 = 4 and 1 << 6 = 64; a type of 4 would run into the low mark of type 0 and into
    // kMarkPan.
    static constexpr uint16_t MarkDelayLow(int type) { return uint16_t(1u << (4 + type)); }
    enum : uint16_t
    {
        kMarkPan = 1u << 8,
        kMarkPositionPCM = 1u << 9,
        kMarkPositionMS = 1u << 10,
        kMarkPriority = 1u << 11,
        kMarkReverb = 1u << 12,
        kMarkMute = 1u << 13,
        kMarkLoop = 1u << 14,
        // Takes the last of the sixteen bits: another mark in this set needs a wider type for the
        // enum, marksOther and MarkOther.
        kMarkAny = 1u << 15,
    };

    SoundChannelInstance(const SoundHandle& sound, bool paused);
    virtual ~SoundChannelInstance();
    SoundChannelInstance(const SoundChannelInstance&) = delete;
    SoundChannelInstance& operator=(const SoundChannelInstance&) = delete;

    void SetFMODChannel(FMOD::Channel* channel);
    // Null while the playback waits. The sound's destructor reads null as a sign that no end
    // callback will come and deletes the object itself.
    FMOD::Channel* GetFMODChannel() const { return m_FMODChannel; }
    void ApplyBufferedParameters();

    FMOD_RESULT set3DAttributes(const FMOD_VECTOR* position, const FMOD_VECTOR* velocity);
    FMOD_RESULT set3DDopplerLevel(float level);
    FMOD_RESULT set3DMinMaxDistance(float minimum, float maximum);
    FMOD_RESULT set3DPanLevel(float level);
    FMOD_RESULT set3DSpread(float spread);
    FMOD_RESULT setChannelGroup(FMOD::ChannelGroup* group);
    FMOD_RESULT setDelay(FMOD_DELAYTYPE type, uint32_t high, uint32_t low);
    FMOD_RESULT getDelay(FMOD_DELAYTYPE type, uint32_t* high, uint32_t* low);
    FMOD_RESULT setMute(bool mute);
    FMOD_RESULT setPan(float pan);
    FMOD_RESULT setPriority(int priority);
    FMOD_RESULT setReverbProperties(const FMOD_REVERB_CHANNELPROPERTIES* properties);
    FMOD_RESULT getReverbProperties(FMOD_REVERB_CHANNELPROPERTIES* properties);
    FMOD_RESULT SetPositionPCM(uint32_t position);
    FMOD_RESULT GetPositionPCM(uint32_t* position);
    FMOD_RESULT SetLoop(bool loop);
    FMOD_RESULT isPlaying(bool* playing);
    void UpdateVolume();
    void UpdatePitch();
    void UpdatePauseState();
    void Stop();
    void Update();

    // index must be 0 to 3, the size of m_VolumeFactors. This and the next two setters store the
    // value and send nothing to the kit.
    void SetVolumeFactor(int index, float value) { m_VolumeFactors[index] = value; }
    void SetPitch(float pitch) { m_Pitch = pitch; }
    void SetPaused(bool paused) { m_Paused = paused; }
    void SetOwner(SoundChannelOwner* owner) { m_Owner = owner; }
    SoundChannelOwner* GetOwner() const { return m_Owner; }
    bool IsPaused() const { return m_Paused; }
    // Lets the manager skip a waiting playback, and dispose of a freshly loaded sound whose
    // waiting playbacks were all stopped.
    bool IsStoppedWhilePending() const { return m_StoppedWhilePending; }
    // Waiting has no flag of its own: being linked in a sound's pending list is the state, so
    // unlinking the node ends it.
    bool IsPending() const { return m_PendingNode.IsLinked(); }
    const ParameterBuffer& GetBuffer() const { return m_Buffer; }
    WeakPtr<SoundChannelInstance>::SharedData* GetWeakData() const { return m_WeakData; }
    const SoundHandle& GetSound() const { return m_Sound; }

    static FMOD_RESULT FMODChannelCallback(FMOD_CHANNEL* channel, FMOD_CHANNEL_CALLBACKTYPE type, void* data1, void* data2);

    // Separate nodes let the object be in its sound's channel list and pending list at the same
    // time, with a third for the manager.
    AudioListNode<SoundChannelInstance> m_InstanceNode{this};
    AudioListNode<SoundChannelInstance> m_PendingNode{this};
    AudioListNode<SoundChannelInstance> m_ManagerNode{this};

private:
    void Mark3D(uint16_t marks);
    void MarkOther(uint16_t marks);
    void TellOwner();

    ParameterBuffer m_Buffer;
    SoundUserDataGeneric m_UserData;
    FMOD::Channel* m_FMODChannel = nullptr;
    // Counts as a reference to the sound, so a sound is not queued for disposal just because the
    // last handle outside its playbacks goes.
    SoundHandle m_Sound;
    float m_VolumeFactors[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float m_Pitch = 1.0f;
    float m_BaseFrequency = 1.0f;
    bool m_Paused;
    bool m_SecondPause = false;
    bool m_StoppedWhilePending = false;
    SoundChannelOwner* m_Owner = nullptr;
    uint8_t m_Flags = 0;
    WeakPtr<SoundChannelInstance>::SharedData* m_WeakData = nullptr;
};
