/*
 * Turns a value the JSON writer cannot write into one it can. TrySerializeNonPrimitive tries the
 * known types first and then falls back to a JsonObject of the value's members. That fallback
 * looks up a getter table by runtime class, and the cache calls MakeGetters to build a table it
 * lacks. MakeConstructor and MakeSetters fill two further caches the same way, for creating
 * objects and assigning members. The steps call one another through virtual dispatch, so a derived
 * strategy can replace one and keep the rest. The static type lists must exist before
 * MakeConstructor runs.
 */
#include "Managed/EngineAPI/Json/ObjectJsonMappingStrategy.h"

#include <cstdio>

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/Json/JsonObject.h"
#include "Managed/EngineAPI/Json/ReflectionHelpers.h"
#include "Platform/Xelcor/ClassLibrary/System/DateTime.h"
#include "Platform/Xelcor/ClassLibrary/System/DateTimeOffset.h"
#include "Platform/Xelcor/ClassLibrary/System/Guid.h"
#include "Platform/Xelcor/ClassLibrary/System/Uri.h"
#include "Platform/Xelcor/ClassLibrary/System/Reflection/MemberInfo.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/TypeInitialization.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Json::ObjectJsonMappingStrategy, OrvexEngine::kEngineImageName, "OrvexEngine.Json",
                    "ObjectJsonMappingStrategy", System::Object)
{
    using OrvexEngine::Json::ObjectJsonMappingStrategy;
    c.Flags(kTypeAttributePublic);
    c.Implements<OrvexEngine::Json::IJsonMappingStrategy>();
    c.Field<&ObjectJsonMappingStrategy::m_ConstructorCache>("_constructorCache", kFieldPrivate | kFieldInitOnly);
    c.Field<&ObjectJsonMappingStrategy::m_GetterCache>("_getterCache", kFieldPrivate | kFieldInitOnly);
    c.Field<&ObjectJsonMappingStrategy::m_SetterCache>("_setterCache", kFieldPrivate | kFieldInitOnly);
    c.StaticField<&ObjectJsonMappingStrategy::s_DatePatterns>("DatePatterns", kFieldPrivate | kFieldInitOnly);
    c.StaticField<&ObjectJsonMappingStrategy::s_EmptyTypes>("EmptyTypes", kFieldPrivate | kFieldInitOnly);
    c.StaticField<&ObjectJsonMappingStrategy::s_ArrayLengthTypes>("ArrayLengthTypes", kFieldPrivate | kFieldInitOnly);
    // Fills the three static arrays above, which are null until it has run.
    c.StaticConstructor(&ObjectJsonMappingStrategy::InitializeStatics);
    c.Constructor<&ObjectJsonMappingStrategy::_ctor>();
    c.Virtual<&ObjectJsonMappingStrategy::TrySerializeNonPrimitive>("TrySerializeNonPrimitive");
    // Family visibility: these are steps for derived strategies to override, while outside callers
    // enter through TrySerializeNonPrimitive.
    c.Virtual<&ObjectJsonMappingStrategy::MapMemberName>("MapMemberName", kMethodFamily);
    c.Virtual<&ObjectJsonMappingStrategy::MakeConstructor>("MakeConstructor", kMethodFamily);
    c.Virtual<&ObjectJsonMappingStrategy::MakeGetters>("MakeGetters", kMethodFamily);
    c.Virtual<&ObjectJsonMappingStrategy::MakeSetters>("MakeSetters", kMethodFamily);
    c.Virtual<&ObjectJsonMappingStrategy::SerializeEnum>("SerializeEnum", kMethodFamily);
    c.Virtual<&ObjectJsonMappingStrategy::TrySerializeKnownTypes>("TrySerializeKnownTypes", kMethodFamily);
    c.Virtual<&ObjectJsonMappingStrategy::TrySerializeUnknownTypes>("TrySerializeUnknownTypes", kMethodFamily);
}

namespace OrvexEngine::Json
{
System::SZArray<System::String*>* ObjectJsonMappingStrategy::s_DatePatterns = nullptr;
System::SZArray<System::Type*>* ObjectJsonMappingStrategy::s_EmptyTypes = nullptr;
System::SZArray<System::Type*>* ObjectJsonMappingStrategy::s_ArrayLengthTypes = nullptr;

namespace
{
using System::Reflection::FieldInfo;
using System::Reflection::MethodInfo;
using System::Reflection::PropertyInfo;

// A tick is 100 nanoseconds, so a day is 86400 seconds times 10000000 ticks.
constexpr int64_t kTicksPerMillisecond = 10000;
constexpr int64_t kTicksPerDay = 864000000000;

// Deliberately broad: the loops in MakeGetters and MakeSetters do the filtering, by accessor for
// properties and by field flags for fields.
constexpr auto kEveryMember = System::Reflection::BindingFlags::Public | System::Reflection::BindingFlags::NonPublic |
                              System::Reflection::BindingFlags::Instance | System::Reflection::BindingFlags::Static;

// Days since 0001-01-01 to a proleptic Gregorian date.
void CivilFromDays(int64_t days, int32_t& year, int32_t& month, int32_t& day)
{
    // Shifted to 0000-03-01 so that leap days fall at the end of each cycle year.
    int64_t z = days + 306;
    // The Gregorian calendar repeats every 400 years, which is 146097 days. Day 0 gives z = 306,
    // era 0 and dayOfEra 306.
    int64_t era = z / 146097;
    int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 gives whole years. The last
    // term matters only on the era's final day: 146096 - 100 + 4 - 1 = 145999 gives year 399,
    // where 146000 would give 400.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Counted from March, month lengths repeat in five-month runs of 153 days, which this integer
    // formula inverts. Day 306 gives (1530 + 2) / 153 = 10, and the next lines make that day 1 of
    // month 1.
    int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = static_cast<int32_t>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = static_cast<int32_t>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February close the shifted year, so they belong to the next calendar year: day 0
    // ends as 0001-01-01.
    year = static_cast<int32_t>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}
}

// The ticks must already be universal time, because the Z is appended without any conversion.
System::String* FormatUniversalDate(int64_t universalTicks)
{
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    CivilFromDays(universalTicks / kTicksPerDay, year, month, day);
    // Anything finer than a millisecond is cut off, not rounded. For 07:08:09.123 this is
    // 25689123, which the divisions below split into 7, 8, 9 and 123.
    int64_t milliseconds = (universalTicks % kTicksPerDay) / kTicksPerMillisecond;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", year, month, day, static_cast<int32_t>(milliseconds / 3600000),
                  static_cast<int32_t>(milliseconds / 60000 % 60), static_cast<int32_t>(milliseconds / 1000 % 60),
                  static_cast<int32_t>(milliseconds % 1000));
    return System::String::FromUtf8(text);
}

void ObjectJsonMappingStrategy::InitializeStatics()
{
    s_DatePatterns = System::SZArray<System::String*>::New(3);
    // FormatUniversalDate spells this pattern out in its own format string, so the two must change
    // together.
    s_DatePatterns->Data()[0] = System::String::FromUtf8("yyyy-MM-ddTHH:mm:ss.fffZ");
    s_DatePatterns->Data()[1] = System::String::FromUtf8("yyyy-MM-ddTHH:mm:ssZ");
    s_DatePatterns->Data()[2] = System::String::FromUtf8("yyyy-MM-dd");
    s_EmptyTypes = System::SZArray<System::Type*>::New(0);
    // A single int32 is the list MakeConstructorDelegate recognises as an array length.
    s_ArrayLengthTypes = System::SZArray<System::Type*>::New(1);
    s_ArrayLengthTypes->Data()[0] = System::Type::Of<int32_t>();
}

void ObjectJsonMappingStrategy::_ctor()
{
    // The static lists must be in place before a cache lookup can reach MakeConstructor.
    xelcor::EnsureInitialized<ObjectJsonMappingStrategy>();
    // Bound to this object, so that a derived strategy's overrides fill the caches.
    m_ConstructorCache = ConstructorCache::New(
        CacheValueFactory<System::Type*, ConstructorDelegate*>::Create<&ObjectJsonMappingStrategy::MakeConstructor>(this));
    m_GetterCache = GetterCache::New(CacheValueFactory<System::Type*, GetterTable*>::Create<&ObjectJsonMappingStrategy::MakeGetters>(this));
    m_SetterCache = SetterCache::New(CacheValueFactory<System::Type*, SetterTable*>::Create<&ObjectJsonMappingStrategy::MakeSetters>(this));
}

bool ObjectJsonMappingStrategy::TrySerializeNonPrimitive(System::Object* value, System::Object** replacement)
{
    // Known types must go first: the fallback accepts any object that is not null and would turn a
    // date into a table of its properties.
    if (xelcor::CallVirtual<&ObjectJsonMappingStrategy::TrySerializeKnownTypes>(this, value, replacement))
        return true;
    return xelcor::CallVirtual<&ObjectJsonMappingStrategy::TrySerializeUnknownTypes>(this, value, replacement);
}

System::Object* ObjectJsonMappingStrategy::SerializeEnum(System::Object* value)
{
    // Boxed as a double, which is exact for values up to 2^53 in magnitude. An override may return
    // something else, such as the value's name.
    return System::Boxed(static_cast<double>(xelcor::CastClass<System::Enum>(value)->ValueAsInt64()));
}

bool ObjectJsonMappingStrategy::TrySerializeKnownTypes(System::Object* value, System::Object** replacement)
{
    *replacement = nullptr;
    // Null is declined here, so it goes on to TrySerializeUnknownTypes, which raises
    // ArgumentNullException.
    if (value == nullptr)
        return false;
    // Comparing classes directly is enough for the value types here, since nothing can derive from
    // them.
    if (value->klass == System::DateTime::Class())
    {
        // Converted first because FormatUniversalDate expects universal ticks; DateTimeOffset
        // supplies them itself through get_UtcTicks.
        System::DateTime universal = xelcor::Unbox<System::DateTime>(value).ToUniversalTime();
        *replacement = FormatUniversalDate(universal.m_ticks);
        return true;
    }
    if (value->klass == System::DateTimeOffset::Class())
    {
        *replacement = FormatUniversalDate(xelcor::Unbox<System::DateTimeOffset>(value).get_UtcTicks());
        return true;
    }
    if (value->klass == System::Guid::Class())
    {
        *replacement = xelcor::Unbox<System::Guid>(value).ToString();
        return true;
    }
    // Uri is a class that can be derived from, so this is an instance test and the text comes from
    // a virtual call.
    if (auto* uri = xelcor::IsInstance<System::Uri>(value))
    {
        *replacement = uri->ToStringVirtual();
        return true;
    }
    // Every enumeration has a class of its own, so the kind is tested instead of one class.
    if (value->klass->kind == XelcorClassKind::kEnum)
    {
        *replacement = xelcor::CallVirtual<&ObjectJsonMappingStrategy::SerializeEnum>(this, value);
        return true;
    }
    return false;
}

bool ObjectJsonMappingStrategy::TrySerializeUnknownTypes(System::Object* value, System::Object** replacement)
{
    if (value == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: value");
    // Keyed by the runtime class, so a derived object shows its own members whatever type it was
    // declared as. Reflection over the members runs only when the table is built.
    GetterTable* getters = m_GetterCache->get_Item(System::Type::Of(value->klass));
    JsonObject* members = JsonObject::New();
    // Member values go in as they were read; nested objects are not converted here. An entry
    // without a getter is left out.
    getters->ForEachEntry([&](auto& entry) {
        if (entry.value != nullptr)
            members->Add(MapMemberNameVirtual(entry.key), entry.value->Invoke(value));
    });
    *replacement = members;
    return true;
}

ConstructorDelegate* ObjectJsonMappingStrategy::MakeConstructor(System::Type* type)
{
    // An array is created from its length, anything else without arguments. The result is null
    // when the type has no public parameterless constructor.
    bool isArray = xelcor::NullCheck(type)->TypeClass()->kind == XelcorClassKind::kArray;
    return ReflectionHelpers::MakeConstructorDelegate(type, isArray ? s_ArrayLengthTypes : s_EmptyTypes);
}

GetterTable* ObjectJsonMappingStrategy::MakeGetters(System::Type* type)
{
    GetterTable* getters = GetterTable::New();
    auto* properties = xelcor::NullCheck(type)->GetProperties(kEveryMember);
    for (int32_t i = 0; i < properties->Length(); ++i)
    {
        PropertyInfo* property = properties->Data()[i];
        if (!property->get_CanRead())
            continue;
        // Passing true also returns a non-public accessor, so there is an object to test below. A
        // public property with a private getter is then skipped.
        MethodInfo* accessor = property->GetGetMethod(true);
        if (accessor->get_IsStatic() || !accessor->get_IsPublic())
            continue;
        getters->set_Item(MapMemberNameVirtual(property->get_Name()), ReflectionHelpers::MakeGetter(property));
    }
    // Fields come after properties, and set_Item overwrites, so a field replaces a property whose
    // mapped name is the same.
    auto* fields = type->GetFields(kEveryMember);
    for (int32_t i = 0; i < fields->Length(); ++i)
    {
        FieldInfo* field = fields->Data()[i];
        if (!field->get_IsStatic() && field->get_IsPublic())
            getters->set_Item(MapMemberNameVirtual(field->get_Name()), ReflectionHelpers::MakeGetter(field));
    }
    return getters;
}

// Mirrors MakeGetters, but stores the member's declared type beside each setter, so that a caller
// can convert a value before assigning it.
SetterTable* ObjectJsonMappingStrategy::MakeSetters(System::Type* type)
{
    SetterTable* setters = SetterTable::New();
    auto* properties = xelcor::NullCheck(type)->GetProperties(kEveryMember);
    for (int32_t i = 0; i < properties->Length(); ++i)
    {
        PropertyInfo* property = properties->Data()[i];
        if (!property->get_CanWrite())
            continue;
        MethodInfo* accessor = property->GetSetMethod(true);
        if (accessor->get_IsStatic() || !accessor->get_IsPublic())
            continue;
        setters->set_Item(MapMemberNameVirtual(property->get_Name()), TypedSetter{property->get_PropertyType(), ReflectionHelpers::MakeSetter(property)});
    }
    auto* fields = type->GetFields(kEveryMember);
    for (int32_t i = 0; i < fields->Length(); ++i)
    {
        FieldInfo* field = fields->Data()[i];
        // Init-only fields are left out here though MakeGetters includes them: they are written to
        // JSON but get no setter.
        if (field->get_IsInitOnly() || field->get_IsStatic() || !field->get_IsPublic())
            continue;
        setters->set_Item(MapMemberNameVirtual(field->get_Name()), TypedSetter{field->get_FieldType(), ReflectionHelpers::MakeSetter(field)});
    }
    return setters;
}
}
