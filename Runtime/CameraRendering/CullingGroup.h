#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/PPtr.h"

class Transform;
struct SceneCullingParameters;

// State byte of a sphere: bit 7 visible, bits 0-6 the distance band.
constexpr uint8_t kCullingGroupVisibleBit = 0x80;
constexpr uint8_t kCullingGroupBandMask = 0x7f;

// One change reported to the script.
struct CullingGroupEvent
{
    int32_t index;
    uint8_t previousState;
    uint8_t currentState;
    uint8_t padding[2];
};
static_assert(sizeof(CullingGroupEvent) == 8, "the script reads 8-byte records");

class CullingGroup;
// The scripting side's "SendEvents" of the group's script object; null while scripting is absent.
using CullingGroupEventSender = void (*)(CullingGroup& group, const CullingGroupEvent* events, int32_t count);
void SetCullingGroupEventSender(CullingGroupEventSender sender);

// A set of bounding spheres whose visibility and distance band a camera's culling evaluates.
// The spheres belong to the caller and must outlive their use here. Made and configured by the
// scripting layer; destroyed only through DisposeCullingGroup or FinalizeCullingGroup.
class CullingGroup
{
public:
    CullingGroup();
    // Unregisters; scripting reaches it only through DisposeCullingGroup.
    ~CullingGroup();
    CullingGroup(const CullingGroup&) = delete;
    CullingGroup& operator=(const CullingGroup&) = delete;

    void SetScriptObject(void* object) { m_ScriptObject = object; }
    void* GetScriptObject() const { return m_ScriptObject; }
    void SetTargetCamera(int32_t cameraInstanceID) { m_TargetCamera = cameraInstanceID; }
    int32_t GetTargetCamera() const { return m_TargetCamera; }
    // Resets every state to 0 (invisible, band 0).
    void SetBoundingSpheres(const Vector4f* spheres, int32_t count);
    int32_t GetSphereCount() const { return m_SphereCount; }
    const Vector4f* GetSpheres() const { return m_Spheres; }
    // Thresholds are distances; they are kept squared.
    void SetBoundingDistances(const float* distances, int32_t count, bool lastBandIsInfinite);
    void SetReferencePoint(const Vector3f& point) { m_ReferencePoint = point; }
    void SetReferenceTransform(PPtr<Transform> transform) { m_ReferenceTransform = transform; }
    Vector3f GetReferencePosition() const;
    bool HasBands() const { return !m_BandThresholds.empty(); }

    uint8_t GetState(int32_t index) const { return m_State[index]; }
    uint8_t GetPreviousState(int32_t index) const { return m_PreviousState[index]; }
    int32_t GetManagerIndex() const { return m_ManagerIndex; }
    bool IsDisposePending() const { return m_DisposePending; }

    // Writes the state bytes of spheres [start, end); mode bit 0 visibility, bit 1 distance
    // band, 0 clears visibility only. Culling jobs call it over disjoint ranges.
    void EvaluateRange(const SceneCullingParameters& parameters, int32_t mode, const Vector3f& reference,
                       int32_t start, int32_t end);

private:
    friend class CullingGroupManager;
    friend void DisposeCullingGroup(CullingGroup* group);

    void SendChanges();

    void* m_ScriptObject = nullptr;
    int32_t m_ManagerIndex = -1;
    int32_t m_TargetCamera = 0;
    const Vector4f* m_Spheres = nullptr;
    int32_t m_SphereCount = 0;
    dynamic_array<uint8_t> m_State;
    dynamic_array<uint8_t> m_PreviousState;
    Vector3f m_ReferencePoint;
    PPtr<Transform> m_ReferenceTransform;
    dynamic_array<float> m_BandThresholds;
    bool m_LastBandIsInfinite = false;
    bool m_DisposePending = false;
};

// Destroys the group, or, while the manager is sending events (a script's handler disposing a
// group), marks it and destroys it once the send loop has ended, so the loop never reads a
// freed group.
void DisposeCullingGroup(CullingGroup* group);
// The finalizer's path for a group the script never disposed: an error, then disposal.
void FinalizeCullingGroup(CullingGroup* group);

class CullingGroupManager
{
public:
    CullingGroupManager();
    ~CullingGroupManager();
    CullingGroupManager(const CullingGroupManager&) = delete;
    CullingGroupManager& operator=(const CullingGroupManager&) = delete;

    // Evaluates every group for this camera (range jobs over all spheres), then sends the
    // changes of the groups that target it. Main thread.
    void CullAndSendEvents(const SceneCullingParameters& parameters, int32_t cameraInstanceID);

    size_t GetGroupCount() const { return m_Groups.size(); }
    CullingGroup* GetGroup(size_t index) const { return m_Groups[index]; }
    bool IsSendingEvents() const { return m_SendingEvents; }

private:
    friend class CullingGroup;
    friend void DisposeCullingGroup(CullingGroup* group);
    void Add(CullingGroup& group);
    // Swaps the last group into the freed slot.
    void Remove(CullingGroup& group);

    dynamic_array<CullingGroup*> m_Groups;
    dynamic_array<CullingGroup*> m_PendingDisposals;
    bool m_SendingEvents = false;
};

// Made at start-up (or on first use) and destroyed at shutdown.
CullingGroupManager& GetCullingGroupManager();
void CreateCullingGroupManager();
void DestroyCullingGroupManager();
