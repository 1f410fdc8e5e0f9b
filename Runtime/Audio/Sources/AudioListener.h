#pragma once

#include <cstdint>

#include "Runtime/Audio/Kit/AudioList.h"
#include "Runtime/Audio/Sources/AudioBehaviour.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector3.h"

// The ear of the scene (class 81): hands its world position, velocity and orientation to the
// kit as 3D listener 0. It is in the audio manager's listener list exactly while it is enabled
// and active; the manager drives its updates, every frame or on the fixed step when a rigidbody
// moves it. Main thread only.
class AudioListener : public AudioBehaviour
{
    ORVEX_DECLARE_OBJECT_CLASS(AudioListener, AudioBehaviour, 81)
public:
    static constexpr int32_t kVelocityUpdateUndecided = 0;
    static constexpr int32_t kVelocityUpdateFixed = 1;
    static constexpr int32_t kVelocityUpdateDynamic = 2;

    AudioListener(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    const Vector3f& GetLastPosition() const { return m_LastPosition; }
    int32_t GetVelocityUpdateMode() const { return m_VelocityUpdateMode; }
    const Matrix4x4f& GetWorldToLocalMatrix() const { return m_WorldToLocalMatrix; }
    AudioListNode<AudioListener>& GetManagerNode() { return m_ManagerNode; }

    // Hands the current placement to the kit.
    void DoUpdate();
    // Puts the script filters of its game object into the listener effect chain.
    void ApplyFilters();

    static void InitializeClass();

private:
    void DecideVelocityUpdateMode();

    Vector3f m_LastPosition = Vector3f(0.0f, 0.0f, 0.0f);
    int32_t m_VelocityUpdateMode = kVelocityUpdateUndecided;
    Matrix4x4f m_WorldToLocalMatrix;
    AudioListNode<AudioListener> m_ManagerNode;
};
