// The native side of OrvexEngine.Animator: its controller, the name hash and the triggers set by
// name over the animator of Runtime/AnimationClips.
#include "artifacts/generated/common/runtime/EngineBindings.h"

#include <string>

#include "Managed/EngineAPI/Components/AnimationEvent.h"
#include "Managed/EngineAPI/Components/AnimatorClipInfo.h"
#include "Managed/EngineAPI/Components/AnimatorInternalCalls.h"
#include "Managed/EngineAPI/Components/AnimatorStateInfo.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/AnimationClips/Animator/AnimationEventRecord.h"
#include "Runtime/AnimationClips/Animator/Animator.h"
#include "Runtime/AnimationStateMachines/Controller/RuntimeAnimatorController.h"
#include "Runtime/CoreServices/Utilities/Crc32.h"
#include "Runtime/Mono/InternalCallReceiver.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingWrappers.h"

// The engine copies these records into the managed objects as they stand.
static_assert(sizeof(OrvexEngine::AnimatorStateInfo) == sizeof(kinetra::animation::AnimatorStateInfo) &&
                  XELCOR_OFFSETOF(OrvexEngine::AnimatorStateInfo, m_Loop) ==
                      XELCOR_OFFSETOF(kinetra::animation::AnimatorStateInfo, m_Loop),
              "the state record crosses as nine 4-byte fields");
static_assert(sizeof(OrvexEngine::AnimatorClipInfo) == sizeof(::AnimatorClipInfo) &&
                  XELCOR_OFFSETOF(OrvexEngine::AnimatorClipInfo, m_Weight) == XELCOR_OFFSETOF(::AnimatorClipInfo, m_Weight),
              "the clip record crosses as an ID and a weight");
static_assert(XELCOR_OFFSETOF(OrvexEngine::AnimationEvent, m_Time) == xelcor::kObjectHeaderSize &&
                  XELCOR_OFFSETOF(OrvexEngine::AnimationEvent, m_FunctionName) - xelcor::kObjectHeaderSize ==
                      XELCOR_OFFSETOF(AnimationEventRecord, functionName) &&
                  XELCOR_OFFSETOF(OrvexEngine::AnimationEvent, m_Source) - xelcor::kObjectHeaderSize ==
                      XELCOR_OFFSETOF(AnimationEventRecord, source) &&
                  XELCOR_OFFSETOF(OrvexEngine::AnimationEvent, m_StateSender) - xelcor::kObjectHeaderSize ==
                      XELCOR_OFFSETOF(AnimationEventRecord, stateSender) &&
                  XELCOR_OFFSETOF(OrvexEngine::AnimationEvent, m_AnimatorStateInfo) - xelcor::kObjectHeaderSize ==
                      XELCOR_OFFSETOF(AnimationEventRecord, animatorStateInfo) &&
                  XELCOR_OFFSETOF(OrvexEngine::AnimationEvent, m_AnimatorClipInfo) - xelcor::kObjectHeaderSize ==
                      XELCOR_OFFSETOF(AnimationEventRecord, animatorClipInfo) &&
                  sizeof(OrvexEngine::AnimationEvent) - xelcor::kObjectHeaderSize == sizeof(AnimationEventRecord),
              "the event's fields follow the engine's record");

namespace
{
constexpr int32_t kAnimatorCallDone = 1;

// A null managed string is no name at all: it hashes like the empty one.
std::string AnimatorNameOf(XelcorString* name)
{
    return name != nullptr ? ScriptingStringToUTF8(name) : std::string();
}

XelcorObject* Animator_get_runtimeAnimatorController(XelcorObject* self)
{
    Animator& animator = InternalCallReceiver<Animator>(self);
    RuntimeAnimatorController* controller = animator.GetControllerReference();
    return controller != nullptr ? GetOrCreateManagedWrapper(controller) : nullptr;
}

// Names are nearly always ASCII, whose UTF-8 bytes are the characters themselves: those hash
// straight from the managed text, without a converted copy. False for any other text.
bool HashAsciiName(const XelcorString* name, int32_t& hash)
{
    char bytes[64];
    uint32_t crc = Crc32Begin();
    size_t used = 0;
    for (int32_t i = 0; name != nullptr && i < name->length; ++i)
    {
        const char16_t unit = name->chars[i];
        if (unit >= 0x80)
            return false;
        bytes[used++] = char(unit);
        if (used == sizeof(bytes))
        {
            crc = Crc32Update(crc, bytes, used);
            used = 0;
        }
    }
    hash = int32_t(Crc32End(Crc32Update(crc, bytes, used)));
    return true;
}

int32_t NameHashOf(XelcorString* name)
{
    int32_t hash = 0;
    return HashAsciiName(name, hash) ? hash : Animator::StringToHash(AnimatorNameOf(name).c_str());
}

int32_t Animator_StringToHash(XelcorString* name)
{
    return name != nullptr ? NameHashOf(name) : 0;
}

// A misspelt or mistyped trigger warns with its name, so a script's mistake is seen; an animator
// with nothing to play, or whose controller has not started, stays silent.
void ReportTriggerStatus(int32_t status, XelcorString* name)
{
    if (status != kAnimatorCallDone)
        Animator::ReportParameterError(status, AnimatorNameOf(name).c_str());
}

void Animator_SetTriggerString(XelcorObject* self, XelcorString* name)
{
    Animator& animator = InternalCallReceiver<Animator>(self);
    ReportTriggerStatus(animator.SetTrigger(NameHashOf(name)), name);
}

void Animator_ResetTriggerString(XelcorObject* self, XelcorString* name)
{
    Animator& animator = InternalCallReceiver<Animator>(self);
    ReportTriggerStatus(animator.ResetTrigger(NameHashOf(name)), name);
}

const xelcor::InternalCallEntry kAnimatorCalls[] = {ORVEX_ANIMATOR_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

void AddAnimatorBindings()
{
    AddInternalCallTable(kAnimatorCalls);
}
