#pragma once

// The native side of every script component: a behaviour bound to a managed script class. It
// names its script asset, shares the class's script cache, owns the managed instance (its
// managed wrapper) and the update-list nodes through which the behaviour managers reach it.
// Script objects (ScriptableObject instances) use the same class without a game object.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "Runtime/Mono/ObjectGUIState.h"
#include "Runtime/Mono/Serialization/PendingScriptReferences.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/BehaviourManager.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/RenderObjectListNode.h"

class MonoScript;
class AudioCustomFilter;
namespace FMOD
{
class DSP;
}
struct Coroutine;
struct MonoScriptCache;

class MonoBehaviour : public Behaviour
{
    ORVEX_DECLARE_OBJECT_CLASS(MonoBehaviour, Behaviour, 114)
public:
    MonoBehaviour(MemoryLabel label, ObjectCreationMode mode);
    ~MonoBehaviour() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static void InitializeClass();
    static void CleanupClass();

    void CleanupBeforeDestroy() override;
    void AfterLoad(int mode) override;
    void ResetWithDefaults() override;
    void WillDestroyComponent() override;
    // Called before an unused script object is unloaded; false when its script died meanwhile.
    bool WillUnloadScriptableObject();
    void Deactivate(int mode) override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    bool IsScriptComponent() const override { return true; }
    // The physics message bits of the script's methods: the physics asks its kit for contact
    // and trigger-stay reports only for objects that want them.
    uint32_t GetSupportedMessages() override;

    const char* GetName() const override;
    void SetName(const char* name) override;

    // Binding to a script.
    void SetScript(PPtr<MonoScript> script, ScriptingObjectPtr instance);
    void SetScriptClass(ScriptingClassPtr klass, ScriptingObjectPtr instance);
    void CopyScriptFrom(const MonoBehaviour& source);
    PPtr<MonoScript> GetScript() const { return m_Script; }
    ScriptingClassPtr GetClass() const;
    int32_t GetScriptType() const;
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }
    std::string GetScriptClassName() const;
    std::string GetScriptFullClassName() const;

    ScriptingObjectPtr GetInstance() const { return static_cast<ScriptingObjectPtr>(GetManagedWrapper()); }
    bool HasInstance() const { return GetManagedWrapper() != nullptr; }
    // False once the object died, even during the call that destroyed it.
    bool IsInstanceAlive() const;
    bool IsBlocked() const;
    bool IsAwakeCalled() const { return m_AwakeCalled; }
    bool GetUseGUILayout() const { return m_UseGUILayout; }
    void SetUseGUILayout(bool use) { m_UseGUILayout = use; }
    ScriptingMethodHandle GetMethod(int slot) const;
    ScriptingMethodHandle FindMethod(const char* name) const;

    // Calls into the script.
    bool CallMethod(ScriptingMethodHandle method);
    bool CallMethodByName(const char* name);
    ScriptingObjectPtr InvokeMethodWithArgument(ScriptingMethodHandle method, ScriptingObjectPtr argument,
                                                ScriptingExceptionPtr* exception);
    // The coroutine the call started, when the method is one and it still runs.
    Coroutine* CallMethodWithArgument(ScriptingMethodHandle method, ScriptingObjectPtr argument);
    // The result of a method declared as a coroutine starts one; anything else is ignored.
    Coroutine* StartCoroutineFromResult(ScriptingMethodHandle method, ScriptingObjectPtr result);

    static void DelayedStartCall(Object* object, void* userData);

    // The render manager's "OnRenderObject" call, once per camera render.
    void CallOnRenderObject();
    // The camera's image-effect call: the picture to read and the texture to write (null: the
    // back buffer), both render textures.
    static void RenderImageFilter(Component* behaviour, Object* source, Object* destination);
    bool IsInOnRenderObjectList() const { return m_RenderObjectNode.IsLinked(); }

    // One OnGUI pass for the GUI module's current event; false when the script has no OnGUI.
    bool DoGUI(int32_t layoutType, int32_t skinMode, int32_t displayIndex);
    // Bit n set: OnGUI runs for display n.
    int32_t GetGUITargetDisplays() const { return m_GUITargetDisplays; }
    ObjectGUIState* GetObjectGUIState() const { return m_GUIState.get(); }
    // The membership of the GUI module's behaviour list.
    BehaviourListNode& GetGUINode() { return m_GUINode; }
    static MonoBehaviour* FromGUINode(BehaviourListLinks& node)
    {
        return static_cast<MonoBehaviour*>(static_cast<BehaviourListNode&>(node).behaviour);
    }
    // The script filter's unit, through the audio module: made on demand for a script with
    // OnAudioFilterRead on an active game object; null without a module or such a script.
    FMOD::DSP* GetOrCreateDSPFromCustomFilter();
    FMOD::DSP* GetDSPFromAudioCustomFilter() const;
    AudioCustomFilter* GetAudioCustomFilter() const { return m_AudioCustomFilter; }

    // The head of the behaviour's running coroutines; empty when it points at itself.
    BehaviourListLinks& GetCoroutineList() { return m_Coroutines; }

private:
    void RebindScript(ScriptingClassPtr klass, ScriptingObjectPtr instance);
    void BindToScript(ScriptingClassPtr klass, ScriptingObjectPtr instance, MonoScript* script);
    void CreateInstance();
    void ReleaseBinding();
    void CheckMissingScript();
    void CallAwake();
    void RunStartIfNeeded();
    void FastCall(int slot);
    void CallUpdateMethod(int slot);
    void AddToUpdateLists();
    void RemoveFromUpdateLists();
    void AddToGUIList();
    void AddImageEffect();
    void RemoveImageEffect();
    bool IsGameObjectActive() const;
    // The filter's unit bypassed or not, with the behaviour's enabled state.
    void SetAudioFilterBypass(bool bypass);
    void DestroyAudioCustomFilter();

    // The script's own serialized fields join the stream here, once the instance exists.
    template <class TransferFunction>
    void TransferScriptFields(TransferFunction& transfer);

    PPtr<MonoScript> m_Script;
    std::string m_Name;
    // References its fields' read left for the after-load, when the load's objects are all read.
    PendingScriptReferences m_PendingReferences;
    MonoScriptCache* m_ScriptCache = nullptr;
    const ScriptingMethodHandle* m_Methods = nullptr;
    BehaviourListLinks m_Coroutines;
    BehaviourListNode m_UpdateNode;
    BehaviourListNode m_FixedUpdateNode;
    BehaviourListNode m_LateUpdateNode;
    BehaviourListNode m_GUINode;
    struct OwnedRenderObjectNode : RenderObjectListNode
    {
        MonoBehaviour* owner = nullptr;
    };
    OwnedRenderObjectNode m_RenderObjectNode;
    std::unique_ptr<ObjectGUIState> m_GUIState;
    int32_t m_GUITargetDisplays = 1;
    bool m_AwakeCalled = false;
    bool m_DidStart = false;
    bool m_UseGUILayout = true;
    bool m_IsDestroying = false;
    AudioCustomFilter* m_AudioCustomFilter = nullptr;
};

// Null unless the object's class derives from the script asset class.
MonoScript* CastToMonoScript(Object* object);
// Reset, reset with defaults, then, when asked, the after-load of a newly created object.
void ResetAndAwakeFromLoad(Object& object, bool awake);

// Registers the script component class and installs its hooks into the scripting bridge.
void RegisterMonoBehaviourClass();
