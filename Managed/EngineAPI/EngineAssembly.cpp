#include "Managed/EngineAPI/EngineAssembly.h"

#include "Managed/EngineAPI/AsyncOperation.h"
#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/EngineServiceClasses.h"
#include "Managed/EngineAPI/ISerializationCallbackReceiver.h"
#include "Managed/EngineAPI/Math/MathClasses.h"
#include "Managed/EngineAPI/Object.h"
#include "Managed/EngineAPI/OrvexException.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/EngineAPI/StackTraceUtility.h"
#include "Managed/EngineAPI/UnhandledExceptionHandler.h"
#include "Managed/EngineAPI/YieldInstruction.h"
#include "Platform/Xelcor/Runtime.h"

void RegisterOrvexEngineAssembly()
{
    using namespace OrvexEngine;
    xelcor::RegisterAssembly(kEngineImageName,
                             {
                                 &Object::Class,
                                 &Component::Class,
                                 &Behaviour::Class,
                                 &MonoBehaviour::Class,
                                 &ScriptableObject::Class,
                                 &StateMachineBehaviour::Class,
                                 &YieldInstruction::Class,
                                 &WaitForSeconds::Class,
                                 &WaitForFixedUpdate::Class,
                                 &WaitForEndOfFrame::Class,
                                 &Coroutine::Class,
                                 &AsyncOperation::Class,
                                 &ResourceRequest::Class,
                                 &AssetBundleRequest::Class,
                                 &AssetBundleCreateRequest::Class,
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
                                 &ISerializationCallbackReceiver::Class,
                             });
    RegisterEngineMathClasses();
    RegisterEngineServiceClasses();
}
