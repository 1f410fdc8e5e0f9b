#include "Platform/Xelcor/ClassLibrary/System/StringFormatter.h"

#include <string>

#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace System
{
namespace
{
[[noreturn]] void RaiseBadFormat()
{
    xelcor::RaiseCorlibException("System", "FormatException", "Input string was not in a correct format.");
}

XelcorMethod* FindFormattingToString(const XelcorClass* klass)
{
    for (const XelcorClass* current = klass; current != nullptr; current = current->parent)
        for (XelcorMethod* method : current->methods)
            if (!method->IsStatic() && method->ParameterCount() == 1 && method->parameterTypes[0]->typeCode == kTypeString &&
                std::string(method->name) == "ToString")
                return method;
    return nullptr;
}
}

String* FormatValue(Object* value, String* format)
{
    if (value == nullptr)
        return String::s_Empty != nullptr ? String::s_Empty : String::Allocate(0);
    if (format != nullptr && format->m_length > 0)
        if (XelcorMethod* method = FindFormattingToString(value->klass))
            return reinterpret_cast<String* (*)(void*, String*)>(method->function)(value, format);
    String* text = value->ToStringVirtual();
    return text != nullptr ? text : String::Allocate(0);
}

String* FormatComposite(String* format, Object** arguments, int32_t count)
{
    std::u16string_view pattern = xelcor::NullCheck(format)->View();
    std::u16string result;
    size_t i = 0;
    while (i < pattern.size())
    {
        char16_t unit = pattern[i];
        if (unit == u'}')
        {
            if (i + 1 < pattern.size() && pattern[i + 1] == u'}')
            {
                result += u'}';
                i += 2;
                continue;
            }
            RaiseBadFormat();
        }
        if (unit != u'{')
        {
            result += unit;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == u'{')
        {
            result += u'{';
            i += 2;
            continue;
        }
        ++i;
        int64_t index = 0;
        size_t digits = 0;
        while (i < pattern.size() && pattern[i] >= u'0' && pattern[i] <= u'9' && index < 1000000)
        {
            index = index * 10 + (pattern[i++] - u'0');
            ++digits;
        }
        if (digits == 0)
            RaiseBadFormat();
        if (index >= count)
            RaiseBadFormat();
        int64_t alignment = 0;
        if (i < pattern.size() && pattern[i] == u',')
        {
            ++i;
            bool leftAlign = i < pattern.size() && pattern[i] == u'-';
            if (leftAlign)
                ++i;
            size_t alignmentDigits = 0;
            while (i < pattern.size() && pattern[i] >= u'0' && pattern[i] <= u'9' && alignment < 1000000)
            {
                alignment = alignment * 10 + (pattern[i++] - u'0');
                ++alignmentDigits;
            }
            if (alignmentDigits == 0)
                RaiseBadFormat();
            if (leftAlign)
                alignment = -alignment;
        }
        std::u16string specification;
        if (i < pattern.size() && pattern[i] == u':')
        {
            ++i;
            while (i < pattern.size() && pattern[i] != u'}')
                specification += pattern[i++];
        }
        if (i >= pattern.size() || pattern[i] != u'}')
            RaiseBadFormat();
        ++i;
        String* text = FormatValue(arguments[index], specification.empty() ? nullptr : String::New(specification));
        std::u16string_view formatted = text->View();
        size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        size_t padding = width > formatted.size() ? width - formatted.size() : 0;
        if (alignment > 0)
            result.append(padding, u' ');
        result += formatted;
        if (alignment < 0)
            result.append(padding, u' ');
    }
    return String::New(result);
}
}
