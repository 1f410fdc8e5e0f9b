/*
 * Registers the engine assembly's classes with the managed runtime. Core objects, coroutines,
 * asset loading, input, scenes and script attributes are named in the list here; maths,
 * components, physics, text, IMGUI, devices, platform, services, JSON and events are left to one
 * registration function each. The service and event functions pass their own lists under the same
 * assembly name, so the classes of the assembly are spread over several calls. The release
 * function is the counterpart for shutdown and deals with statics only; it does not undo the
 * registration.
 */
#include "Managed/EngineAPI/EngineAssembly.h"

#include "Managed/EngineAPI/AnimationCurve.h"
#include "Managed/EngineAPI/Application.h"
#include "Managed/EngineAPI/AsyncOperation.h"
#include "Managed/EngineAPI/AttributeHelperEngine.h"
#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/ComponentClasses.h"
#include "Managed/EngineAPI/Components/PhysicsClasses.h"
#include "Managed/EngineAPI/Components/TextCanvasClasses.h"
#include "Managed/EngineAPI/DeviceClasses.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/EngineServiceClasses.h"
#include "Managed/EngineAPI/Events/EventClasses.h"
#include "Managed/EngineAPI/ISerializationCallbackReceiver.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Gradient.h"
#include "Managed/EngineAPI/IMGUI/IMGUIClasses.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/Json/JsonClasses.h"
#include "Managed/EngineAPI/Math/MathClasses.h"
#include "Managed/EngineAPI/Object.h"
#include "Managed/EngineAPI/OrvexException.h"
#include "Managed/EngineAPI/RectOffset.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Managed/EngineAPI/Screen.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/EngineAPI/SetupCoroutine.h"
#include "Managed/EngineAPI/IMGUI/Event.h"
#include "Managed/EngineAPI/StackTraceUtility.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/EngineAPI/UnhandledExceptionHandler.h"
#include "Managed/EngineAPI/YieldBase.h"
#include "Platform/Xelcor/Runtime.h"

// The using directive inside the body also serves the calls at the end:
// RegisterEngineServiceClasses lives in OrvexEngine, while RegisterEngineEventClasses is a global
// function, and both are found without a qualifier.
void RegisterOrvexEngineAssembly()
{
    using namespace OrvexEngine;
    // Each entry is the address of a Class function, not a class record, so writing the list calls
    // none of them. A nested type such as Application::LogMessageHandler has an entry of its own
    // beside the class that contains it. Enums cannot have a member function, so theirs is reached
    // through xelcor::TypeTraits. A new class needs both its header above and an entry, either
    // here or in the list of the group it belongs to.
    xelcor::RegisterAssembly(kEngineImageName,
                             {
                                 &Object::Class,
                                 &GameObject::Class,
                                 &Component::Class,
                                 &Transform::Class,
                                 &TransformEnumerator::Class,
                                 &Behaviour::Class,
                                 &MonoBehaviour::Class,
                                 &ScriptableObject::Class,
                                 &StateMachineBehaviour::Class,
                                 &YieldBase::Class,
                                 &WaitForSeconds::Class,
                                 &WaitForFixedUpdate::Class,
                                 &WaitForEndOfFrame::Class,
                                 &Coroutine::Class,
                                 &SetupCoroutine::Class,
                                 &AsyncOperation::Class,
                                 &ResourceRequest::Class,
                                 &AssetBundleRequest::Class,
                                 &AssetBundle::Class,
                                 &AssetBundleCreateRequest::Class,
                                 &Input::Class,
                                 &Touch::Class,
                                 &Application::Class,
                                 &Application::LogMessageHandler::Class,
                                 &Application::AdvertisingIdentifierCallback::Class,
                                 &SceneManagement::Scene::Class,
                                 &SceneManagement::SceneManager::Class,
                                 &Screen::Class,
                                 &StackTraceUtility::Class,
                                 &UnhandledExceptionHandler::Class,
                                 &OrvexException::Class,
                                 &SerializeField::Class,
                                 &SerializePrivateVariables::Class,
                                 &HideInInspector::Class,
                                 &RPC::Class,
                                 &SharedBetweenAnimatorsAttribute::Class,
                                 &ImageEffectOpaque::Class,
                                 &ImageEffectTransformsToLDR::Class,
                                 &AssemblyIsEditorAssembly::Class,
                                 &Serialization::FormerlySerializedAsAttribute::Class,
                                 &RequiredComponentAttribute::Class,
                                 &SingleInstanceComponentAttribute::Class,
                                 &RunInEditModeAttribute::Class,
                                 &ComponentMenuAttribute::Class,
                                 &RuntimeInitializeOnLoadAttribute::Class,
                                 &InspectorPropertyAttribute::Class,
                                 &ValueRangeAttribute::Class,
                                 &InspectorSpaceAttribute::Class,
                                 &TextAreaAttribute::Class,
                                 &InspectorTooltipAttribute::Class,
                                 &AttributeHelperEngine::Class,
                                 &ISerializationCallbackReceiver::Class,
                                 &Keyframe::Class,
                                 &AnimationCurve::Class,
                                 &Gradient::Class,
                                 &RectOffset::Class,
                                 &xelcor::TypeTraits<SendMessageOptions>::Class,
                                 &xelcor::TypeTraits<Space>::Class,
                                 &xelcor::TypeTraits<TouchPhase>::Class,
                                 &xelcor::TypeTraits<KeyCode>::Class,
                                 &xelcor::TypeTraits<IMECompositionMode>::Class,
                                 &xelcor::TypeTraits<RuntimePlatformCode>::Class,
                                 &xelcor::TypeTraits<InternetReachability>::Class,
                                 &xelcor::TypeTraits<InstallMode>::Class,
                                 &xelcor::TypeTraits<SceneManagement::LoadSceneMode>::Class,
                                 &xelcor::TypeTraits<ScreenOrientation>::Class,
                             });
    // From here on each group names its own classes, which keeps their headers out of this list. A
    // class should be entered in one place: the log types, for example, belong to the service
    // group and so do not appear above.
    RegisterEngineMathClasses();
    RegisterEngineComponentClasses();
    RegisterEnginePhysicsClasses();
    RegisterEngineTextCanvasClasses();
    RegisterEngineIMGUIClasses();
    RegisterEngineDeviceClasses();
    RegisterEnginePlatformClasses();
    // Adds the clock, the logger with its interfaces and handler, and the HideFlags enum.
    RegisterEngineServiceClasses();
    RegisterEngineJsonClasses();
    // Adds the listener and event classes. Of the generic event types it names just the forms
    // without type arguments.
    RegisterEngineEventClasses();
}

void ReleaseOrvexEngineAssemblyStatics()
{
    // IMGUI is the one group whose statics are released here. The name is qualified because this
    // function has no using directive. It has to run while the runtime is still up, so a new group
    // with native records in its statics should be released here too.
    OrvexEngine::ReleaseEngineIMGUIStatics();
}
