/*
 * Picks out the events that lie in one window of clip time and fires them by index through a
 * callback. The direction and the order of the window's two ends choose between a single stretch
 * and two stretches walked one after the other. Each access checks its index against the list's
 * present size, while the count taken before the first call bounds the walk, so indexes beyond the
 * starting size are not visited.
 */
#include "Runtime/AnimationClips/Animator/AnimationEventWindowWalk.h"

namespace
{
struct EventWalk
{
    const AnimationVector<AnimationEvent>& events;
    FireSelectedAnimationEvent fire;
    void* context;

    // Reads the list afresh: a call may have changed it. False past its current end.
    bool TimeAt(size_t index, float& time) const
    {
        if (index >= events.size())
            return false;
        time = events[index].time;
        return true;
    }
    void Fire(size_t index) const
    {
        if (index < events.size())
            fire(context, events[index]);
    }

    template <class Selects>
    void Forward(size_t count, Selects selects) const
    {
        float time = 0.0f;
        for (size_t i = 0; i < count && TimeAt(i, time); ++i)
            if (selects(time))
                Fire(i);
    }
    template <class Selects>
    void Backward(size_t count, Selects selects) const
    {
        float time = 0.0f;
        // An index past a shortened list is skipped instead of ending the loop, because lower
        // indexes may still hold events.
        for (size_t i = count; i-- > 0;)
            if (TimeAt(i, time) && selects(time))
                Fire(i);
    }
};
}  // namespace

void WalkAnimationEventWindow(const AnimationVector<AnimationEvent>& events, bool reverse, float fromTime,
                              float toTime, FireSelectedAnimationEvent fire, void* context)
{
    if (fromTime == toTime || fire == nullptr)
        return;
    const EventWalk walk{events, fire, context};
    const size_t count = events.size();
    float time = 0.0f;
    if (!reverse && fromTime < toTime)
    {
        for (size_t i = 0; i < count && walk.TimeAt(i, time); ++i)
        {
            if (time > fromTime && time <= toTime)
                walk.Fire(i);
            // Ascending order means nothing further on can lie inside the window.
            if (time > toTime)
                break;
        }
    }
    else if (!reverse)
    {
        // Wrapped forward, say from 0.9 to 0.1: an event at 0.95 fires in the first pass, one at
        // 0.05 in the second.
        walk.Forward(count, [fromTime](float t) { return t > fromTime; });
        walk.Forward(count, [toTime](float t) { return t < toTime; });
    }
    else if (toTime < fromTime)
    {
        for (size_t i = count; i-- > 0;)
        {
            if (!walk.TimeAt(i, time))
                continue;
            if (time >= toTime && time < fromTime)
                walk.Fire(i);
            if (time <= toTime)
                break;
        }
    }
    else
    {
        walk.Backward(count, [fromTime](float t) { return t < fromTime; });
        walk.Backward(count, [toTime](float t) { return t > toTime; });
    }
}
