/*
 * Feeds a playing channel its position, velocity, spatial blend, spread, pan and reverb level, and
 * works out how loud it is at the listener's distance. `Update` and `FixedUpdate` both lead to
 * `Update3DState`, and the cached velocity mode lets at most one of them through. Attenuation
 * takes the other direction: FMOD calls `RolloffCallback`, which finds the source through the
 * channel's user data and asks it for a gain. Curves are read at distance divided by
 * `m_MaxDistance`, and `m_LastPosition` carries the position from one update to the next.
 */
#include <algorithm>
#include <cmath>

#include "Platform/FMOD/FMOD.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/Kit/FMODCallCheck.h"
#include "Runtime/Audio/Sources/AudioListener.h"
#include "Runtime/Audio/Sources/AudioSource.h"
#include "Runtime/CoreServices/Math/SaturatingConversion.h"
#include "Runtime/CoreServices/Modules/IPhysics.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
const char* const kSpatialSource = "Runtime/Audio/AudioSource";
constexpr int kRigidbodyClassID = 54;
// Keeps the logarithmic division away from zero when source and listener are at the same point.
constexpr float kSmallestRolloffDistance = 9.99999997e-07f;
constexpr float kMaxReverbZoneMix = 1.1f;

FMOD_VECTOR KitVector(const Vector3f& value)
{
    return FMOD_VECTOR{value.x, value.y, value.z};
}

// A curve value as a level: NaN counts as nothing.
float FiniteOrZero(float value)
{
    // Only NaN is replaced; an infinity passes through and is caught by the range limits in the
    // callers.
    return std::isnan(value) ? 0.0f : value;
}
}  // namespace

#define SPATIAL_CHECK(callText, expression) ORVEX_FMOD_CHECK(kSpatialSource, callText, expression)

int32_t ReverbRoomForMix(float mix)
{
    // Zero, negative and NaN mixes fail both comparisons and keep this floor. A mix of 0.5 gives
    // log10(0.5) * 2000, cut to -602; 1.0 gives 0; 1.1 takes the linear branch and gives 1000.
    float room = -10000.0f;
    if (mix > 1.0f)
        room = (mix - 1.0f) * 10000.0f;
    else if (mix > 0.0f)
        room = std::log10(mix) * 2000.0f;
    return TruncateToInt32(room);
}

Vector3f AudioSource::WorldPosition() const
{
    GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? static_cast<const Transform*>(gameObject->GetTransform()) : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

// Measures to the position the listener last recorded, not to its current transform. Without a
// manager or listener the distance is 0, so curves are read at their start.
float AudioSource::DistanceToListener(const Vector3f& position) const
{
    AudioManager* manager = FindAudioManager();
    AudioListener* listener = manager != nullptr ? manager->GetListener() : nullptr;
    return listener != nullptr ? Magnitude(position - listener->GetLastPosition()) : 0.0f;
}

// Decides once, on whichever of `Update` and `FixedUpdate` comes first, and keeps the answer while
// the mode is not undecided. A source without a game object falls back to the dynamic step.
void AudioSource::DecideVelocityUpdateMode()
{
    if (m_VelocityUpdateMode != kVelocityUpdateUndecided)
        return;
    GameObject* gameObject = GetGameObject();
    m_VelocityUpdateMode = gameObject != nullptr ? AudioManager::GetAutomaticUpdateMode(*gameObject) : kVelocityUpdateDynamic;
}

void AudioSource::Update()
{
    DecideVelocityUpdateMode();
    if (m_VelocityUpdateMode == kVelocityUpdateDynamic && IsActiveAndEnabled())
        Update3DState();
}

void AudioSource::FixedUpdate()
{
    DecideVelocityUpdateMode();
    if (m_VelocityUpdateMode == kVelocityUpdateFixed && IsActiveAndEnabled())
        Update3DState();
}

void AudioSource::Update3DState()
{
    if (SoundChannelInstance* instance = m_Channel.GetInstance())
        UpdateChannel3D(*instance);
}

void AudioSource::UpdateChannel3D(SoundChannelInstance& channel)
{
    bool playing = false;
    // Asked for its result code: a dead handle ends the update before `m_LastPosition` moves. The
    // playing flag itself is not tested, so a paused channel is still positioned.
    if (channel.isPlaying(&playing) == FMOD_ERR_INVALID_HANDLE)
        return;
    Vector3f position = WorldPosition();
    Vector3f velocity;
    GameObject* gameObject = GetGameObject();
    Component* body = gameObject != nullptr ? gameObject->FindComponentByExactClassID(kRigidbodyClassID) : nullptr;
    IPhysics* physics = GetPhysicsInterface();
    if (body != nullptr && physics != nullptr)
        // The body is the component itself; the physics module knows its class.
        velocity = physics->GetRigidbodyVelocity(*reinterpret_cast<Rigidbody*>(body));
    else
        velocity = (position - m_LastPosition) * InverseDeltaTimeOfStep();
    FMOD_VECTOR kitPosition = KitVector(position);
    FMOD_VECTOR kitVelocity = KitVector(velocity);
    channel.set3DAttributes(&kitPosition, &kitVelocity);
    float distance = DistanceToListener(position);
    ApplySpatialSettings(channel, distance);
    ApplyReverbZoneMix(channel, distance);
    // Must stay after the velocity is computed, or the difference above would be zero.
    m_LastPosition = position;
    SetVolume(m_Volume);
}

// An empty curve reads as 0 and a single key as a constant. Otherwise the curve is read at a
// fraction of the maximum distance, so 125 of 500 samples it at 0.25. A maximum of 0 or less
// cannot be divided by and yields the first key.
float AudioSource::CurveValueAt(AnimationCurve& curve, float distance)
{
    if (curve.GetKeyCount() == 0)
        return 0.0f;
    if (m_MaxDistance > 0.0f && curve.GetKeyCount() != 1)
        return FiniteOrZero(curve.Evaluate(distance / m_MaxDistance));
    return FiniteOrZero(curve.GetKey(0).value);
}

void AudioSource::ApplySpatialSettings(SoundChannelInstance& channel, float distance)
{
    float blend = std::clamp(CurveValueAt(m_PanLevelCustomCurve, distance), 0.0f, 1.0f);
    float spread = CurveValueAt(m_SpreadCustomCurve, distance);
    // The curve stores spread as a fraction of a full circle: 0.25 becomes 90 degrees.
    float spreadDegrees = spread < 0.0f ? 0.0f : spread > 1.0f ? 360.0f : spread * 360.0f;
    // NaN is tested first because `std::clamp` would hand it back unchanged.
    float pan = std::isnan(m_Pan2D) ? 0.0f : std::clamp(m_Pan2D, -1.0f, 1.0f);
    SPATIAL_CHECK("channel->set3DPanLevel (spatialBlendLevel)", channel.set3DPanLevel(blend));
    SPATIAL_CHECK("channel->set3DSpread (spread * 360.0f)", channel.set3DSpread(spreadDegrees));
    SPATIAL_CHECK("channel->setPan (stereoPan)", channel.setPan(pan));
}

void AudioSource::ApplyReverbZoneMix(SoundChannelInstance& channel, float distance)
{
    float mix = m_BypassReverbZones ? 0.0f : std::clamp(CurveValueAt(m_ReverbZoneMixCustomCurve, distance), 0.0f, kMaxReverbZoneMix);
    FMOD_REVERB_CHANNELPROPERTIES properties{};
    // Reads the current properties first so that changing `Room` leaves the other fields as the
    // channel had them. A bypassed source gets mix 0, which is Room -10000.
    SPATIAL_CHECK("channel->getReverbProperties (&props)", channel.getReverbProperties(&properties));
    properties.Room = ReverbRoomForMix(mix);
    SPATIAL_CHECK("channel->setReverbProperties(&props)", channel.setReverbProperties(&properties));
}

float AudioSource::EvaluateRolloff(float distance)
{
    float minimum = m_MinDistance;
    float maximum = m_MaxDistance;
    AudioManager* manager = FindAudioManager();
    float scale = manager != nullptr ? manager->GetRolloffScale() : 1.0f;
    float attenuation = 1.0f;
    switch (m_RolloffMode)
    {
        case kRolloffLogarithmic:
            // The scale stretches only the part beyond the minimum distance. With minimum 1 and
            // distance 4, scale 1 gives 1/4, while scale 2 moves the distance to 7 and gives 1/7.
            if (scale != 1.0f && distance > minimum)
                distance = minimum + scale * (distance - minimum);
            attenuation = minimum / std::max(distance, kSmallestRolloffDistance);
            break;
        case kRolloffLinear:
            // With minimum 10 and maximum 110, distance 60 gives 0.5. Nearer than the minimum the
            // result exceeds 1 and past the maximum it is negative; the return line limits both.
            // An empty range counts as full volume.
            attenuation = maximum - minimum <= 0.0f ? 1.0f : (maximum - distance) / (maximum - minimum);
            break;
        case kRolloffCustom:
            attenuation = maximum <= 0.0f ? 1.0f : m_RolloffCustomCurve.Evaluate(distance / maximum);
            break;
        default:
            break;
    }
    // NaN from a stored curve or distance lands on silence rather than reaching the kit.
    return attenuation > 0.0f ? std::min(attenuation, 1.0f) : 0.0f;
}

float AudioSource::GetDistanceAttenuation()
{
    return EvaluateRolloff(DistanceToListener(WorldPosition()));
}

// Ignores the distance FMOD passes and measures again from the source's transform. Each missing
// link in the chain from channel to source gives 1.0, which is no attenuation.
float AudioSource::RolloffCallback(FMOD_CHANNEL* channel, float)
{
    if (channel == nullptr)
        return 1.0f;
    void* userData = nullptr;
    if (reinterpret_cast<FMOD::Channel*>(channel)->getUserData(&userData) != FMOD_OK || userData == nullptr)
        return 1.0f;
    // The cast is unchecked, so the user data of a channel that reaches this callback must be a
    // `SoundUserDataGeneric`.
    SoundChannelInstance* instance = static_cast<SoundUserDataGeneric*>(userData)->As<SoundChannelInstance>();
    AudioSource* source = instance != nullptr ? dynamic_cast<AudioSource*>(instance->GetOwner()) : nullptr;
    return source != nullptr ? source->GetDistanceAttenuation() : 1.0f;
}
