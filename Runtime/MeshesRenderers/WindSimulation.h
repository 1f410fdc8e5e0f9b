#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Math/Vector4.h"

struct Rand;

// One tree's wind: its parameters (filled by the tree's owner from the tree's wind data) and its
// running state. Each frame SetTarget steers it towards the direction and strength the scene's
// wind sources give, and Advance moves the direction and strength towards that target, adds
// random gusts, advances ten oscillation phases and writes the fifteen shader vectors
// (`GetOutput`, in the order of SpeedTreeWindOutput) that tree shaders read.
//
// Parameter floats, by index: 0 strength and gust time base, 1 direction time base, 2 anchor
// vertical offset, 3 anchor scale, 4-103 ten frequency curves of ten samples, 104-315 the curves
// and scalars of the outputs, 320 offset speed, 326 gust frequency (percent per update), 327-328
// gust strength range, 329-330 gust hold-time range, 331 gust rise factor, 332 gust fall factor,
// 333-335 anchor base, 336 anchor length and branch multiplier. Curves are sampled at the
// effective strength u in [0, 1].
class SpeedTreeWind
{
public:
    static constexpr int kParameterCount = 337;
    static constexpr int kOptionCount = 16;
    static constexpr int kFrequencyCurveCount = 10;
    static constexpr int kOutputCount = 15;
    static constexpr int kCurveSamples = 10;

    SpeedTreeWind();

    float& Parameter(int index) { return m_Parameters[index]; }
    float Parameter(int index) const { return m_Parameters[index]; }
    // Options 3 and 9 apply the branch multiplier (parameter 336) to two adherence outputs.
    void SetOption(int index, bool on) { m_Options[index] = on ? 1 : 0; }
    void SetGustingEnabled(bool enabled) { m_GustingEnabled = enabled ? 1 : 0; }

    // A change of direction or strength starts a smooth transition from the current values; its
    // length grows with how different the new target is.
    void SetTarget(float directionX, float directionY, float directionZ, float strength);
    // Moves to time t (seconds). The first advance after creation has no time step. When not
    // enabled only the outputs are set to their still values.
    void Advance(bool enabled, double time);
    // Follows the clock without simulating, so the next advance sees only the time since.
    void SetTime(double time) { m_LastTime = time; }

    const Vector4f& GetOutput(int index) const { return m_Outputs[index]; }
    const Vector3f& GetDirection() const { return m_Direction; }
    const Vector3f& GetTargetDirection() const { return m_TargetDirection; }
    float GetStrength() const { return m_Strength; }
    float GetTargetStrength() const { return m_TargetStrength; }
    float GetCurrentGust() const { return m_CurrentGust; }
    double GetLastTime() const { return m_LastTime; }
    float GetPhase(int curve) const { return m_Phases[curve]; }
    float GetOffsetX() const { return m_Offset[0]; }
    float GetOffsetY() const { return m_Offset[1]; }
    double GetGustRiseEnd() const { return m_GustRiseEnd; }
    double GetGustHoldEnd() const { return m_GustHoldEnd; }
    double GetGustFallEnd() const { return m_GustFallEnd; }
    double GetGustTarget() const { return m_GustTarget; }

    // Curve of ten samples starting at parameter `first`, sampled at u.
    float SampleCurve(int first, float u) const;

private:
    void UpdateGust(double t, double dt);
    void WriteStillOutputs();
    void WriteOutputs(float u);

    float m_Parameters[kParameterCount];
    uint8_t m_Options[kOptionCount];

    float m_Strength;
    Vector3f m_Direction;
    double m_LastTime;
    uint8_t m_GustingEnabled;
    float m_CurrentGust;
    double m_GustTarget;
    double m_GustRiseEnd;
    double m_GustFallEnd;
    double m_GustStartTime;
    double m_GustStartValue;
    double m_GustHoldEnd;
    float m_TargetStrength;
    double m_StrengthChangeStart;
    double m_StrengthChangeEnd;
    float m_StrengthAtChangeStart;
    Vector3f m_TargetDirection;
    Vector3f m_MiddleDirection;
    double m_DirectionChangeStart;
    double m_DirectionChangeEnd;
    Vector3f m_DirectionAtChangeStart;
    float m_Offset[2];
    float m_Speeds[kFrequencyCurveCount];
    float m_Phases[kFrequencyCurveCount];
    Vector4f m_Outputs[kOutputCount];
};

// The output vectors, in order; their shader property names are the same words with "_ST_"
// in front ("_ST_WindVector", ...).
enum SpeedTreeWindOutput
{
    kWindVector = 0,
    kWindGlobal,
    kWindBranch,
    kWindBranchTwitch,
    kWindBranchWhip,
    kWindBranchAnchor,
    kWindBranchAdherences,
    kWindTurbulences,
    kWindLeaf1Ripple,
    kWindLeaf1Tumble,
    kWindLeaf1Twitch,
    kWindLeaf2Ripple,
    kWindLeaf2Tumble,
    kWindLeaf2Twitch,
    kWindFrondRipple,
};

// The generator behind every wind's gusts: xorshift-128, seeded with 0 on first use.
Rand& GetSpeedTreeWindRandom();
