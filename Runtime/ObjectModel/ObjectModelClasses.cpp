#include "Runtime/ObjectModel/ObjectModelClasses.h"

#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/EditorExtension.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/IndependentReadClasses.h"
#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/TagManager.h"

void RegisterObjectModelClasses()
{
    SetNativeClassBinding(Object::kClassID, NativeClassBinding{nullptr, int(sizeof(Object)), nullptr, nullptr, nullptr});
    RegisterNativeClass<EditorExtension>(nullptr, nullptr, nullptr);
    RegisterNativeClass<GameObject>(&GameObject::InitializeClass, nullptr, &GameObject::CleanupClass);
    SetClassReadIndependently(GameObject::kClassID, true);
    RegisterNativeClass<Component>(nullptr, nullptr, nullptr);
    RegisterNativeClass<NamedObject>(nullptr, nullptr, nullptr);
    RegisterNativeClass<Behaviour>(&Behaviour::InitializeClass, nullptr, &Behaviour::CleanupClass);
    RegisterTagManagerClass();
}
