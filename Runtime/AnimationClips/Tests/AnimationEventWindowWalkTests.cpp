/*
 * Checks which events WalkAnimationEventWindow passes on for a given time window, in what order,
 * and what happens when a callback empties the list. No animator or scene is needed: the walk
 * hands each event to a plain function together with an untyped context pointer, through which the
 * test collects its results.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/AnimationClips/Animator/AnimationEventWindowWalk.h"

namespace
{
AnimationVector<AnimationEvent> EventsAt(std::initializer_list<float> times)
{
    AnimationVector<AnimationEvent> events;
    for (float time : times)
    {
        AnimationEvent event;
        event.time = time;
        events.push_back(event);
    }
    return events;
}

// The context must point to a vector of floats, since the cast cannot check it.
void RecordTime(void* context, const AnimationEvent& event)
{
    static_cast<std::vector<float>*>(context)->push_back(event.time);
}

TEST(AnimationEventWindowWalk, WindowsSelectTheirEventsInWalkOrder)
{
    struct Case
    {
        const char* name;
        std::initializer_list<float> events;
        bool reverse;
        float from, to;
        std::vector<float> fired;
    };
    // A window wraps when its end lies behind its start in the direction of play: forward from 0.9
    // to 0.1 fires 0.95, then 0.0. The unwrapped window from 0.2 to 0.5 includes its end but not
    // its start, and equal ends select nothing.
    const Case cases[] = {
        {"forward excludes its start", {0.2f, 0.5f, 0.7f}, false, 0.2f, 0.5f, {0.5f}},
        {"forward wrapped", {0.0f, 0.1f, 0.95f}, false, 0.9f, 0.1f, {0.95f, 0.0f}},
        {"reverse excludes its start", {0.2f, 0.5f}, true, 0.5f, 0.2f, {0.2f}},
        {"reverse wrapped", {0.05f, 0.5f, 0.95f}, true, 0.1f, 0.9f, {0.05f, 0.95f}},
        {"equal times", {0.3f}, false, 0.3f, 0.3f, {}},
        {"equal times reversed", {0.3f}, true, 0.3f, 0.3f, {}},
        {"one time twice forward", {0.4f, 0.4f}, false, 0.0f, 0.5f, {0.4f, 0.4f}},
        {"boundary widened below 0", {0.0f, 0.6f}, false, -0.000001f, 0.5f, {0.0f}},
    };
    for (const Case& c : cases)
    {
        const AnimationVector<AnimationEvent> events = EventsAt(c.events);
        std::vector<float> fired;
        WalkAnimationEventWindow(events, c.reverse, c.from, c.to, &RecordTime, &fired);
        EXPECT_EQ(fired, c.fired) << c.name;
    }
}

TEST(AnimationEventWindowWalk, EqualTimesFireInListOrderForwardAndReversedBackward)
{
    AnimationVector<AnimationEvent> events = EventsAt({0.4f, 0.4f});
    // The times are equal, so the integers tell the two events apart.
    events[0].intParameter = 1;
    events[1].intParameter = 2;
    std::vector<int32_t> order;
    const auto record = [](void* context, const AnimationEvent& event) {
        static_cast<std::vector<int32_t>*>(context)->push_back(event.intParameter);
    };
    WalkAnimationEventWindow(events, false, 0.0f, 0.5f, record, &order);
    // Appends to the same list: 1, 2 from the forward walk, then 2, 1 from this one.
    WalkAnimationEventWindow(events, true, 0.5f, 0.0f, record, &order);
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 2, 1}));
}

TEST(AnimationEventWindowWalk, EventsACallRemovesAreNotReached)
{
    struct Context
    {
        AnimationVector<AnimationEvent>* events;
        int calls = 0;
    };
    AnimationVector<AnimationEvent> events = EventsAt({0.1f, 0.2f, 0.3f});
    Context context{&events};
    // The event is left unnamed because clearing the list ends the life of the object it refers
    // to.
    const auto clearList = [](void* raw, const AnimationEvent&) {
        auto* c = static_cast<Context*>(raw);
        ++c->calls;
        c->events->clear();
    };
    // The pass from 0.9 to the end finds nothing. The pass from the beginning reaches 0.1, whose
    // call removes 0.2 and 0.3, leaving one call.
    WalkAnimationEventWindow(events, false, 0.9f, 0.5f, clearList, &context);  // wrapped: two passes
    EXPECT_EQ(context.calls, 1);
}
}  // namespace
