#include "Managed/EngineAPI/Json/JsonClasses.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/Json/JsonArray.h"
#include "Managed/EngineAPI/Json/JsonCodec.h"
#include "Managed/EngineAPI/Json/JsonObject.h"
#include "Managed/EngineAPI/Json/ObjectJsonMappingStrategy.h"
#include "Managed/EngineAPI/Json/ReflectionHelpers.h"

void RegisterEngineJsonClasses()
{
    using namespace OrvexEngine::Json;
    xelcor::RegisterAssembly(OrvexEngine::kEngineImageName, {
                                                                &JsonObject::Class,
                                                                &JsonArray::Class,
                                                                &IJsonMappingStrategy::Class,
                                                                &JsonCodec::Class,
                                                                &ObjectJsonMappingStrategy::Class,
                                                                &ReflectionHelpers::Class,
                                                                &MemberAccessClosure::Class,
                                                                &ConstructorDelegate::Class,
                                                                &GetterDelegate::Class,
                                                                &SetterDelegate::Class,
                                                            });
}
