#include "Runtime/MeshesRenderers/Tests/RendererTestSupport.h"

#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(TestRenderer)
ORVEX_IMPLEMENT_OBJECT_CLASS(VisibilityListener)

namespace
{
void HearVisibility(Object* receiver, int messageIndex, MessageData&)
{
    static_cast<VisibilityListener*>(receiver)->heard.push_back(GetMessageHandler().GetMessageName(messageIndex));
}

void RecordEvent(void* userData, Object*, int eventType)
{
    static_cast<RendererTestObject*>(userData)->events.push_back(eventType);
}
}  // namespace

void VisibilityListener::RegisterHandlers()
{
    RegisterMessageCallback(kClassID, kOnBecameVisible, &HearVisibility, 0);
    RegisterMessageCallback(kClassID, kOnBecameInvisible, &HearVisibility, 0);
}

void RegisterRendererTestClasses()
{
    RegisterTransformClasses();
    RegisterFrameManagerClasses();
    RegisterShaderAssetClasses();
    RegisterNativeClass<TestRenderer>(nullptr, nullptr, nullptr);
    RegisterNativeClass<VisibilityListener>(&VisibilityListener::RegisterHandlers, nullptr, nullptr);
}

void CleanupRendererTestObjects()
{
    if (Transform* identity = Renderer::GetIdentityTransform())
        DestroyObjectImmediate(identity->GetGameObject(), true);
}

RendererTestObject* NewRendererObject(bool active)
{
    auto* object = new RendererTestObject;
    object->gameObject = CreateGameObjectWithHideFlags("Drawable", active, 0, {"Transform"});
    object->listener = static_cast<VisibilityListener*>(
        ProduceComponent(*object->gameObject, VisibilityListener::kClassID, nullptr));
    object->renderer = static_cast<TestRenderer*>(ProduceComponent(*object->gameObject, TestRenderer::kClassID, nullptr));
    object->rendererID = object->renderer->GetInstanceID();
    Object::AddEventCallback(object->renderer, &RecordEvent, object);
    return object;
}

void DestroyRendererObject(RendererTestObject* object)
{
    if (Object* renderer = Object::IDToPointer(object->rendererID))
        Object::RemoveEventCallback(renderer, &RecordEvent, object);
    DestroyObjectImmediate(object->gameObject, true);
    delete object;
}
