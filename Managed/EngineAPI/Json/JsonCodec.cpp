/*
 * Registers the codec class with the runtime and implements its static entry points. Serialize
 * runs a JsonTextWriter over the value with a mapping strategy, and TryParse runs a JsonTextReader
 * over the text's units; neither the writer nor the reader outlives the call. The two strategy
 * fields are static state shared by callers, filled on first use, with the current one falling
 * back to the default.
 */
#include "Managed/EngineAPI/Json/JsonCodec.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/Json/JsonTextReader.h"
#include "Managed/EngineAPI/Json/JsonTextWriter.h"
#include "Managed/EngineAPI/Json/ObjectJsonMappingStrategy.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Json::JsonCodec, OrvexEngine::kEngineImageName, "OrvexEngine.Json", "JsonCodec", System::Object)
{
    using OrvexEngine::Json::JsonCodec;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.StaticField<&JsonCodec::s_CurrentStrategy>("currentStrategy", kFieldPrivate);
    c.StaticField<&JsonCodec::s_DefaultStrategy>("defaultStrategy", kFieldPrivate);
    // The casts pick one overload of Serialize by its signature; the bare name would be ambiguous
    // as a template argument.
    c.Method<static_cast<System::String* (*)(System::Object*)>(&JsonCodec::Serialize)>("Serialize");
    c.Method<static_cast<System::String* (*)(System::Object*, OrvexEngine::Json::IJsonMappingStrategy*)>(&JsonCodec::Serialize)>("Serialize");
    c.Method<&JsonCodec::TryParse>("TryParse");
    c.Property<&JsonCodec::get_CurrentStrategy, &JsonCodec::set_CurrentStrategy>("CurrentStrategy");
    c.Property<&JsonCodec::get_DefaultStrategy>("DefaultStrategy");
}

namespace OrvexEngine::Json
{
IJsonMappingStrategy* JsonCodec::s_CurrentStrategy = nullptr;
IJsonMappingStrategy* JsonCodec::s_DefaultStrategy = nullptr;

IJsonMappingStrategy* JsonCodec::get_CurrentStrategy()
{
    // Setting the property to null therefore brings the default strategy back at the next read.
    if (s_CurrentStrategy == nullptr)
        s_CurrentStrategy = get_DefaultStrategy();
    return s_CurrentStrategy;
}

IJsonMappingStrategy* JsonCodec::get_DefaultStrategy()
{
    if (s_DefaultStrategy == nullptr)
        s_DefaultStrategy = reinterpret_cast<IJsonMappingStrategy*>(ObjectJsonMappingStrategy::New());
    return s_DefaultStrategy;
}

System::String* JsonCodec::Serialize(System::Object* value)
{
    return Serialize(value, get_CurrentStrategy());
}

System::String* JsonCodec::Serialize(System::Object* value, IJsonMappingStrategy* strategy)
{
    JsonTextWriter writer(strategy);
    // A failed write leaves partial text in the writer, such as an opened bracket, so it is
    // dropped and null returned.
    if (!writer.WriteValue(value))
        return nullptr;
    return System::String::New(writer.Text());
}

bool JsonCodec::TryParse(System::String* text, System::Object** value)
{
    *value = nullptr;
    // Empty text is not treated like null: it reaches the reader, which finds no token and returns
    // false.
    if (text == nullptr)
        return true;
    JsonTextReader reader(text->View());
    return reader.ReadValue(*value);
}
}
