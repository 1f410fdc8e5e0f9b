/*
 * Feeds the scene listener's placement to the kit and routes the script filters of its game object
 * into the listener effect chain. Joining the manager seeds the last position, registers the
 * listener, attaches the filters and sends a first placement. After that Update and FixedUpdate
 * both ask for DoUpdate, and the velocity mode settled on first use lets one of them through.
 * DoUpdate derives velocity from the position it stored last time, so the two must not both drive
 * it.
 */
#include "Runtime/Audio/Sources/AudioListener.h"

#include "Platform/FMOD/FMOD.h"
#include "Runtime/Audio/Effects/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/Kit/FMODCallCheck.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
const char* const kListenerPath = "Runtime/Audio/AudioListener";
constexpr float kListenerDirectionEpsilon = 1e-5f;

// A new component may bring a filter, so the whole pass runs again; ApplyFilters tolerates units
// that are already attached.
void HandleListenerDidAddComponent(Object* receiver, int, MessageData&)
{
    static_cast<AudioListener*>(receiver)->ApplyFilters();
}

// A unit direction, or zero when the rotation leaves too little of it to normalise.
FMOD_VECTOR ListenerDirection(const Quaternionf& rotation, const Vector3f& axis)
{
    Vector3f direction = RotateVectorByQuaternion(rotation, axis);
    float length = Magnitude(direction);
    // Written as a negated comparison so that a NaN length also ends in the zero vector instead of
    // being divided by.
    if (!(length > kListenerDirectionEpsilon))
        return FMOD_VECTOR{0.0f, 0.0f, 0.0f};
    return FMOD_VECTOR{direction.x / length, direction.y / length, direction.z / length};
}

FMOD_VECTOR ToKitVector(const Vector3f& value)
{
    return FMOD_VECTOR{value.x, value.y, value.z};
}

const Transform* ListenerTransform(const AudioListener& listener)
{
    GameObject* gameObject = listener.GetGameObject();
    return gameObject != nullptr ? static_cast<const Transform*>(gameObject->GetTransform()) : nullptr;
}
}  // namespace

AudioListener::AudioListener(MemoryLabel label, ObjectCreationMode mode) : AudioBehaviour(label, mode), m_ManagerNode(this)
{
    m_WorldToLocalMatrix.SetIdentity();
}

template <class TransferFunction>
void AudioListener::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

ORVEX_IMPLEMENT_OBJECT_CLASS(AudioListener)

void AudioListener::InitializeClass()
{
    RegisterMessageCallback(kClassID, kOnDidAddComponent, &HandleListenerDidAddComponent, kOnDidAddComponent.parameterClassID);
}

// Walks the components, creating the unit of each script filter if needed, and moves it into the
// manager's effect group. Each unit is removed before it is added, so a repeated pass does not
// attach it twice. Without a manager or its effect group nothing is touched.
void AudioListener::ApplyFilters()
{
    GameObject* gameObject = GetGameObject();
    AudioManager* manager = FindAudioManager();
    if (gameObject == nullptr || manager == nullptr || manager->GetChannelGroup_FX_IgnoreVolume() == nullptr)
        return;
    for (int index = 0; index < gameObject->GetComponentCount(); ++index)
    {
        if (gameObject->GetComponentClassIDAtIndex(index) != MonoBehaviour::kClassID)
            continue;
        FMOD::DSP* dsp = static_cast<MonoBehaviour*>(gameObject->GetComponentAtIndex(index))->GetOrCreateDSPFromCustomFilter();
        if (dsp == nullptr)
            continue;
        AudioCustomFilter* filter = FilterOfUnit(dsp);
        // A filter that a source on this game object plays as its sound stays with the source.
        if (filter != nullptr && filter->GetPlayingSource() != nullptr)
            continue;
        // Marks the filter as taken by the listener; AudioSource::CreateFilterChannel refuses to
        // play a filter that has a listener.
        if (filter != nullptr)
            filter->SetListener(this);
        ORVEX_FMOD_CHECK(kListenerPath, "dsp->remove()", dsp->remove());
        ORVEX_FMOD_CHECK(kListenerPath, "GetAudioManager().GetChannelGroup_FX_IgnoreVolume()->addDSP(dsp, 0)",
                         manager->GetChannelGroup_FX_IgnoreVolume()->addDSP(dsp, nullptr));
    }
}

void AudioListener::AddToManager()
{
    // Must precede DoUpdate below: with the old position still stored, the first velocity would be
    // the jump from there to here.
    if (const Transform* transform = ListenerTransform(*this))
        m_LastPosition = transform->GetPosition();
    if (AudioManager* manager = FindAudioManager())
        manager->AddListener(*this);
    ApplyFilters();
    DoUpdate();
}

void AudioListener::RemoveFromManager()
{
    if (AudioManager* manager = FindAudioManager())
        manager->RemoveListener(*this);
}

// Decides once and keeps the answer, so a game object whose setup changes later stays on the step
// chosen first. Without a game object the per-frame step is used.
void AudioListener::DecideVelocityUpdateMode()
{
    if (m_VelocityUpdateMode != kVelocityUpdateUndecided)
        return;
    GameObject* gameObject = GetGameObject();
    m_VelocityUpdateMode = gameObject != nullptr ? AudioManager::GetAutomaticUpdateMode(*gameObject) : kVelocityUpdateDynamic;
}

void AudioListener::Update()
{
    DecideVelocityUpdateMode();
    if (m_VelocityUpdateMode == kVelocityUpdateDynamic)
        DoUpdate();
}

void AudioListener::FixedUpdate()
{
    DecideVelocityUpdateMode();
    if (m_VelocityUpdateMode == kVelocityUpdateFixed)
        DoUpdate();
}

void AudioListener::DoUpdate()
{
    const Transform* transform = ListenerTransform(*this);
    if (transform == nullptr)
        return;
    Vector3f position = transform->GetPosition();
    m_WorldToLocalMatrix = transform->GetWorldToLocalMatrix();
    // Distance since the last call times the inverse step: 0.5 units at an inverse step of 50
    // gives 25 units per second.
    Vector3f velocity = (position - m_LastPosition) * InverseDeltaTimeOfStep();
    Quaternionf rotation = transform->GetRotation();
    FMOD_VECTOR up = ListenerDirection(rotation, Vector3f(0.0f, 1.0f, 0.0f));
    FMOD_VECTOR forward = ListenerDirection(rotation, Vector3f(0.0f, 0.0f, 1.0f));
    if (AudioManager* manager = FindAudioManager())
        manager->SetListenerAttributes(ToKitVector(position), ToKitVector(velocity), forward, up);
    m_LastPosition = position;
}
