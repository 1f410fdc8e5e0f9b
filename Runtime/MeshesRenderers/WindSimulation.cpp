/*
 * Simulates a wind over time and turns it into shader vectors. SetTarget records where direction
 * and strength should go; Advance moves towards that, adds a random gust and reduces strength and
 * gust to one value u from 0 to 1. That u reads the parameter curves, which drive the phases and
 * fill the outputs. State carries over between calls, and SetTarget dates a change by the last
 * time seen, so it belongs before Advance.
 */
#include "Runtime/MeshesRenderers/WindSimulation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/CoreServices/Utilities/Rand.h"

namespace
{
// The unit vector of v; the zero vector stays zero.
Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.0f ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}

float Clamp01(float v)
{
    return std::min(std::max(v, 0.0f), 1.0f);
}

// How far t is through [start, end], clamped; `equal` when the span is empty.
float Progress(double t, double start, double end, float equal)
{
    if (start == end)
        return equal;
    return Clamp01(static_cast<float>((t - start) / (end - start)));
}

double Logistic(double g)
{
    // Runs from about 0.0025 at g = 0 through 0.5 at g = 0.5 to 0.9975 at g = 1, so it never quite
    // reaches either end.
    return 1.0 / (1.0 + std::exp(-(12.0 * g - 6.0)));
}

float Draw()
{
    return GetSpeedTreeWindRandom().GetFloat();
}

// Twitch speed: 10 k / c, nothing when the curve is below the float epsilon.
float TwitchRate(float curveValue, float k)
{
    return curveValue < 1.1920929e-7f ? 0.0f : 10.0f * k / curveValue;
}
}

Rand& GetSpeedTreeWindRandom()
{
    // The winds share this one generator with its fixed seed, so adding or reordering a draw
    // shifts the numbers that follow for all of them.
    static Rand random = [] {
        Rand r;
        r.SetSeed(0);
        return r;
    }();
    return random;
}

SpeedTreeWind::SpeedTreeWind()
{
    std::memset(m_Parameters, 0, sizeof(m_Parameters));
    std::memset(m_Options, 0, sizeof(m_Options));
    m_Strength = 0.0f;
    m_Direction = Vector3f(0.0f, 0.0f, 0.0f);
    // Marks a wind that has not been advanced yet; its first Advance then takes a time step of 0.
    m_LastTime = -1.0;
    m_GustingEnabled = 1;
    m_CurrentGust = 0.0f;
    m_GustTarget = 0.0;
    m_GustRiseEnd = 0.0;
    m_GustFallEnd = 0.0;
    m_GustStartTime = 0.0;
    m_GustStartValue = 0.0;
    m_GustHoldEnd = 0.0;
    m_TargetStrength = 0.0f;
    m_StrengthChangeStart = 0.0;
    m_StrengthChangeEnd = 0.0;
    m_StrengthAtChangeStart = 0.0f;
    m_TargetDirection = Vector3f(0.0f, 0.0f, 0.0f);
    m_MiddleDirection = Vector3f(0.0f, 0.0f, 0.0f);
    m_DirectionChangeStart = 0.0;
    m_DirectionChangeEnd = 0.0;
    m_DirectionAtChangeStart = Vector3f(0.0f, 0.0f, 0.0f);
    m_Offset[0] = m_Offset[1] = 0.0f;
    std::memset(m_Speeds, 0, sizeof(m_Speeds));
    std::memset(m_Phases, 0, sizeof(m_Phases));
    for (Vector4f& output : m_Outputs)
        output = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
}

float SpeedTreeWind::SampleCurve(int first, float u) const
{
    // A curve is ten samples spaced evenly over 0 to 1: u = 0.5 gives x = 4.5, the mean of samples
    // 4 and 5. At u = 1, w is 9 and w + 1 would read past the curve, so the last sample is
    // returned directly.
    const float x = u * 9.0f;
    const int w = static_cast<int>(x);  // towards zero
    if (w > 8)
        return m_Parameters[first + 9];
    if (w < 0)
        return m_Parameters[first];
    const float f = x - static_cast<float>(w);
    return (1.0f - f) * m_Parameters[first + w] + f * m_Parameters[first + w + 1];
}

void SpeedTreeWind::SetTarget(float directionX, float directionY, float directionZ, float strength)
{
    const Vector3f d(directionX, directionY, directionZ);
    // Setting the same target again must not restart the change, since a steady wind is set anew
    // on each update. A new target starts from the current direction, not from the old target, so
    // nothing jumps.
    if (d != m_TargetDirection)
    {
        m_TargetDirection = d;
        m_DirectionChangeStart = m_LastTime;
        // Turning round takes the whole time base, a small turn half of it.
        const float e = 1.0f - (Dot(m_Direction, d) + 1.0f) * 0.5f;
        const float base = m_Parameters[1];
        // At a right angle e is 0.5, which takes 0.75 of the base.
        m_DirectionChangeEnd = m_LastTime + (base * e + base * 0.5f * (1.0f - e));
        m_DirectionAtChangeStart = m_Direction;
        m_MiddleDirection = NormalizeOrZero((m_Direction + d) * 0.5f);
    }
    if (strength != m_TargetStrength)
    {
        m_StrengthChangeStart = m_LastTime;
        const float k = std::fabs(strength - m_Strength);
        const float base = m_Parameters[0];
        // Going from 0.2 to 0.8 gives k = 0.6 and takes 0.8 of the base.
        m_StrengthChangeEnd = m_LastTime + (base * k + base * 0.5f * (1.0f - k));
        m_StrengthAtChangeStart = m_Strength;
        m_TargetStrength = strength;
    }
}

void SpeedTreeWind::UpdateGust(double t, double dt)
{
    const float* P = m_Parameters;
    // A gust may start once the last one has ended or while it is being held, but not during its
    // rise or fall.
    if (t > m_GustFallEnd || (m_GustRiseEnd < t && t < m_GustHoldEnd))
    {
        const float r = Draw();
        // dt stands on both sides: for a positive step the test is 1 - r < P[326] / 100, and a
        // step of 0 never starts a gust.
        if ((1.0 - r) * dt < P[326] * dt * 0.01)
        {
            m_GustStartTime = t;
            m_GustStartValue = m_CurrentGust;
            const float r1 = Draw();
            // Capped so that the strength and the full gust together do not pass 1.
            m_GustTarget = std::min<double>(P[327] * r1 + P[328] * (1.0f - r1), 1.0 - m_Strength);
            const double k = std::fabs(m_GustTarget - m_Strength);
            const double d = P[0] * k + P[0] * 0.5 * (1.0 - k);
            const double riseFactor = m_GustTarget > m_CurrentGust ? P[331] : P[332];
            const float r2 = Draw();
            // The draw blends between d and 2d, so r2 = 0.25 gives 1.75d before the factor. The
            // fall further down blends between 2d and 3d in the same way.
            m_GustRiseEnd = t + riseFactor * (d * r2 + 2.0 * d * (1.0 - r2));
            const float r3 = Draw();
            m_GustHoldEnd = m_GustRiseEnd + (P[329] * r3 + P[330] * (1.0f - r3));
            const float r4 = Draw();
            m_GustFallEnd = m_GustHoldEnd + P[332] * (2.0 * d * r4 + 3.0 * d * (1.0 - r4));
        }
    }

    // Between m_GustRiseEnd and m_GustHoldEnd neither branch runs and the gust keeps its value.
    if (t < m_GustRiseEnd)
    {
        const double g = (t - m_GustStartTime) / (m_GustRiseEnd - m_GustStartTime);
        const double l = Logistic(g);
        m_CurrentGust = static_cast<float>(m_GustStartValue * (1.0 - l) + m_GustTarget * l);
    }
    else if (t > m_GustHoldEnd && m_GustFallEnd > 0.0 && m_GustFallEnd > m_GustHoldEnd)
    {
        // The branch condition rules out an empty span here. After the end of the fall g passes 1
        // and a positive target gives a negative gust, which the clamp below holds at 0: g = 1.5
        // gives s of about 1.25.
        const double g = (t - m_GustHoldEnd) / (m_GustFallEnd - m_GustHoldEnd);
        const double s = 0.5 * g + 0.5 * Logistic(g);
        m_CurrentGust = static_cast<float>(m_GustTarget * (1.0 - s));
    }
    m_CurrentGust = Clamp01(m_CurrentGust);
}

void SpeedTreeWind::Advance(bool enabled, double time)
{
    const double dt = m_LastTime == -1.0 ? 0.0 : time - m_LastTime;
    // Taken even when disabled, so switching back on does not make one step out of the whole
    // pause.
    m_LastTime = time;
    if (!enabled)
    {
        WriteStillOutputs();
        return;
    }

    if (m_GustingEnabled != 0)
        UpdateGust(time, dt);

    // Direction: smoothstep through the middle direction, so a reversal does not pass through
    // zero.
    const float p = Progress(time, m_DirectionChangeStart, m_DirectionChangeEnd, 1.0f);
    // p = 0.25 gives 0.125 + 0.078 = 0.203, so g is 0.406 on the way to the middle direction; from
    // f = 0.5 on, the blend leads to the target.
    const float f = 0.5f * p + 0.5f * p * p * (3.0f - 2.0f * p);
    Vector3f direction;
    if (f < 0.5f)
    {
        const float g = 2.0f * f;
        direction = m_DirectionAtChangeStart * (1.0f - g) + m_MiddleDirection * g;
    }
    else
    {
        const float g = 2.0f * (f - 0.5f);
        direction = m_MiddleDirection * (1.0f - g) + m_TargetDirection * g;
    }
    m_Direction = NormalizeOrZero(direction);

    // An empty span counts as 0 here and leaves the strength at its starting value, while for the
    // direction it counts as finished.
    const float ps = Progress(time, m_StrengthChangeStart, m_StrengthChangeEnd, 0.0f);
    const float q = ps * ps * (3.0f - 2.0f * ps);
    m_Strength = m_TargetStrength * q + m_StrengthAtChangeStart * (1.0f - q);
    const float u = Clamp01(m_Strength + m_CurrentGust);

    m_Offset[0] = static_cast<float>(m_Offset[0] + dt * m_Parameters[320] * m_Direction.x * u);
    m_Offset[1] = static_cast<float>(m_Offset[1] + dt * m_Parameters[320] * m_Direction.y * u);

    for (int m = 0; m < kFrequencyCurveCount; ++m)
    {
        m_Speeds[m] = static_cast<float>(dt * SampleCurve(4 + 10 * m, u));
        // Phases are summed step by step because the speed follows u: time multiplied by speed
        // would jump from 100 to 200 if the speed went from 1 to 2 at time 100.
        m_Phases[m] += m_Speeds[m];
    }
    WriteOutputs(u);
}

// Resets the outputs only; phases, offset, gust and direction stay, so the motion goes on from
// there once enabled again.
void SpeedTreeWind::WriteStillOutputs()
{
    // Vector 4's z and w are never written, in either state.
    const Vector4f whip = m_Outputs[kWindBranchWhip];
    for (Vector4f& output : m_Outputs)
        output = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    m_Outputs[kWindBranchWhip].z = whip.z;
    m_Outputs[kWindBranchWhip].w = whip.w;
    m_Outputs[kWindVector] = Vector4f(1.0f, 0.0f, 0.0f, 0.0f);
    m_Outputs[kWindGlobal] = Vector4f(0.0f, 0.0f, 1.0f, 1.0f);
    m_Outputs[kWindLeaf1Ripple].z = 1.0f;
    m_Outputs[kWindLeaf2Ripple].z = 1.0f;
    m_Outputs[kWindFrondRipple].w = 1.0f;
}

void SpeedTreeWind::WriteOutputs(float u)
{
    const float* P = m_Parameters;
    const float* ph = m_Phases;
    auto c = [this, u](int first) { return SampleCurve(first, u); };
    Vector4f* out = m_Outputs;

    out[kWindVector] = Vector4f(m_Direction, u);
    // The third component is the reciprocal of P[104], so 4 gives 0.25; a zero parameter gives 1
    // instead of a division by zero.
    out[kWindGlobal] = Vector4f(ph[0], c(106), P[104] == 0.0f ? 1.0f : 1.0f / P[104], P[105]);
    out[kWindBranch] = Vector4f(ph[1], c(126), ph[2], c(159));
    out[kWindBranchTwitch] = Vector4f(P[157], P[158], P[190], P[191]);
    out[kWindBranchWhip].x = c(146);
    out[kWindBranchWhip].y = c(179);

    // The anchor leans with the wind, raised by the vertical offset.
    const Vector3f lean = NormalizeOrZero(Vector3f(m_Direction.x, m_Direction.y + P[2], m_Direction.z));
    const Vector3f anchor = Vector3f(P[333], P[334], P[335]) + lean * (P[336] * P[3]);
    const float anchorLength = Magnitude(anchor);
    // Unit direction in xyz and length in w: (3, 0, 4) becomes (0.6, 0, 0.8, 5).
    out[kWindBranchAnchor] = anchorLength > 0.0f ? Vector4f(anchor / anchorLength, anchorLength)
                                                 : Vector4f(0.0f, 0.0f, 0.0f, 0.0f);

    out[kWindBranchAdherences].x = c(116);
    // Options 3 and 9 decide separately whether y and z are scaled by P[336].
    out[kWindBranchAdherences].y = c(136) * (m_Options[3] != 0 ? P[336] : 1.0f);
    out[kWindBranchAdherences].z = c(169) * (m_Options[9] != 0 ? P[336] : 1.0f);
    out[kWindTurbulences].x = P[156];
    out[kWindTurbulences].y = P[189];
    out[kWindLeaf1Ripple].x = ph[3];
    out[kWindLeaf1Ripple].y = c(192);
    out[kWindLeaf1Ripple].z = P[247];
    out[kWindLeaf1Tumble] = Vector4f(ph[4], c(202), c(212), c(222));
    out[kWindLeaf1Twitch].x = c(232);
    // Reads the curve that moved phase 5 in Advance, at the same u.
    out[kWindLeaf1Twitch].y = TwitchRate(SampleCurve(4 + 10 * 5, u), P[242]);
    out[kWindLeaf1Twitch].z = ph[5];
    out[kWindLeaf2Ripple].x = ph[6];
    out[kWindLeaf2Ripple].y = c(248);
    out[kWindLeaf2Ripple].z = P[303];
    out[kWindLeaf2Tumble] = Vector4f(ph[7], c(258), c(268), c(278));
    out[kWindLeaf2Twitch].x = c(288);
    out[kWindLeaf2Twitch].y = TwitchRate(SampleCurve(4 + 10 * 8, u), P[298]);
    out[kWindLeaf2Twitch].z = ph[8];
    out[kWindFrondRipple] = Vector4f(ph[9], c(304), P[314], P[315]);
}
