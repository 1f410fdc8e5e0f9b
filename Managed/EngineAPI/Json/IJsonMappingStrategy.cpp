#include "Managed/EngineAPI/Json/IJsonMappingStrategy.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Json::IJsonMappingStrategy, OrvexEngine::kEngineImageName, "OrvexEngine.Json",
                    "IJsonMappingStrategy", void)
{
    c.Interface().Flags(kTypeAttributePublic);
    c.Abstract<&OrvexEngine::Json::IJsonMappingStrategy::TrySerializeNonPrimitive>("TrySerializeNonPrimitive");
}

namespace OrvexEngine::Json
{
bool IJsonMappingStrategy::TrySerializeNonPrimitive(System::Object*, System::Object**)
{
    xelcor::RaiseCorlibException("System", "EntryPointNotFoundException", "IJsonMappingStrategy.TrySerializeNonPrimitive");
}
}
