#include "Game/Kit/KitAssembly.h"

#include "Platform/Xelcor/Runtime.h"

void RegisterKitAssembly()
{
    xelcor::RegisterAssembly(Quillomar::kKitAssemblyName, {});
}
