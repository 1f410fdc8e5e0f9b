/*
 * Implements composite formatting by forwarding to String.Format. FormatFloats is the C++ shortcut
 * that builds the managed argument array first; only Format is described to the runtime.
 */
#include "Managed/EngineAPI/Diagnostics/TextFormatUtility.h"

#include "Managed/EngineAPI/Math/MathClasses.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::TextFormatUtility, OrvexEngine::kEngineImageName, "OrvexEngine", "TextFormatUtility",
                    System::Object)
{
    // Abstract together with sealed is how a C# static class appears in metadata.
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.Method<&OrvexEngine::TextFormatUtility::Format>("Format");
}

namespace OrvexEngine
{
System::String* TextFormatUtility::Format(System::String* format, System::SZArray<System::Object*>* arguments)
{
    return System::String::Format(format, arguments);
}

System::String* TextFormatUtility::FormatFloats(const char* format, std::initializer_list<float> values)
{
    // The array has exactly one slot per value, so the value at position i fills placeholder {i}:
    // with 1 and 2, "{1}" takes the 2.
    auto* arguments = System::SZArray<System::Object*>::New(static_cast<int32_t>(values.size()));
    int32_t index = 0;
    for (float value : values)
        arguments->Data()[index++] = System::Boxed(value);
    return Format(System::String::FromUtf8(format), arguments);
}
}
