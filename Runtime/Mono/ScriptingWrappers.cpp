/*
 * Finds methods, fields and list classes through the runtime's reflection calls and converts
 * managed strings to UTF-8. The method finders share one filter and one scan of a class's own
 * methods, and differ in how far they climb the base classes. A miss is a null pointer or an empty
 * handle and is not logged here.
 */
#include "Runtime/Mono/ScriptingWrappers.h"

#include <cstdlib>
#include <cstring>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Strings/UTFConversion.h"
#include "Runtime/CoreServices/Threads/Mutex.h"

namespace
{
// A parameter count of -1 accepts any count. Setting both kScriptingSkipStatic and
// kScriptingSkipInstance rejects every method.
bool MethodPassesFilter(XelcorMethod* method, const char* name, int parameterCount, int flags)
{
    if (strcmp(xelcor_api_method_get_name(method), name) != 0)
        return false;
    const int count = xelcor_api_method_get_param_count(method);
    if (parameterCount != -1 && count != parameterCount)
        return false;
    // A generic method definition cannot be called until its type arguments are filled in, so only
    // inflated ones pass.
    if (xelcor_api_method_is_generic(method) && !xelcor_api_method_is_inflated(method))
        return false;
    const bool isInstance = xelcor_api_method_is_instance(method);
    if ((flags & kScriptingSkipStatic) && !isInstance)
        return false;
    if ((flags & kScriptingSkipInstance) && isInstance)
        return false;
    if ((flags & kScriptingSkipMethodsWithParameters) && count > 0)
        return false;
    return true;
}

// The iterator must start as null; the runtime keeps its position in it between calls. The first
// method to pass wins, so among overloads the runtime's order decides.
XelcorMethod* FindOwnMethod(ScriptingClassPtr klass, const char* name, int parameterCount, int flags)
{
    void* iterator = nullptr;
    while (XelcorMethod* method = xelcor_api_class_get_methods(klass, &iterator))
        if (MethodPassesFilter(method, name, parameterCount, flags))
            return method;
    return nullptr;
}
}

// Searches from the class upwards, so an override is found before the base method it replaces. A
// null class gives an empty handle.
ScriptingMethodHandle ScriptingClassFindMethodWithFlags(ScriptingClassPtr klass, const char* name, int parameterCount, int flags)
{
    for (ScriptingClassPtr current = klass; current != nullptr; current = xelcor_api_class_get_parent(current))
    {
        if (XelcorMethod* method = FindOwnMethod(current, name, parameterCount, flags))
            return ScriptingMethodHandle(method);
        // Tested after the first search, so the class itself is looked at even with this flag.
        if (flags & kScriptingThisClassOnly)
            break;
    }
    return ScriptingMethodHandle();
}

ScriptingMethodHandle ScriptingClassFindMethodInHierarchy(ScriptingClassPtr klass, const char* name, int flags)
{
    if (klass == nullptr)
        return ScriptingMethodHandle();
    ScriptingMethodHandle found = ScriptingClassFindMethodWithFlags(klass, name, -1, flags);
    if (found.IsEmpty() && !(flags & kScriptingThisClassOnly))
    {
        if (ScriptingClassPtr parent = xelcor_api_class_get_parent(klass))
            found = ScriptingClassFindMethodWithFlags(parent, name, -1, flags);
    }
    return found;
}

// The stop class is not searched. Each step looks at one class only, because a search that climbed
// by itself would run past the stop class. With a null stop class the walk goes up to the root.
ScriptingMethodHandle ScriptingClassFindMethodUpTo(const char* name, ScriptingClassPtr klass, ScriptingClassPtr stopClass)
{
    for (ScriptingClassPtr current = klass; current != nullptr && current != stopClass;
         current = xelcor_api_class_get_parent(current))
    {
        ScriptingMethodHandle found = ScriptingClassFindMethodWithFlags(current, name, -1, kScriptingThisClassOnly);
        if (!found.IsEmpty())
            return found;
    }
    return ScriptingMethodHandle();
}

// A generic class deriving from a plain one gives the plain one, and a plain class gives itself.
// The result can also be the stop class, or null when the bases run out.
ScriptingClassPtr ScriptingClassSkipGenericDefinitions(ScriptingClassPtr klass, ScriptingClassPtr stopClass)
{
    ScriptingClassPtr current = klass;
    while (current != nullptr && current != stopClass && xelcor_api_class_is_generic(current))
        current = xelcor_api_class_get_parent(current);
    return current;
}

// The image is compared as well as the name, so a class called List`1 in a game assembly does not
// count.
bool ScriptingClassIsGenericList(ScriptingClassPtr klass)
{
    return klass != nullptr && strcmp(xelcor_api_class_get_name(klass), "List`1") == 0 &&
           xelcor_api_class_get_image(klass) == xelcor_api_get_corlib();
}

ScriptingFieldPtr ScriptingClassGetListItemsField(ScriptingClassPtr klass)
{
    if (!ScriptingClassIsGenericList(klass))
        return nullptr;
    void* iterator = nullptr;
    // Moves the iterator past the first field, so the return below yields the second. This relies
    // on the order of the fields in the core library's list class.
    xelcor_api_class_get_fields(klass, &iterator);
    return xelcor_api_class_get_fields(klass, &iterator);
}

std::string FormatUnsupportedEnumMessage(ScriptingFieldPtr field, ScriptingClassPtr enumClass)
{
    char* typeName = xelcor_api_type_get_name(xelcor_api_class_get_type(enumClass));
    std::string message = FormatString("Unsupported enum type '%s' used for field '%s' in class '%s'",
                                       typeName != nullptr ? typeName : "", xelcor_api_field_get_name(field),
                                       xelcor_api_class_get_name(xelcor_api_field_get_parent(field)));
    // The name was allocated by the runtime, so it goes back through the runtime's own free, and
    // only after the message has copied it.
    xelcor_api_free(typeName);
    return message;
}

std::string ScriptingStringToUTF8(ScriptingStringPtr string)
{
    if (string == nullptr)
        return std::string();
    const int32_t length = xelcor_api_string_length(string);
    if (length <= 0)
        return std::string();
    // Four bytes per UTF-16 unit is more than enough: a single unit takes at most 3 bytes in
    // UTF-8, and a surrogate pair takes 4 for its two units. A string of 5 units reserves 20
    // bytes.
    const size_t capacity = static_cast<size_t>(length) * 4;
    char* buffer = static_cast<char*>(ORVEX_MALLOC(kMemTempAlloc, capacity));
    // A failed allocation gives an empty string, which the caller cannot tell from an empty input.
    if (buffer == nullptr)
        return std::string();
    size_t bytes = 0;
    const UTF16Char* units = reinterpret_cast<const UTF16Char*>(xelcor_api_string_chars(string));
    ConvertUTF16toUTF8(units, static_cast<size_t>(length), buffer, bytes);
    // Built from the byte count, so the buffer needs no terminator and zero characters inside the
    // string survive.
    std::string result(buffer, bytes);
    ORVEX_FREE(kMemTempAlloc, buffer);
    return result;
}

// Appends without clearing the vector and lists only the methods of the class itself; a caller
// that wants inherited ones must walk the bases.
void ScriptingClassGetMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodHandle>& methods)
{
    void* iterator = nullptr;
    while (XelcorMethod* method = xelcor_api_class_get_methods(klass, &iterator))
        methods.push_back(ScriptingMethodHandle(method));
}

// Appends the class's own fields in the same way, again without those of its bases.
void ScriptingClassGetFields(ScriptingClassPtr klass, std::vector<ScriptingFieldPtr>& fields)
{
    void* iterator = nullptr;
    while (XelcorField* field = xelcor_api_class_get_fields(klass, &iterator))
        fields.push_back(field);
}
