/*
 * Keeps one shared table of scripting class pointers, filled on first use.
 * GetAnimationScriptingClasses creates it and registers the fill and clear functions as callbacks,
 * through which the class cache can empty and rebuild it. Clearing frees the table, so a reference
 * obtained earlier must not be used afterwards.
 */
#include "Runtime/AnimationStateMachines/Behaviours/AnimationScriptingClasses.h"

#include <new>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace kinetra
{
namespace animation
{
namespace
{
constexpr const char kEngineAssembly[] = "OrvexEngine.dll";
constexpr const char kEngineNamespace[] = "OrvexEngine";

AnimationScriptingClasses* gClasses = nullptr;
bool gCallbacksRegistered = false;

ScriptingClassPtr Required(const char* namespaze, const char* name)
{
    return RequireScriptingClass(kEngineAssembly, namespaze, name);
}

ScriptingClassPtr Optional(const char* namespaze, const char* name)
{
    return FindScriptingClass(kEngineAssembly, namespaze, name);
}
}  // namespace

void FillAnimationScriptingClasses()
{
    // An existing table is filled again in place, which keeps its address and references to it
    // valid.
    if (gClasses == nullptr)
    {
        void* memory = AllocateLabeled(sizeof(AnimationScriptingClasses), kMemScriptManager, 16, "", __LINE__);
        // gClasses stays null here, and the getter then returns its empty table.
        if (memory == nullptr)
            return;
        gClasses = new (memory) AnimationScriptingClasses();
    }
    AnimationScriptingClasses& classes = *gClasses;
    classes.animationEvent = Required(kEngineNamespace, "AnimationEvent");
    classes.animationState = Optional(kEngineNamespace, "AnimationState");
    classes.animator = Optional(kEngineNamespace, "Animator");
    classes.animatorClipInfo = Optional(kEngineNamespace, "AnimatorClipInfo");
    classes.animatorStateInfo = Required(kEngineNamespace, "AnimatorStateInfo");
    classes.animatorTransitionInfo = Required(kEngineNamespace, "AnimatorTransitionInfo");
    classes.animatorControllerPlayable = Optional("OrvexEngine.Experimental.Director", "AnimatorControllerPlayable");
    classes.humanBone = Required(kEngineNamespace, "HumanBone");
    classes.skeletonBone = Required(kEngineNamespace, "SkeletonBone");
}

void ClearAnimationScriptingClasses()
{
    if (gClasses == nullptr)
        return;
    // The table was built with placement new, so its destructor is called by hand before the
    // memory is released under the same label.
    gClasses->~AnimationScriptingClasses();
    FreeLabeled(gClasses, kMemScriptManager);
    gClasses = nullptr;
}

const AnimationScriptingClasses& GetAnimationScriptingClasses()
{
    if (gClasses == nullptr)
    {
        FillAnimationScriptingClasses();
        // The flag survives clearing, so a table rebuilt later does not register the callbacks a
        // second time.
        if (!gCallbacksRegistered)
        {
            RegisterScriptingClassCacheCallbacks(&FillAnimationScriptingClasses, &ClearAnimationScriptingClasses);
            gCallbacksRegistered = true;
        }
    }
    // Static, so the returned reference outlives the call even when no table could be allocated.
    static const AnimationScriptingClasses kNone{};
    return gClasses != nullptr ? *gClasses : kNone;
}
}  // namespace animation
}  // namespace kinetra
