#include "Runtime/ShadersMaterials/ShaderAssets/SharedMaterialData.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

SharedMaterialData* SharedMaterialData::Create() { return NewLabeled<SharedMaterialData>(kMemMaterial); }

SharedMaterialData* SharedMaterialData::CreateCopy(const SharedMaterialData& source)
{
    SharedMaterialData* copy = Create();
    copy->shader = source.shader;
    copy->properties.Assign(source.properties);
    copy->keywords = source.keywords;
    copy->shadowCasterHash = source.shadowCasterHash;
    copy->stateHash = source.stateHash;
    copy->flags = source.flags;
    return copy;
}
