/*
 * Converts notification data between platform objects and managed objects, in both directions, by
 * recursing through dictionaries and lists. The containers on the way down are recorded in one
 * ConversionPath per outer call, which stops cycles and excessive depth. Managed collections are
 * built and read by finding their methods by name and running them through Invoke, which passes
 * managed exceptions on. Null items inside a container are left out, while a key that is not a
 * string or a managed type without a counterpart raises the shared error.
 */
#include "Classes/Orvex/NotificationConversions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/Host/PlatformString.h"
#include "Platform/Xelcor/ClassLibrary/System/DateTime.h"
#include "Runtime/Mono/ScriptingExceptions.h"

namespace
{
const char kInvalid[] = "Invalid key/value type.";

// Marked as not returning, so converters can end on it without a return value.
[[noreturn]] void RaiseInvalid()
{
    RaiseOrvexException("%s", kInvalid);
}

XelcorClass* Corlib(const char* namespaze, const char* name)
{
    return ScriptingClassFromName(ScriptingGetCorlibImage(), namespaze, name);
}

// The containers being converted, outermost first: deeper nesting or a container met again on
// its own path stops the conversion before the stack runs out.
class ConversionPath
{
public:
    // Checks before it adds, so a refused container is never on the path. The same list stored
    // twice side by side is accepted, because the first visit has left by then; a list that
    // contains itself is refused.
    void Enter(const void* container)
    {
        if (int(m_Open.size()) >= kNotificationConversionDepth ||
            std::find(m_Open.begin(), m_Open.end(), container) != m_Open.end())
            RaiseInvalid();
        m_Open.push_back(container);
    }
    void Leave() { m_Open.pop_back(); }

private:
    std::vector<const void*> m_Open;
};

class PathScope
{
public:
    // If Enter raises, the scope was never constructed and its destructor does not run, which
    // matches Enter having added nothing.
    PathScope(ConversionPath& path, const void* container) : m_Path(path) { m_Path.Enter(container); }
    ~PathScope() { m_Path.Leave(); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    // Held by reference, so the path must outlive the scope.
    ConversionPath& m_Path;
};

// A managed exception from the call goes on into the calling managed code.
ScriptingObjectPtr Invoke(XelcorMethod* method, void* self, void** arguments)
{
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr result = xelcor_api_runtime_invoke(method, self, arguments, &exception);
    if (exception != nullptr)
        xelcor_api_raise_exception(exception);
    return result;
}

// The fallback is for explicit interface implementations, whose method name is the full interface
// name plus the member. Answers null when neither name is found, which lets a caller probe.
XelcorMethod* FindMethod(XelcorClass* klass, const char* name, int parameterCount, const char* fallback = nullptr)
{
    ScriptingMethodHandle method = ScriptingClassFindMethod(klass, name, parameterCount);
    if (method.IsEmpty() && fallback != nullptr)
        method = ScriptingClassFindMethod(klass, fallback, parameterCount);
    return method.GetMethod();
}

// For methods the conversion cannot do without: a missing one raises instead of giving null.
XelcorMethod* Method(XelcorClass* klass, const char* name, int parameterCount, const char* fallback = nullptr)
{
    XelcorMethod* method = FindMethod(klass, name, parameterCount, fallback);
    if (method == nullptr)
        RaiseInvalid();
    return method;
}

// Allocating a managed object does not run its constructor, so it is called here before anyone
// uses the object.
ScriptingObjectPtr NewWithConstructor(XelcorClass* klass)
{
    ScriptingObjectPtr object = xelcor_api_object_new(klass);
    if (object == nullptr)
        RaiseInvalid();
    Invoke(Method(klass, ".ctor", 0), object, nullptr);
    return object;
}

// The runtime copies the value's bytes from this address, so T must have the size and layout of
// the named class, as int32_t has for Int32.
template <typename T>
ScriptingObjectPtr Boxed(const char* className, T value)
{
    return xelcor_api_value_box(Corlib("System", className), &value);
}

// The last argument makes interfaces count too, which the IDictionary and IList tests rely on. A
// parent class that was not found matches nothing.
bool IsA(XelcorClass* klass, XelcorClass* parent)
{
    return parent != nullptr && (klass == parent || xelcor_api_class_is_subclass_of(klass, parent, true));
}

ScriptingObjectPtr ToManaged(const HostObjectRef& value, ConversionPath& path);

ScriptingObjectPtr DictionaryToManaged(const HostObjectRef& dictionary, ConversionPath& path)
{
    PathScope scope(path, dictionary.get());
    XelcorClass* hashtableClass = Corlib("System.Collections", "Hashtable");
    ScriptingObjectPtr table = NewWithConstructor(hashtableClass);
    XelcorMethod* add = Method(hashtableClass, "Add", 2);
    for (const auto& [key, value] : dictionary->entries)
    {
        // One key that is null or not a string rejects the whole dictionary, not just its entry.
        if (key == nullptr || !key->Is(HostObject::Kind::kString))
            RaiseInvalid();
        ScriptingObjectPtr converted = ToManaged(value, path);
        ScriptingStringPtr managedKey = ScriptingStringNewWithLength(key->text.data(), uint32_t(key->text.size()));
        // A value that converts to null, such as a number with an unsupported type code, loses its
        // entry without an error.
        if (managedKey == nullptr || converted == nullptr)
            continue;
        void* arguments[] = {managedKey, converted};
        Invoke(add, table, arguments);
    }
    return table;
}

// Also hands back the list's Add method, so callers look it up once rather than for each element.
ScriptingObjectPtr NewArrayList(XelcorMethod*& add)
{
    XelcorClass* listClass = Corlib("System.Collections", "ArrayList");
    ScriptingObjectPtr list = NewWithConstructor(listClass);
    add = Method(listClass, "Add", 1);
    return list;
}

// The type code picks the managed type: integer 5 with code 'i' becomes an Int32 of 5, but with
// 'c' it becomes the Boolean true. An unknown or longer code gives null, which the containers
// skip.
ScriptingObjectPtr NumberToManaged(const HostObject& number)
{
    if (number.typeCode.size() != 1)
        return nullptr;
    switch (number.typeCode[0])
    {
    case 'c': return Boxed<bool>("Boolean", number.integer != 0);
    case 'd': return Boxed<double>("Double", number.real);
    case 'f': return Boxed<float>("Single", float(number.real));
    case 'i': return Boxed<int32_t>("Int32", int32_t(number.integer));
    case 'q': return Boxed<int64_t>("Int64", number.integer);
    default: return nullptr;
    }
}

ScriptingObjectPtr DateToManaged(double seconds)
{
    // Ticks are 100 nanoseconds, so 1.5 seconds becomes 15,000,000 ticks after the reference date;
    // smaller fractions are cut towards zero. The range tests below are negated comparisons so
    // that NaN, which fails every comparison, is refused as well.
    const double scaled = std::trunc(seconds * 10000000.0);
    // Outside the managed calendar there is no DateTime to make.
    if (!(scaled >= -double(kReferenceDateTicks)) || !(scaled <= double(System::DateTime::kMaxTicks - kReferenceDateTicks)))
        RaiseInvalid();
    // The cast to an integer comes only after the range check, since casting a double that does
    // not fit is undefined.
    System::DateTime date{int64_t(scaled) + kReferenceDateTicks, System::DateTimeKind::Unspecified};
    return xelcor_api_value_box(Corlib("System", "DateTime"), &date);
}

// Null in gives null out. The caller decides what that means: containers leave the item out, and
// the public function returns it.
ScriptingObjectPtr ToManaged(const HostObjectRef& value, ConversionPath& path)
{
    if (value == nullptr)
        return nullptr;
    switch (value->kind)
    {
    case HostObject::Kind::kDictionary:
        return DictionaryToManaged(value, path);
    case HostObject::Kind::kArray:
    {
        PathScope scope(path, value.get());
        XelcorMethod* add = nullptr;
        ScriptingObjectPtr list = NewArrayList(add);
        for (const HostObjectRef& element : value->elements)
        {
            // Skipped elements leave no gap, so later ones move down: 1, null, 2 becomes a list of
            // two.
            if (ScriptingObjectPtr converted = ToManaged(element, path))
            {
                void* arguments[] = {converted};
                Invoke(add, list, arguments);
            }
        }
        return list;
    }
    case HostObject::Kind::kString:
        return ScriptingStringNewWithLength(value->text.data(), uint32_t(value->text.size()));
    // Bytes become a list of boxed Byte values. ListToPlatform recognises such a list by its first
    // element and turns it back into data; an empty one has no first element and comes back as an
    // empty array.
    case HostObject::Kind::kData:
    {
        XelcorMethod* add = nullptr;
        ScriptingObjectPtr list = NewArrayList(add);
        for (uint8_t byte : value->bytes)
        {
            void* arguments[] = {Boxed<uint8_t>("Byte", byte)};
            Invoke(add, list, arguments);
        }
        return list;
    }
    case HostObject::Kind::kDate:
        return DateToManaged(value->seconds);
    case HostObject::Kind::kNumber:
        return NumberToManaged(*value);
    // Unlike an unknown number code, an unknown kind of object raises.
    default:
        RaiseInvalid();
    }
}

// ---- managed to platform ----------------------------------------------------------------

HostObjectRef ToPlatform(ScriptingObjectPtr value, ConversionPath& path);

// The enumerator's methods are called on its value when it is a value type.
void* EnumeratorSelf(ScriptingObjectPtr enumerator)
{
    // Instance methods of a value type expect a pointer to the data inside the box. Unboxing
    // points into the same box, so the position MoveNext stores is what the next read sees.
    // Dictionary entries, often structs too, are handled the same way.
    return xelcor_api_class_is_valuetype(xelcor_api_object_get_class(enumerator)) ? xelcor_api_object_unbox(enumerator)
                                                                                  : enumerator;
}

bool MoveNext(XelcorMethod* moveNext, void* self)
{
    ScriptingObjectPtr answer = Invoke(moveNext, self, nullptr);
    // No answer counts as the end of the enumeration.
    return answer != nullptr && *static_cast<bool*>(xelcor_api_object_unbox(answer));
}

HostObjectRef DictionaryToPlatform(ScriptingObjectPtr dictionary, ConversionPath& path)
{
    PathScope scope(path, dictionary);
    HostObjectRef result = HostObject::Dictionary();
    XelcorClass* klass = xelcor_api_object_get_class(dictionary);
    ScriptingObjectPtr enumerator = Invoke(Method(klass, "GetEnumerator", 0), dictionary, nullptr);
    if (enumerator == nullptr)
        RaiseInvalid();
    XelcorClass* enumeratorClass = xelcor_api_object_get_class(enumerator);
    void* self = EnumeratorSelf(enumerator);
    XelcorMethod* moveNext = Method(enumeratorClass, "MoveNext", 0);
    // These two may be null without an error. Unless both are found, each key and value is read
    // from the entry that get_Current returns.
    XelcorMethod* getKey = FindMethod(enumeratorClass, "get_Key", 0, "System.Collections.IDictionaryEnumerator.get_Key");
    XelcorMethod* getValue = FindMethod(enumeratorClass, "get_Value", 0, "System.Collections.IDictionaryEnumerator.get_Value");
    // An enumerator without entry accessors hands out entries (key-value pairs) instead.
    XelcorMethod* getCurrent = (getKey == nullptr || getValue == nullptr)
                                   ? Method(enumeratorClass, "get_Current", 0, "System.Collections.IEnumerator.get_Current")
                                   : nullptr;
    XelcorClass* stringClass = Corlib("System", "String");
    while (MoveNext(moveNext, self))
    {
        ScriptingObjectPtr key = nullptr;
        ScriptingObjectPtr value = nullptr;
        if (getCurrent == nullptr)
        {
            key = Invoke(getKey, self, nullptr);
            value = Invoke(getValue, self, nullptr);
        }
        else
        {
            ScriptingObjectPtr entry = Invoke(getCurrent, self, nullptr);
            if (entry == nullptr)
                RaiseInvalid();
            XelcorClass* entryClass = xelcor_api_object_get_class(entry);
            void* entrySelf = EnumeratorSelf(entry);
            key = Invoke(Method(entryClass, "get_Key", 0), entrySelf, nullptr);
            value = Invoke(Method(entryClass, "get_Value", 0), entrySelf, nullptr);
        }
        // This check is what makes the cast to a string pointer below valid.
        if (key == nullptr || !IsA(xelcor_api_object_get_class(key), stringClass))
            RaiseInvalid();
        HostObjectRef convertedKey = ManagedStringToNSString(reinterpret_cast<ScriptingStringPtr>(key));
        HostObjectRef convertedValue = ToPlatform(value, path);
        // A null value, or a key that could not be made into a platform string, drops the entry
        // and the loop goes on.
        if (convertedKey != nullptr && convertedValue != nullptr)
            result->Set(convertedKey, convertedValue);
    }
    return result;
}

HostObjectRef ListToPlatform(ScriptingObjectPtr list, ConversionPath& path)
{
    PathScope scope(path, list);
    XelcorClass* klass = xelcor_api_object_get_class(list);
    XelcorClass* byteClass = Corlib("System", "Byte");
    ScriptingObjectPtr countBox = Invoke(Method(klass, "get_Count", 0, "System.Collections.ICollection.get_Count"), list, nullptr);
    // The count decides whether there is a first element to look at and how much to reserve; the
    // loops themselves run until MoveNext says stop.
    const int32_t count = countBox != nullptr ? *static_cast<int32_t*>(xelcor_api_object_unbox(countBox)) : 0;
    bool bytes = false;
    if (count > 0)
    {
        int32_t index = 0;
        // A value-type argument is passed as the address of the value, while object arguments are
        // passed as the object pointers themselves.
        void* arguments[] = {&index};
        ScriptingObjectPtr first = Invoke(Method(klass, "get_Item", 1, "System.Collections.IList.get_Item"), list, arguments);
        // The first element alone chooses the form. Byte 1, Byte 2 becomes data of two bytes. A
        // list that starts with a Byte and then holds an Int32 raises in the loop below, and one
        // that starts with an Int32 raises at its first Byte, because ToPlatform has no case for a
        // lone Byte.
        bytes = first != nullptr && xelcor_api_object_get_class(first) == byteClass;
    }
    ScriptingObjectPtr enumerator =
        Invoke(Method(klass, "GetEnumerator", 0, "System.Collections.IEnumerable.GetEnumerator"), list, nullptr);
    if (enumerator == nullptr)
        RaiseInvalid();
    XelcorClass* enumeratorClass = xelcor_api_object_get_class(enumerator);
    void* self = EnumeratorSelf(enumerator);
    XelcorMethod* moveNext = Method(enumeratorClass, "MoveNext", 0);
    XelcorMethod* current = Method(enumeratorClass, "get_Current", 0, "System.Collections.IEnumerator.get_Current");
    if (bytes)
    {
        std::vector<uint8_t> data;
        // The count is above zero here, since only then can the first element have been a Byte.
        data.reserve(size_t(count));
        while (MoveNext(moveNext, self))
        {
            ScriptingObjectPtr element = Invoke(current, self, nullptr);
            if (element == nullptr || xelcor_api_object_get_class(element) != byteClass)
                RaiseInvalid();
            data.push_back(*static_cast<uint8_t*>(xelcor_api_object_unbox(element)));
        }
        return HostObject::Data(std::move(data));
    }
    HostObjectRef array = HostObject::Array();
    // Null elements are left out, so the array can be shorter than the list.
    while (MoveNext(moveNext, self))
        if (HostObjectRef converted = ToPlatform(Invoke(current, self, nullptr), path))
            array->elements.push_back(std::move(converted));
    return array;
}

// The generic list implements the generic list interface, which this class library leaves out.
bool IsGenericList(XelcorClass* klass)
{
    // The metadata name ends in the number of type parameters, so this matches the list whatever
    // its element type.
    return strcmp(xelcor_api_class_get_name(klass), "List`1") == 0 &&
           strcmp(xelcor_api_class_get_namespace(klass), "System.Collections.Generic") == 0;
}

HostObjectRef ToPlatform(ScriptingObjectPtr value, ConversionPath& path)
{
    if (value == nullptr)
        return nullptr;
    XelcorClass* klass = xelcor_api_object_get_class(value);
    // Interfaces are tested before exact classes, so other dictionary and list types are accepted
    // too, not only Hashtable and ArrayList.
    if (IsA(klass, Corlib("System.Collections", "IDictionary")))
        return DictionaryToPlatform(value, path);
    if (IsA(klass, Corlib("System.Collections", "IList")) || IsGenericList(klass))
        return ListToPlatform(value, path);
    if (IsA(klass, Corlib("System", "String")))
        return ManagedStringToNSString(reinterpret_cast<ScriptingStringPtr>(value));
    // Stays null for reference types. The cases below that read it each match one value type
    // exactly, so a reference type passes them all and raises at the end.
    void* unboxed = xelcor_api_class_is_valuetype(klass) ? xelcor_api_object_unbox(value) : nullptr;
    if (klass == Corlib("System", "DateTime"))
    {
        // The reverse of DateToManaged, taken in universal time: 15,000,000 ticks past the
        // reference date gives 1.5 seconds.
        const int64_t ticks = static_cast<System::DateTime*>(unboxed)->ToUniversalTime().get_Ticks();
        return HostObject::Date(double(ticks - kReferenceDateTicks) / 10000000.0);
    }
    // The classes must be equal, so an enum stored as an Int32 does not match and raises. The code
    // given with each number lets NumberToManaged restore the same managed type.
    if (klass == Corlib("System", "Int32"))
        return HostObject::Integer(*static_cast<int32_t*>(unboxed), "i");
    if (klass == Corlib("System", "Int64"))
        return HostObject::Integer(*static_cast<int64_t*>(unboxed), "q");
    if (klass == Corlib("System", "Single"))
        return HostObject::Real(*static_cast<float*>(unboxed), "f");
    if (klass == Corlib("System", "Double"))
        return HostObject::Real(*static_cast<double*>(unboxed), "d");
    if (klass == Corlib("System", "Boolean"))
        return HostObject::Boolean(*static_cast<bool*>(unboxed));
    RaiseInvalid();
}
}  // namespace

ScriptingObjectPtr NSDictionaryToManagedHashtable(const HostObjectRef& dictionary)
{
    // No dictionary enumerates as an empty one.
    if (dictionary == nullptr)
        return NewWithConstructor(Corlib("System.Collections", "Hashtable"));
    // The outermost object must be a dictionary; NSObjectToManaged takes the other kinds.
    if (!dictionary->Is(HostObject::Kind::kDictionary))
        RaiseInvalid();
    ConversionPath path;
    return DictionaryToManaged(dictionary, path);
}

ScriptingObjectPtr NSObjectToManaged(const HostObjectRef& value)
{
    ConversionPath path;
    return ToManaged(value, path);
}

HostObjectRef ManagedDictionaryToNSDictionary(ScriptingObjectPtr dictionary)
{
    // Null stays null in this direction, whereas the opposite one gives an empty Hashtable.
    if (dictionary == nullptr)
        return nullptr;
    ConversionPath path;
    // Goes straight to the dictionary step without a type test, so an object that has no
    // GetEnumerator raises the shared error there.
    return DictionaryToPlatform(dictionary, path);
}

HostObjectRef ManagedObjectToNSObject(ScriptingObjectPtr value)
{
    ConversionPath path;
    return ToPlatform(value, path);
}

HostObjectRef ManagedStringToNSString(ScriptingStringPtr string)
{
    if (string == nullptr)
        return nullptr;
    std::optional<std::string> text = HostStringWithUTF8(ScriptingStringToUTF8(string).c_str());
    // Null when the text could not be made into a platform string. Inside a container, such a key
    // or value is then left out.
    return text ? HostObject::String(std::move(*text)) : nullptr;
}

// Null, or an object that is not a string, gives the empty string, so callers cannot tell a
// missing text from an empty one.
std::string NSStringToStdString(const HostObjectRef& string)
{
    return string != nullptr && string->Is(HostObject::Kind::kString) ? string->text : std::string();
}
