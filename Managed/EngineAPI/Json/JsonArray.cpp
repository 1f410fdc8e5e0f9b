#include "Managed/EngineAPI/Json/JsonArray.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/Json/JsonCodec.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Json::JsonArray, OrvexEngine::kEngineImageName, "OrvexEngine.Json", "JsonArray",
                    System::Collections::Generic::List<System::Object*>)
{
    using OrvexEngine::Json::JsonArray;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Constructor<static_cast<void (System::Collections::Generic::List<System::Object*>::*)()>(&JsonArray::_ctor)>();
    c.Virtual<&JsonArray::ToString>("ToString");
}

namespace OrvexEngine::Json
{
System::String* JsonArray::ToString()
{
    System::String* text = JsonCodec::Serialize(this);
    return text != nullptr ? text : System::String::FromUtf8("");
}
}
