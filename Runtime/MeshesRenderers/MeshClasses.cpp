#include "Runtime/MeshesRenderers/MeshClasses.h"

#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"

void RegisterMeshClasses()
{
    RegisterNativeClass<Mesh>(nullptr, nullptr, nullptr);
}
