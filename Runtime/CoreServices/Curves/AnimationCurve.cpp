/*
 * Evaluates a curve of time-sorted keys as cubic segments and edits its key list. Evaluate keeps
 * the current segment's polynomial in cache, so nearby times need no search; on a miss it wraps
 * the time, finds the two keys around it and refills the cache. EvaluateWithoutCache works from
 * the keys directly and uses the cache only as a search hint. Code that changes keys in place must
 * call InvalidateCache, as ScaleCurveTime does, or old coefficients may still be used.
 */
#include "Runtime/CoreServices/Curves/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kNeighbourSearchSteps = 3;

// Positive infinity as a slope marks a segment that holds its left value.
bool IsStep(float slope) { return slope == kInfinity; }

// The position of t inside a period of length len starting at first. A curve whose keys all
// share one time has no period: every time maps onto that key.
float RepeatTime(float t, float first, float len)
{
    if (!(len > 0.0f))
        return first;
    const float c = t - first;
    // floor keeps this right for times before first too: with first 1 and len 2, both t = 6 and t
    // = 0 map to 2.
    return first + (c - len * std::floor(c / len));
}

float PingPongTime(float t, float first, float len)
{
    if (!(len > 0.0f))
        return first;
    const float c = t - first;
    // Folds a double period back on itself: with first 0 and len 2, t = 3 gives 2 - |3 - 0 - 2| =
    // 1.
    return first + (len - std::fabs(c - 2.0f * len * std::floor(c / (2.0f * len)) - len));
}

float Clamp(float value, float low, float high) { return value < low ? low : (value > high ? high : value); }
}  // namespace

void AnimationCurve::InvalidateCache()
{
    cache.Invalidate();
    secondCache.Invalidate();
}

// Caches a constant as a cubic whose upper coefficients are zero, so hits need no special case.
// The index is left alone and still serves as a search hint.
float AnimationCurve::HoldCached(float start, float end, float value)
{
    cache.time = start;
    cache.timeEnd = end;
    cache.coeff[0] = cache.coeff[1] = cache.coeff[2] = 0.0f;
    cache.coeff[3] = value;
    return value;
}

float AnimationCurve::EvaluateSegment(int left, int right, float timeOffset, float t)
{
    CalculateCacheData(cache, left, right, timeOffset);
    // cache.time already includes timeOffset, so the unwrapped t is used here.
    const float dt = t - cache.time;
    return ((cache.coeff[0] * dt + cache.coeff[1]) * dt + cache.coeff[2]) * dt + cache.coeff[3];
}

float AnimationCurve::Evaluate(float t)
{
    const int n = GetKeyCount();
    if (n == 1)
        return m_Curve[0].value;
    // The end is exclusive: a time exactly on the next key belongs to the next segment.
    if (t >= cache.time && t < cache.timeEnd)
    {
        const float dt = t - cache.time;
        return ((cache.coeff[0] * dt + cache.coeff[1]) * dt + cache.coeff[2]) * dt + cache.coeff[3];
    }
    if (n == 0)
        return 0.0f;

    const float first = m_Curve[0].time;
    const float last = m_Curve[size_t(n - 1)].time;
    int left = 0;
    int right = 0;
    if (t >= last)
    {
        if (m_PostInfinity == kCurveWrapRepeat)
        {
            // The clamp keeps rounding from pushing the wrapped time outside the keys. With keys
            // at 0 and 2, t = 5 wraps to 1 with an offset of 4, so the segment is cached as 4 to 6
            // and later times in that repeat hit it.
            const float w = Clamp(RepeatTime(t, first, last - first), first, last);
            FindIndex(cache, w, left, right);
            return EvaluateSegment(left, right, t - w, t);
        }
        if (m_PostInfinity == kCurveWrapClamp)
            return HoldCached(last, kInfinity, m_Curve[size_t(n - 1)].value);
        // Ping-pong is not cached: in a mirrored period curve time falls as t rises, which an
        // added offset cannot express.
        return EvaluateWithoutCache(t);
    }
    if (t < first)
    {
        if (m_PreInfinity == kCurveWrapRepeat)
        {
            const float w = RepeatTime(t, first, last - first);
            FindIndex(cache, w, left, right);
            return EvaluateSegment(left, right, t - w, t);
        }
        // The window reaches 1000 before t, so moving further back refills it only now and then.
        // With first = 0 and t = -5 it covers -1005 up to 0.
        if (m_PreInfinity == kCurveWrapClamp)
            return HoldCached(t - 1000.0f, first, m_Curve[0].value);
        return EvaluateWithoutCache(t);
    }
    FindIndex(cache, t, left, right);
    return EvaluateSegment(left, right, 0.0f, t);
}

void AnimationCurve::CalculateCacheData(AnimationCurveCache& target, int left, int right, float timeOffset) const
{
    target.index = left;
    target.time = m_Curve[size_t(left)].time + timeOffset;
    target.timeEnd = m_Curve[size_t(right)].time + timeOffset;
    GetSegmentCoefficients(left, right, target.coeff);
}

void AnimationCurve::GetSegmentCoefficients(int left, int right, float coefficients[4]) const
{
    const Keyframe& l = m_Curve[size_t(left)];
    const Keyframe& r = m_Curve[size_t(right)];
    float dx = r.time - l.time;
    // Keys at the same or nearly the same time would otherwise divide by zero or by a tiny number.
    if (!(dx >= 0.0001f))
        dx = 0.0001f;
    const float dy = r.value - l.value;
    const float m1 = l.outSlope;
    const float m2 = r.inSlope;
    const float length2 = dx * dx;
    // Cubic through both values with both slopes, in powers of the time since the left key. For dx
    // = 1, dy = 1 and flat slopes the coefficients are -2, 3, 0, which give half the rise at the
    // midpoint.
    coefficients[0] = (dx * m1 + dx * m2 - dy - dy) / length2 / dx;
    coefficients[1] = (dy + dy + dy - dx * m1 - dx * m1 - dx * m2) / length2;
    coefficients[2] = m1;
    coefficients[3] = l.value;
    // Infinite slopes have made the terms above non-finite; zeroing them leaves just the left
    // value.
    if (IsStep(m1) || IsStep(m2))
        coefficients[0] = coefficients[1] = coefficients[2] = 0.0f;
}

// Finds the keys around t, trying a few keys near the hint before a binary search over all of
// them. Needs at least one key, in ascending time order.
void AnimationCurve::FindIndex(const AnimationCurveCache& hint, float t, int& left, int& right) const
{
    const int n = GetKeyCount();
    const int h = hint.index;
    // A hint left over from keys that have changed since is simply not used.
    if (h >= 0 && h < n)
    {
        if (m_Curve[size_t(h)].time < t)
        {
            for (int i = 0; i < kNeighbourSearchSteps; ++i)
            {
                // Keys are tried in order, so the first one later than t closes the segment and
                // the key before it opens it.
                if (h + 1 + i < n && m_Curve[size_t(h + 1 + i)].time > t)
                {
                    left = h + i;
                    right = std::min(n - 1, h + i + 1);
                    return;
                }
            }
        }
        else
        {
            for (int i = 0; i < kNeighbourSearchSteps; ++i)
            {
                if (h - i >= 0 && m_Curve[size_t(h - i)].time <= t)
                {
                    left = h - i;
                    right = std::min(n - 1, h - i + 1);
                    return;
                }
            }
        }
    }

    // Upper bound: the first key later than t.
    int low = 0;
    int count = n;
    while (count > 0)
    {
        const int half = count / 2;
        if (!(t < m_Curve[size_t(low + half)].time))
        {
            low += half + 1;
            count -= half + 1;
        }
        else
        {
            count = half;
        }
    }
    // With keys at 0, 1, 2 and t = 1, low ends at 2, giving 1 and 2. At t = 2 low ends at 3, and
    // both indices are 2.
    left = low - 1;
    right = std::min(low, n - 1);
    if (left < 0)
        left = 0;  // t before the first key: the first segment
}

// Maps t into the key range by the wrap mode of the side it lies on. Times equal to the first or
// last key are returned as they are, and a mode other than clamp or ping-pong repeats.
float AnimationCurve::WrapTime(float t) const
{
    const int n = GetKeyCount();
    if (n == 0)
        return t;
    const float first = m_Curve[0].time;
    const float last = m_Curve[size_t(n - 1)].time;
    int32_t mode;
    if (t < first)
        mode = m_PreInfinity;
    else if (t > last)
        mode = m_PostInfinity;
    else
        return t;

    if (mode == kCurveWrapClamp)
        return t < first ? first : last;
    if (mode == kCurveWrapPingPong)
        return PingPongTime(t, first, last - first);
    return RepeatTime(t, first, last - first);
}

float AnimationCurve::EvaluateWithoutCache(float t) const
{
    const int n = GetKeyCount();
    if (n == 0)
        return 0.0f;
    if (n == 1)
        return m_Curve[0].value;

    const float w = WrapTime(t);
    int left = 0;
    int right = 0;
    FindIndex(cache, w, left, right);
    const Keyframe& l = m_Curve[size_t(left)];
    const Keyframe& r = m_Curve[size_t(right)];
    if (IsStep(l.outSlope) || IsStep(r.inSlope))
        return l.value;

    const float dx = r.time - l.time;
    float s = 0.0f;
    float m1 = 0.0f;
    float m2 = 0.0f;
    // dx is zero when both indices name the last key; s then stays 0 and the result is the left
    // value.
    if (dx != 0.0f)
    {
        s = (w - l.time) / dx;
        m1 = dx * l.outSlope;
        m2 = dx * r.inSlope;
    }
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite form over s from 0 to 1: s = 0 gives the left value and s = 1 the right one. The
    // slopes were scaled by dx because s, not time, is the variable.
    return l.value * (2.0f * s3 - 3.0f * s2 + 1.0f) + m1 * (s3 - 2.0f * s2 + s) + m2 * (s3 - s2) +
           r.value * (3.0f * s2 - 2.0f * s3);
}

// Inserts the key at its sorted place and returns its index, or -1 without a change to the keys if
// one has that exact time. With keys at 0, 1, 3, a key at 2 lands at index 2.
int AnimationCurve::AddKey(const Keyframe& key)
{
    InvalidateCache();
    int low = 0;
    int count = GetKeyCount();
    while (count > 0)
    {
        const int half = count / 2;
        if (m_Curve[size_t(low + half)].time < key.time)
        {
            low += half + 1;
            count -= half + 1;
        }
        else
        {
            count = half;
        }
    }
    if (low < GetKeyCount() && m_Curve[size_t(low)].time == key.time)
        return -1;
    m_Curve.insert(m_Curve.begin() + low, &key, &key + 1);
    return low;
}

// Removes the keys from first up to but not including last; the range is not checked here.
void AnimationCurve::RemoveKeys(int first, int last)
{
    m_Curve.erase(m_Curve.begin() + first, m_Curve.begin() + last);
    InvalidateCache();
}

void AnimationCurve::RemoveNonFiniteKeys()
{
    // Going backwards, an erase shifts only keys already checked. Slopes are not tested, since an
    // infinite one is a valid step.
    for (size_t i = m_Curve.size(); i-- > 0;)
        if (!std::isfinite(m_Curve[i].time) || !std::isfinite(m_Curve[i].value))
            m_Curve.erase(m_Curve.begin() + i);
}

void ScaleCurveTime(AnimationCurve& curve, float s)
{
    for (Keyframe& key : curve.GetKeys())
    {
        key.time *= s;
        // Dividing the slopes keeps the curve's shape: with s = 2 a slope of 3 becomes 1.5 over
        // twice the time. s must not be zero, and a negative s would reverse the key order the
        // searches rely on.
        key.inSlope /= s;
        key.outSlope /= s;
    }
    curve.InvalidateCache();
}
