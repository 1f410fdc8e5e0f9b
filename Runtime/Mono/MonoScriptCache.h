#pragma once

// The summary of one managed script class, built once and shared by every behaviour and script
// asset bound to it: whether the class is usable as a script, and which managed method answers
// each built-in callback and each registered message. Per-frame code reads slots by index and
// never looks a method up by name.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Mono/ScriptingWrappers.h"

class Object;
struct ScriptCommandListTable;

enum ScriptType : int32_t
{
    kScriptTypeMonoBehaviour = 0,
    kScriptTypeScriptableObject = 1,
    kScriptTypeNotExamined = -1,
    kScriptTypeNotDerived = -2,
    kScriptTypeAbstract = -4,
    kScriptTypeGeneric = -6,
    kScriptTypeClassNotFound = -7,
};

enum BuiltinScriptMethod : int
{
    kScriptMethodUpdate = 0,
    kScriptMethodLateUpdate = 1,
    kScriptMethodFixedUpdate = 2,
    kScriptMethodAwake = 3,
    kScriptMethodStart = 4,
    kScriptMethodMain = 5,
    kScriptMethodOnRenderObject = 6,
    kScriptMethodOnEnable = 7,
    kScriptMethodOnDisable = 8,
    kScriptMethodOnDisableInternal = 9,
    kScriptMethodCoroutineStart = 10,
    kScriptMethodCoroutineMain = 11,
    kScriptMethodOnRenderImage = 12,
    kScriptMethodOnDrawGizmos = 13,
    kScriptMethodOnGUI = 14,
    kScriptMethodOnValidate = 15,
    kScriptMethodOnSerializeNetworkView = 16,
    kScriptMethodOnNetworkInstantiate = 17,
    kScriptMethodOnDestroy = 18,
    kScriptMethodOnAudioFilterRead = 19,
    kScriptMethodOnDidApplyAnimationProperties = 20,
    kBuiltinScriptMethodCount = 28,
};

struct MonoScriptCache
{
    // 1 when built: that reference belongs to the registry entry the first retain makes.
    std::atomic<int32_t> referenceCount{1};
    // Set once the built reference is given up because no registry entry took it.
    std::atomic<bool> builtReferenceDropped{false};
    ScriptingClassPtr klass = nullptr;
    // 28 built-in slots, then one per registered message by message index.
    std::vector<ScriptingMethodHandle> methods;
    int32_t scriptType = kScriptTypeNotExamined;
    uint32_t nameHash = 0;
    bool isStateMachineBehaviour = false;
    bool sharedBetweenAnimators = false;
    // The serialized-field command lists, built by the first transfer and installed once.
    std::atomic<ScriptCommandListTable*> commandListTable{nullptr};
};

// Decides which handle a built-in slot receives: the method, or the empty handle to reject it.
using ScriptMethodChecker = ScriptingMethodHandle (*)(ScriptingMethodHandle method, ScriptingClassPtr klass, Object* logContext);

// The registered cache of the class when there is one, else a new one. The caller retains it.
MonoScriptCache* GetOrCreateScriptCache(ScriptingClassPtr klass, Object* logContext);
void RetainScriptCache(MonoScriptCache* cache);
void ReleaseScriptCache(MonoScriptCache* cache);
MonoScriptCache* BuildScriptCache(const std::string& classNameText, ScriptingClassPtr klass, Object* logContext);

// "assembly:namespace:name", nested classes as "Outer+Inner"; "ClassNotFound" without a class.
std::string ScriptClassNameText(ScriptingClassPtr klass);
uint32_t ScriptClassNameHash(const std::string& classNameText);

// For modules that add script callbacks at start-up, before any cache is built.
void RegisterBuiltinScriptMethod(int slot, ScriptMethodChecker checker, const char* name);
using RPCNameCallback = void (*)(const char* methodName);
void SetRPCNameCallback(RPCNameCallback callback);

std::string GetScriptTypeErrorMessage(int32_t scriptType, const char* classDisplayName);

// Logs and fails unless the method takes exactly these parameter classes (or System.Object).
bool CheckScriptMethodParameters(ScriptingMethodHandle method, ScriptingClassPtr klass, const ScriptingClassPtr* expected,
                                 int count, Object* logContext);
