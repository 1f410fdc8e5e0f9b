#include "Managed/EngineAPI/Tests/JsonTestSupport.h"

#include "Managed/EngineAPI/Json/JsonArray.h"
#include "Managed/EngineAPI/Json/JsonObject.h"
#include "Platform/Xelcor/ClassLibrary/System/NumberFormatting.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

using OrvexEngine::Json::JsonArray;
using OrvexEngine::Json::JsonObject;

System::String* ManagedText(const std::u16string& text)
{
    return System::String::New(text);
}

std::string Utf8Of(System::String* text)
{
    return text == nullptr ? "(null)" : text->ToUtf8();
}

std::string DescribeJsonValue(System::Object* value)
{
    if (value == nullptr)
        return "null";
    if (value->klass == System::String::Class())
        return "\"" + static_cast<System::String*>(value)->ToUtf8() + "\"";
    if (value->klass == xelcor::ClassOf<int64_t>())
        return "i" + std::to_string(xelcor::Unbox<int64_t>(value));
    if (value->klass == xelcor::ClassOf<double>())
    {
        std::string text;
        System::NumberFormatting::FormatFloatingPoint(xelcor::Unbox<double>(value), false, "R", text);
        return "d" + text;
    }
    if (value->klass == xelcor::ClassOf<bool>())
        return xelcor::Unbox<bool>(value) ? "true" : "false";
    if (auto* array = xelcor::IsInstance<JsonArray>(value))
    {
        std::string text = "[";
        for (int32_t i = 0; i < array->get_Count(); ++i)
            text += (i > 0 ? "," : "") + DescribeJsonValue(array->get_Item(i));
        return text + "]";
    }
    if (auto* object = xelcor::IsInstance<JsonObject>(value))
    {
        std::string text = "{";
        bool first = true;
        object->m_Members->ForEachEntry([&](auto& entry) {
            text += (first ? "" : ",") + entry.key->ToUtf8() + ":" + DescribeJsonValue(entry.value);
            first = false;
        });
        return text + "}";
    }
    return "(unexpected class)";
}
