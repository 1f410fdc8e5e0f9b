#include "Runtime/SceneGraph/FrameManagerClasses.h"

#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/SceneGraph/TimeManager.h"

void RegisterFrameManagerClasses()
{
    RegisterNativeClass<TimeManager>(nullptr, nullptr, nullptr);
}
