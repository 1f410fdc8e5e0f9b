#include "Runtime/ObjectModel/ObjectModelClasses.h"

#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Object.h"

void RegisterObjectModelClasses()
{
    SetNativeClassBinding(Object::kClassID, NativeClassBinding{nullptr, int(sizeof(Object)), nullptr, nullptr, nullptr});
}
