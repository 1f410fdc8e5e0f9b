#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Vector3.h"

class Transform;
class WindSource;

// A node of the engine-wide wind-source list: a circular intrusive list whose head, under the
// Physics label, exists from start-up (or from the first source linked before it) until clean-up.
struct WindSourceListNode
{
    WindSourceListNode* next = nullptr;
    WindSourceListNode* previous = nullptr;
    WindSource* source = nullptr;

    bool IsLinked() const { return next != nullptr; }
};

// The list's head: {next, previous} pointing at itself when empty.
WindSourceListNode* GetWindSourceList();

// Something that blows on trees: directional (mode 0) along its transform's forward axis, or
// spherical (any other mode) away from its transform's position within its radius. The
// strength is not attenuated with distance. The component that owns it in a scene supplies the
// transform; the source links itself into the list while it is enabled.
class WindSource
{
public:
    WindSource();
    ~WindSource();
    WindSource(const WindSource&) = delete;
    WindSource& operator=(const WindSource&) = delete;

    void SetTransform(const Transform* transform) { m_Transform = transform; }
    void SetMode(int32_t mode) { m_Mode = mode; }
    int32_t GetMode() const { return m_Mode; }
    void SetRadius(float radius) { m_Radius = radius; }
    void SetStrength(float strength) { m_Strength = strength; }
    // The pulse modulates the strength over time; a magnitude of 0 leaves the main strength.
    void SetPulseMagnitude(float magnitude) { m_PulseMagnitude = magnitude; }
    void SetPulseFrequency(float frequency) { m_PulseFrequency = frequency; }
    const Transform* GetTransform() const { return m_Transform; }
    float GetRadius() const { return m_Radius; }
    float GetStrength() const { return m_Strength; }
    float GetPulseMagnitude() const { return m_PulseMagnitude; }
    float GetPulseFrequency() const { return m_PulseFrequency; }

    void AddToList();
    void RemoveFromList();
    bool IsInList() const { return m_Node.IsLinked(); }

    // The direction and strength this source adds for trees within `bounds`; false when it adds
    // nothing (a spherical source whose radius does not reach the bounds, or no transform).
    bool GetContribution(const AABB& bounds, Vector3f& outDirection, float& outStrength) const;

private:
    const Transform* m_Transform = nullptr;
    int32_t m_Mode = 0;
    float m_Radius = 0.0f;
    float m_Strength = 0.0f;
    float m_PulseMagnitude = 0.0f;
    float m_PulseFrequency = 0.0f;
    WindSourceListNode m_Node;
};

// The sum of direction x strength over the listed sources whose mode is exactly `mode`, in
// list order.
Vector3f SampleWindSources(const AABB& bounds, int32_t mode);
