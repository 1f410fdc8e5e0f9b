#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Networking/WWW.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"

namespace
{
struct WWWDoneCall
{
    WWW* www;
    WWW::DoneFunction completion;
    void* userData;
    WWW::DoneCleanupFunction cleanup;
};

// Per-frame delayed calls, never in the frame the call was queued in.
constexpr int32_t kWWWDoneCallMode = kRunDynamicFrameRate | kWaitForNextFrame;

int MatchesWWWDoneCall(void* userData, void* wanted)
{
    return userData == wanted ? 1 : 0;
}

void PollWWWDoneCall(Object* behaviour, void* userData)
{
    WWWDoneCall* call = static_cast<WWWDoneCall*>(userData);
    if (!call->www->IsDone())
        return;
    call->completion(behaviour, call->userData);
    // The cancel runs the clean-up, which frees the record: nothing of it is used after this.
    const int32_t instanceID = behaviour != nullptr ? behaviour->GetInstanceID() : 0;
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
        calls->CancelCallDelayed(instanceID, &PollWWWDoneCall, &MatchesWWWDoneCall, call);
}

void CleanUpWWWDoneCall(void* userData)
{
    WWWDoneCall* call = static_cast<WWWDoneCall*>(userData);
    call->www->Release();
    if (call->cleanup != nullptr)
        call->cleanup(call->userData);
    DeleteLabeled(call, kMemDefault);
}
}  // namespace

void WWW::CallWhenDone(WWW* www, DoneFunction completion, Object* behaviour, void* userData,
                       DoneCleanupFunction cleanup)
{
    // The delayed calls run only on behalf of a live object; a call without one would be
    // dropped unrun, so it is refused here in the same way.
    DelayedCallManager* calls = GetDelayedCallManagerPtr();
    WWWDoneCall* call = calls != nullptr && www != nullptr && completion != nullptr && behaviour != nullptr
                            ? NewLabeled<WWWDoneCall>(kMemDefault, WWWDoneCall{www, completion, userData, cleanup})
                            : nullptr;
    if (call == nullptr)
    {
        // Nothing will ever call back: the caller's user data is released at once.
        if (cleanup != nullptr)
            cleanup(userData);
        return;
    }
    www->Retain();
    calls->CallDelayed(&PollWWWDoneCall, behaviour->GetInstanceID(), call, &CleanUpWWWDoneCall, kWWWDoneCallMode, 0.0f, -1.0f);
}
