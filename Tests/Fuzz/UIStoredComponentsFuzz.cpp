// Links: UIEventsControls UIGraphicsLayout UIBase Mono SceneGraph ObjectModel AssetLoading CoreServices EngineAPI Xelcor
// The stored fields of the UI's script components (the event system, the standalone and touch
// input modules, the event trigger), read through their stored tree with the engine's checked
// script-field read into a component on an inactive game object; the object is then activated
// (awake, enable) and one frame runs. The first byte chooses the class (bits 0-1) and the byte
// order of the tree (bit 2) and of the data (bit 3); the tree follows in the blob encoding,
// then the data.
#include <cstdint>

#include "Managed/UIBase/UIImage.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIEventsControls/Execution/EventTrigger.h"
#include "Managed/UIEventsControls/InputModules/StandaloneInputModule.h"
#include "Managed/UIEventsControls/InputModules/TouchInputModule.h"
#include "Managed/UIEventsControls/UIAssembly.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/Mono/Tests/StandaloneScriptingStart.h"
#include "Runtime/ObjectModel/BehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/FieldConversions.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/ReadTypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
constexpr int kStoredTreeVersion = 15;

XelcorClass* StoredUIClass(uint8_t index)
{
    using namespace OrvexEngine::EventSystems;
    XelcorClass* const classes[] = {EventSystem::Class(), StandaloneInputModule::Class(), TouchInputModule::Class(),
                                    EventTrigger::Class()};
    return classes[index % 4];
}

void RegisterFuzzFrameManagers() { RegisterFrameManagerClasses(); }

void StartFrameManagers()
{
    auto* time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    time->Reset();
    SetManagerInContext(kTimeManager, time);
    auto* calls = static_cast<DelayedCallManager*>(Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kDelayedCallManager, calls);
    auto* input = static_cast<InputManager*>(Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    input->Reset();
    SetManagerInContext(kInputManager, input);
}

void ReadStoredFields(XelcorObject* instance, XelcorClass* klass, const TypeTree& tree, const dynamic_array<uint8_t>& bytes,
                      bool swapData)
{
    MemoryCacheReader source(bytes);
    CheckedReadTransfer transfer(tree.Root(), swapData ? kTransferOptionSwapEndianess : 0);
    transfer.Init(source, 0, bytes.size());
    if (transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, true) == CheckedReadTransfer::kNotStored)
        return;
    TransferScriptData(transfer, reinterpret_cast<ScriptingObjectPtr>(instance), klass, nullptr);
    transfer.EndTransfer();
}

// The event system first, as a scene holds it, so that the modules find it when enabled.
void RunOneFrameWith(XelcorClass* klass, const TypeTree& tree, const dynamic_array<uint8_t>& bytes, bool swapData)
{
    GameObject* host = CreateGameObjectWithTransform("Stored UI");
    host->SetActive(false);
    XelcorClass* eventSystem = OrvexEngine::EventSystems::EventSystem::Class();
    if (klass != eventSystem)
        AddComponentByManagedType(*host, ScriptingClassGetReflectionType(eventSystem));
    ScriptingObjectPtr instance = AddComponentByManagedType(*host, ScriptingClassGetReflectionType(klass));
    if (instance != nullptr)
        ReadStoredFields(reinterpret_cast<XelcorObject*>(instance), klass, tree, bytes, swapData);
    host->SetActive(true);
    GetTimeManager().Update();
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
    GetBehaviourManager().Update();
    GetLateBehaviourManager().Update();
    GetInputManager().NextFrame();
    DestroyObjectImmediate(host, true);
    OrvexEngine::UI::ResetUIStatics();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartQuietRuntimeForFuzzing();
    StartStandaloneScripting("UIStoredComponentsFuzz", OrvexEngine::UI::kUIImageName, {}, &RegisterFuzzFrameManagers,
                             &RegisterUIAssembly);
    RegisterAllFieldConversions();
    StartFrameManagers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t flags = data[0];
    const uint8_t* cursor = data + 1;
    const uint8_t* end = data + size;
    TypeTree tree(kMemTypeTree);
    if (!ReadTypeTree(tree, cursor, end, kStoredTreeVersion, (flags & 4) != 0))
        return 0;
    dynamic_array<uint8_t> bytes;
    bytes.resize(static_cast<size_t>(end - cursor));
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = cursor[i];
    RunOneFrameWith(StoredUIClass(flags & 3), tree, bytes, (flags & 8) != 0);
    return 0;
}
