/*
 * Turns the text of a listener into its parts and checks that a script class has a method to take
 * the call. ParseContentListener cuts off the argument, lets ParseArgument choose its mode and
 * value, and splits the rest into object, class and method. FindContentListenerMethod then
 * compares that method and mode with the class metadata, so it needs a listener that parsed
 * successfully.
 */
#include "Tools/DataBuilder/Content/ContentListeners.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "Platform/Xelcor/Metadata.h"

namespace
{
// The spelling decides the mode: true or false, then quoted text, then a number. On false the
// listener may be partly filled.
bool ParseArgument(const std::string& text, ContentListener& listener)
{
    if (text == "true" || text == "false")
    {
        listener.mode = kContentListenerBool;
        listener.boolArgument = text == "true";
        return true;
    }
    // The size test keeps a single quote from counting as both the opening and the closing one;
    // two quotes alone pass an empty string.
    if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'')
    {
        listener.mode = kContentListenerString;
        listener.stringArgument = text.substr(1, text.size() - 2);
        return listener.stringArgument.find('\'') == std::string::npos;
    }
    if (text.empty())
        return false;
    // The conversions set errno on a range error but do not clear it, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    // "5" is an int, while "5.0" and "5e0" are floats.
    const bool looksFloat = text.find_first_of(".eE") != std::string::npos;
    if (!looksFloat)
    {
        const long long value = std::strtoll(text.c_str(), &end, 10);
        // The end test refuses trailing characters, as in "12abc"; 3000000000 fits a long long but
        // not the int32_t stored.
        if (end != text.c_str() + text.size() || errno == ERANGE || value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max())
            return false;
        listener.mode = kContentListenerInt;
        listener.intArgument = int32_t(value);
        return true;
    }
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value))
        return false;
    listener.mode = kContentListenerFloat;
    listener.floatArgument = value;
    return true;
}

// 0 stands for no argument, and FindContentListenerMethod relies on it.
int32_t ParameterTypeCode(int32_t mode)
{
    switch (mode)
    {
        case kContentListenerInt: return kTypeInt32;
        case kContentListenerFloat: return kTypeSingle;
        case kContentListenerString: return kTypeString;
        case kContentListenerBool: return kTypeBoolean;
        default: return 0;
    }
}

const char* ParameterName(int32_t mode)
{
    switch (mode)
    {
        case kContentListenerInt: return "int";
        case kContentListenerFloat: return "float";
        case kContentListenerString: return "string";
        case kContentListenerBool: return "bool";
        default: return "";
    }
}
}  // namespace

bool ParseContentListener(const std::string& text, ContentListener& listener, std::string& cause)
{
    listener = ContentListener{};
    std::string call = text;
    const size_t open = call.find('(');
    // The first '(' starts the argument, so no name before it can hold one. In "A.B.C(5)" it is at
    // 5 of 8 characters, which leaves 8 - 5 - 2 = 1 character, "5".
    if (open != std::string::npos)
    {
        if (call.back() != ')' || !ParseArgument(call.substr(open + 1, call.size() - open - 2), listener))
        {
            cause = "'" + text + "' passes no int, float, 'text' or true|false argument";
            return false;
        }
        call = call.substr(0, open);
    }
    const size_t methodDot = call.rfind('.');
    // With the dot at 0, methodDot - 1 would wrap round and search the whole text.
    const size_t classDot = methodDot == std::string::npos || methodDot == 0 ? std::string::npos : call.rfind('.', methodDot - 1);
    if (classDot == std::string::npos || classDot == 0)
    {
        cause = "'" + text + "' is not <object>.<script class>.<method>";
        return false;
    }
    listener.objectPath = call.substr(0, classDot);
    listener.scriptClass = call.substr(classDot + 1, methodDot - classDot - 1);
    listener.method = call.substr(methodDot + 1);
    if (listener.scriptClass.empty() || listener.method.empty())
    {
        cause = "'" + text + "' is not <object>.<script class>.<method>";
        return false;
    }
    return true;
}

bool FindContentListenerMethod(ScriptingClassPtr klass, const ContentListener& listener, std::string& cause)
{
    const int32_t parameter = ParameterTypeCode(listener.mode);
    // Bases are searched after the class itself, and overloads that do not fit are passed over.
    // Types must match exactly: an int argument does not find a float parameter.
    for (const XelcorClass* current = klass; current != nullptr; current = current->parent)
    {
        for (const XelcorMethod* method : current->methods)
        {
            if (method->IsStatic() || listener.method != method->name)
                continue;
            if (parameter == 0 && method->ParameterCount() == 0)
                return true;
            if (parameter != 0 && method->ParameterCount() == 1 && !method->parameterTypes[0]->byRef &&
                method->parameterTypes[0]->typeCode == parameter)
                return true;
        }
    }
    cause = std::string("class '") + (klass != nullptr ? klass->name : "?") + "' has no method '" + listener.method + "(" +
            ParameterName(listener.mode) + ")'";
    return false;
}
