#pragma once

// The one way a managed class is described. A managed class is a plain C++ struct (deriving
// from its managed parent, ultimately XelcorObject, or a bare struct for a value type) with
// XELCOR_MANAGED_CLASS() inside. Its .cpp describes it once:
//
//   XELCOR_DEFINE_CLASS(Game::Spawner, "Game.dll", "Game", "Spawner", System::Object)
//   {
//       c.Field<&Game::Spawner::count>("count");
//       c.Method<&Game::Spawner::Spawn>("Spawn");
//       c.Virtual<&Game::Spawner::ToString>("ToString");
//       c.Property<&Game::Spawner::get_Wave, &Game::Spawner::set_Wave>("Wave");
//   }
//
// From that description come the class record, its fields with offsets, the method records
// with their invokers (argument unpacking and result boxing), its properties over their
// accessors, the method table for virtual and interface dispatch, and the registration in the
// named image.

#include <cstddef>
#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Platform/Xelcor/Metadata.h"
#include "Platform/Xelcor/TypeTraits.h"

namespace System
{
struct String;
struct Type;
}

namespace xelcor
{
XelcorObject* NewObject(XelcorClass* klass);
XelcorObject* NewAttributeString(const char* text);
XelcorObject* TypeObjectOf(XelcorClass* klass);
// A new instance of the attribute as its place of use wrote it.
XelcorObject* NewAttributeInstance(const XelcorAttribute& attribute);

// A type written as an attribute argument: Attribute<RequiredComponentAttribute>(AttributeType<Rigidbody>{}).
template <typename T>
struct AttributeType
{
};

inline System::String* AttributeArgument(const char* text) { return reinterpret_cast<System::String*>(NewAttributeString(text)); }
template <typename T>
System::Type* AttributeArgument(AttributeType<T>)
{
    return reinterpret_cast<System::Type*>(TypeObjectOf(ClassOf<T>()));
}
template <typename V>
    requires std::is_arithmetic_v<V> || std::is_enum_v<V>
V AttributeArgument(V value)
{
    return value;
}

// The attribute record of A used with the given constructor arguments.
template <typename A, typename... Args>
XelcorAttribute AttributeRecordOf(Args... arguments)
{
    if constexpr (sizeof...(Args) == 0)
        return XelcorAttribute{RecordOf<A>(), nullptr};
    else
        return XelcorAttribute{RecordOf<A>(), [=]() -> XelcorObject* {
                                   A* instance = reinterpret_cast<A*>(NewObject(ClassOf<A*>()));
                                   instance->_ctor(AttributeArgument(arguments)...);
                                   return instance;
                               }};
}

XelcorObject* BoxValueType(XelcorClass* klass, const void* value);
[[noreturn]] void RaiseNullReference();

struct ClassSeed
{
    const char* imageName;
    const char* namespaze;
    const char* name;
    XelcorClassKind kind;
    int32_t typeCode;
    int32_t instanceSize;
    int32_t valueSize;
    XelcorClass* (*describe)();
};

void InitializeClassRecord(XelcorClass* record, const ClassSeed& seed);
// Class records live until the process ends: metadata is never unloaded.
XelcorClass* NewClassRecord(const ClassSeed& seed);

// Guards the describe step: true for the one caller that must describe the record now.
class DescribeScope
{
public:
    explicit DescribeScope(XelcorClass* record);
    ~DescribeScope();
    DescribeScope(const DescribeScope&) = delete;
    DescribeScope& operator=(const DescribeScope&) = delete;
    bool ShouldDescribe() const { return m_ShouldDescribe; }

private:
    bool m_ShouldDescribe;
};

constexpr int32_t kDescribeNone = 0;
constexpr int32_t kDescribeRunning = 1;
constexpr int32_t kDescribeDone = 2;

// ---- signatures of C++ functions standing for managed methods ----

template <typename F>
struct FunctionTraits;

template <typename R, typename... A>
struct FunctionTraits<R (*)(A...)>
{
    using Return = R;
    using Owner = void;
    using Arguments = std::tuple<A...>;
    using Entry = R (*)(A...);
    static constexpr bool kIsStatic = true;
    static constexpr size_t kArity = sizeof...(A);
};

template <typename R, typename C, typename... A>
struct FunctionTraits<R (C::*)(A...)>
{
    using Return = R;
    using Owner = C;
    using Arguments = std::tuple<A...>;
    using Entry = R (*)(void*, A...);
    static constexpr bool kIsStatic = false;
    static constexpr size_t kArity = sizeof...(A);
};

template <typename R, typename C, typename... A>
struct FunctionTraits<R (C::*)(A...) const> : FunctionTraits<R (C::*)(A...)>
{
};

// The method record of a described C++ function, for dispatch from C++.
template <auto F>
struct MethodOf
{
    static inline XelcorMethod* record = nullptr;
};

// Argument i of the invoke convention as the C++ parameter type A wants it.
template <typename A>
decltype(auto) UnpackArgument(void* slot)
{
    using Plain = std::remove_cv_t<std::remove_reference_t<A>>;
    if constexpr (std::is_lvalue_reference_v<A>)
        return *static_cast<Plain*>(slot);
    else if constexpr (kIsManagedReference<Plain>)
        return static_cast<Plain>(slot);
    else if constexpr (std::is_pointer_v<Plain> && !std::is_same_v<Plain, void*>)
        return static_cast<Plain>(slot);
    else
        return static_cast<Plain>(*static_cast<Plain*>(slot));
}

template <typename R>
XelcorObject* BoxResult(R&& value)
{
    using Plain = std::remove_cv_t<std::remove_reference_t<R>>;
    if constexpr (kIsManagedReference<Plain>)
        return reinterpret_cast<XelcorObject*>(value);
    else
    {
        Plain copy = value;
        return BoxValueType(ClassOf<Plain>(), &copy);
    }
}

template <auto F, size_t... I>
XelcorObject* InvokeWithArguments(void* self, void** arguments, std::index_sequence<I...>)
{
    using Traits = FunctionTraits<decltype(F)>;
    using Arguments = typename Traits::Arguments;
    auto call = [&]() -> decltype(auto) {
        if constexpr (Traits::kIsStatic)
            return F(UnpackArgument<std::tuple_element_t<I, Arguments>>(arguments[I])...);
        else
            return (static_cast<typename Traits::Owner*>(self)->*F)(
                UnpackArgument<std::tuple_element_t<I, Arguments>>(arguments[I])...);
    };
    if constexpr (std::is_void_v<typename Traits::Return>)
    {
        call();
        return nullptr;
    }
    else
        return BoxResult(call());
}

// The invoker of a method: unpacks void** arguments and boxes the result.
template <auto F>
XelcorObject* Invoker(const XelcorMethod*, void* self, void** arguments)
{
    using Traits = FunctionTraits<decltype(F)>;
    if constexpr (!Traits::kIsStatic)
    {
        if (self == nullptr)
            RaiseNullReference();
    }
    return InvokeWithArguments<F>(self, arguments, std::make_index_sequence<Traits::kArity>());
}

template <typename T>
constexpr bool kIsValueStruct = !std::is_base_of_v<XelcorObject, T>;

// The typed entry of an instance method: self erased, so overrides share one entry type.
// Dispatch passes the object; a value type's method works on the value inside the box.
template <auto F, typename R, typename C, typename... A>
R InstanceEntry(void* self, A... arguments)
{
    if constexpr (kIsValueStruct<C>)
        self = static_cast<char*>(self) + kObjectHeaderSize;
    return (static_cast<C*>(self)->*F)(std::forward<A>(arguments)...);
}

template <auto F, typename R, typename C, typename Tuple>
struct InstanceEntryOf;
template <auto F, typename R, typename C, typename... A>
struct InstanceEntryOf<F, R, C, std::tuple<A...>>
{
    static void* Get() { return reinterpret_cast<void*>(&InstanceEntry<F, R, C, A...>); }
};

template <auto F>
void* EntryOf()
{
    using Traits = FunctionTraits<decltype(F)>;
    if constexpr (Traits::kIsStatic)
        return reinterpret_cast<void*>(F);
    else
        return InstanceEntryOf<F, typename Traits::Return, typename Traits::Owner, typename Traits::Arguments>::Get();
}

template <typename Tuple>
struct ParameterTypes;
template <typename... A>
struct ParameterTypes<std::tuple<A...>>
{
    static std::vector<XelcorType*> Get() { return {TypeOf<A>()...}; }
};

XelcorMethod* AddMethodRecord(XelcorClass* klass, const char* name, uint32_t flags, XelcorType* returnType,
                              std::vector<XelcorType*> parameterTypes, XelcorInvoker invoker, void* function);
XelcorField* AddFieldRecord(XelcorClass* klass, const char* name, XelcorType* type, uint32_t flags, int32_t offset,
                            void* staticAddress);
// The accessor's method name, kept for the life of the process as metadata is.
const char* AccessorName(const char* prefix, const char* propertyName);
// Stops the process when the getter's and the setter's value types differ, naming the class and
// the property: a description fault that must not reach scripts.
void AddPropertyRecord(XelcorClass* klass, const char* name, XelcorMethod* getter, XelcorMethod* setter);
void AddProperty(XelcorClass* klass, const char* name, const char* getterName, const char* setterName);

class MethodBuilder
{
public:
    explicit MethodBuilder(XelcorMethod* method) : m_Method(method) {}
    template <typename A, typename... Args>
    MethodBuilder& Attribute(Args... arguments)
    {
        m_Method->attributes.push_back(AttributeRecordOf<A>(arguments...));
        return *this;
    }
    // A generic method definition: found by reflection, never invoked, skipped by lookups.
    MethodBuilder& GenericDefinition();
    // One instantiation of a generic method.
    MethodBuilder& Inflated();
    XelcorMethod* Record() const { return m_Method; }

private:
    XelcorMethod* m_Method;
};

class FieldBuilder
{
public:
    explicit FieldBuilder(XelcorField* field) : m_Field(field) {}
    template <typename A, typename... Args>
    FieldBuilder& Attribute(Args... arguments)
    {
        m_Field->attributes.push_back(AttributeRecordOf<A>(arguments...));
        return *this;
    }
    XelcorField* Record() const { return m_Field; }

private:
    XelcorField* m_Field;
};

template <typename C, typename V>
int32_t MemberOffset(V C::*member)
{
    alignas(C) static unsigned char storage[sizeof(C)];
    C* object = reinterpret_cast<C*>(storage);
    return static_cast<int32_t>(reinterpret_cast<unsigned char*>(&(object->*member)) - storage);
}

template <typename T>
class ClassBuilder
{
public:
    explicit ClassBuilder(XelcorClass* klass) : m_Class(klass) {}

    XelcorClass* Record() const { return m_Class; }

    void SetParent(XelcorClass* parent) { m_Class->parent = parent; }

    ClassBuilder& Flags(uint32_t flags)
    {
        m_Class->flags |= flags;
        return *this;
    }

    ClassBuilder& Interface()
    {
        m_Class->kind = XelcorClassKind::kInterface;
        m_Class->flags |= kTypeAttributeInterface | kTypeAttributeAbstract;
        return *this;
    }

    template <typename I>
    ClassBuilder& Implements()
    {
        m_Class->interfaces.push_back(ClassOf<I>());
        return *this;
    }

    template <typename A, typename... Args>
    ClassBuilder& Attribute(Args... arguments)
    {
        m_Class->attributes.push_back(AttributeRecordOf<A>(arguments...));
        return *this;
    }

    template <typename Outer>
    ClassBuilder& DeclaringClass()
    {
        m_Class->declaringClass = RecordOf<Outer>();
        return *this;
    }

    template <auto Member>
    FieldBuilder Field(const char* name, uint32_t flags = kFieldPublic)
    {
        using Value = std::remove_cv_t<std::remove_extent_t<std::remove_reference_t<decltype(std::declval<T&>().*Member)>>>;
        int32_t offset = MemberOffset(Member);
        if (m_Class->IsValueType())
            offset += static_cast<int32_t>(kObjectHeaderSize);
        return FieldBuilder(AddFieldRecord(m_Class, name, TypeOf<Value>(), flags, offset, nullptr));
    }

    template <auto* Storage>
    FieldBuilder StaticField(const char* name, uint32_t flags = kFieldPublic)
    {
        using Value = std::remove_cv_t<std::remove_pointer_t<decltype(Storage)>>;
        return FieldBuilder(AddFieldRecord(m_Class, name, TypeOf<Value>(), flags | kFieldStatic, 0,
                                           const_cast<void*>(static_cast<const void*>(Storage))));
    }

    ClassBuilder& EnumValue(const char* name, int64_t value)
    {
        m_Class->enumValues.emplace_back(name, value);
        return *this;
    }

    template <auto F>
    MethodBuilder Method(const char* name, uint32_t flags = kMethodPublic)
    {
        using Traits = FunctionTraits<decltype(F)>;
        if constexpr (Traits::kIsStatic)
            flags |= kMethodStatic;
        XelcorMethod* method = AddMethodRecord(m_Class, name, flags, TypeOf<typename Traits::Return>(),
                                               ParameterTypes<typename Traits::Arguments>::Get(), &Invoker<F>, EntryOf<F>());
        MethodOf<F>::record = method;
        return MethodBuilder(method);
    }

    // A virtual method: overrides the inherited one of the same name and parameter count,
    // else opens a new slot; also implements interface methods of that name.
    template <auto F>
    MethodBuilder Virtual(const char* name, uint32_t flags = kMethodPublic)
    {
        return Method<F>(name, flags | kMethodVirtual);
    }

    // An interface method or an abstract method; its C++ body should raise.
    template <auto F>
    MethodBuilder Abstract(const char* name)
    {
        return Method<F>(name, kMethodPublic | kMethodVirtual | kMethodAbstract);
    }

    template <auto F>
    MethodBuilder Constructor()
    {
        return Method<F>(".ctor", kMethodPublic | kMethodSpecialName);
    }

    ClassBuilder& StaticConstructor(void (*constructor)())
    {
        m_Class->staticConstructor = constructor;
        return *this;
    }

    // A property with its accessors, each described once: the getter as "get_<name>", the setter as
    // "set_<name>", both with the given method flags. A read-only property leaves out the setter, a
    // write-only one gives nullptr for the getter.
    template <auto Getter, auto Setter = nullptr>
    ClassBuilder& Property(const char* name, uint32_t flags = kMethodPublic)
    {
        XelcorMethod* getter = Accessor<Getter>("get_", name, flags);
        XelcorMethod* setter = Accessor<Setter>("set_", name, flags);  // after the getter, as written
        AddPropertyRecord(m_Class, name, getter, setter);
        return *this;
    }

    // A property whose accessors are virtual methods (see Virtual).
    template <auto Getter, auto Setter = nullptr>
    ClassBuilder& VirtualProperty(const char* name, uint32_t flags = kMethodPublic)
    {
        return Property<Getter, Setter>(name, flags | kMethodVirtual);
    }

    // A property of an interface or an abstract property (see Abstract).
    template <auto Getter, auto Setter = nullptr>
    ClassBuilder& AbstractProperty(const char* name)
    {
        return Property<Getter, Setter>(name, kMethodPublic | kMethodVirtual | kMethodAbstract);
    }

    // A property over accessors described by name; for accessors that do not follow the form above
    // (other flags each, attributes, overloads of one name).
    ClassBuilder& Property(const char* name, const char* getterName, const char* setterName = nullptr);

private:
    template <auto F>
    XelcorMethod* Accessor(const char* prefix, const char* propertyName, uint32_t flags)
    {
        if constexpr (std::is_null_pointer_v<decltype(F)>)
            return nullptr;
        else
            return Method<F>(AccessorName(prefix, propertyName), flags).Record();
    }

    XelcorClass* m_Class;
};

template <typename T>
ClassBuilder<T>& ClassBuilder<T>::Property(const char* name, const char* getterName, const char* setterName)
{
    AddProperty(m_Class, name, getterName, setterName);
    return *this;
}

// Specialised once per managed class by XELCOR_DEFINE_CLASS.
template <typename T>
void DescribeClass(ClassBuilder<T>& c);

template <typename T, typename Parent>
XelcorClass* EnsureDescribed(XelcorClass* record)
{
    if (record->describeState.load(std::memory_order_acquire) == kDescribeDone)
        return record;
    DescribeScope scope(record);
    if (scope.ShouldDescribe())
    {
        ClassBuilder<T> builder(record);
        if constexpr (!std::is_void_v<Parent>)
            builder.SetParent(ClassOf<Parent>());
        DescribeClass<T>(builder);
        FinishClass(record);
    }
    return record;
}

template <typename T>
constexpr XelcorClassKind KindOf()
{
    if constexpr (std::is_enum_v<T>)
        return XelcorClassKind::kEnum;
    else if constexpr (std::is_base_of_v<XelcorObject, T>)
        return XelcorClassKind::kReference;
    else
        return XelcorClassKind::kValueType;
}

template <typename T>
constexpr int32_t DefaultTypeCode()
{
    return KindOf<T>() == XelcorClassKind::kReference ? kTypeClass : kTypeValueType;
}

template <typename T>
constexpr int32_t InstanceSizeOf()
{
    if constexpr (KindOf<T>() == XelcorClassKind::kReference)
        return sizeof(T);
    else
        return static_cast<int32_t>(kObjectHeaderSize + sizeof(T));
}

template <typename T>
constexpr int32_t ValueSizeOf()
{
    if constexpr (KindOf<T>() == XelcorClassKind::kReference)
        return sizeof(void*);
    else
        return sizeof(T);
}

// Calls a virtual or interface method through the receiver's method table.
template <auto F, typename Self, typename... A>
decltype(auto) CallVirtual(Self* self, A&&... arguments)
{
    using Traits = FunctionTraits<decltype(F)>;
    static_assert(!Traits::kIsStatic, "virtual calls need an instance method");
    ClassOf<typename Traits::Owner*>();
    if (self == nullptr)
        RaiseNullReference();
    XelcorObject* object = reinterpret_cast<XelcorObject*>(self);
    XelcorMethod* target = ResolveVirtualMethod(object->klass, MethodOf<F>::record);
    return reinterpret_cast<typename Traits::Entry>(target->function)(object, std::forward<A>(arguments)...);
}
}

namespace xelcor
{
XelcorClass* EnumBaseClass();

template <typename E>
void DescribeEnum(XelcorClass* record, XelcorClass* underlying, void (*describe)(ClassBuilder<E>&))
{
    if (record->describeState.load(std::memory_order_acquire) == kDescribeDone)
        return;
    DescribeScope scope(record);
    if (!scope.ShouldDescribe())
        return;
    ClassBuilder<E> builder(record);
    builder.SetParent(EnumBaseClass());
    record->elementClass = underlying;
    builder.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    describe(builder);
    FinishClass(record);
}
}

// Used at global scope, in the class's .cpp; the braces that follow are the description.
#define XELCOR_DEFINE_CLASS_WITH_CODE(Type, ImageName, Namespace, Name, Parent, TypeCode)                     \
    template <>                                                                                           \
    void xelcor::DescribeClass<Type>(::xelcor::ClassBuilder<Type> & c);                                   \
    XelcorClass* Type::Record()                                                                           \
    {                                                                                                     \
        static XelcorClass* s_Record = ::xelcor::NewClassRecord(                                          \
            {ImageName, Namespace, Name, ::xelcor::KindOf<Type>(), TypeCode, ::xelcor::InstanceSizeOf<Type>(), \
             ::xelcor::ValueSizeOf<Type>(), &Type::Class});                                               \
        return s_Record;                                                                                  \
    }                                                                                                     \
    XelcorClass* Type::Class() { return ::xelcor::EnsureDescribed<Type, Parent>(Type::Record()); }       \
    template <>                                                                                           \
    void xelcor::DescribeClass<Type>([[maybe_unused]] ::xelcor::ClassBuilder<Type> & c)

#define XELCOR_DEFINE_CLASS(Type, ImageName, Namespace, Name, Parent) \
    XELCOR_DEFINE_CLASS_WITH_CODE(Type, ImageName, Namespace, Name, Parent, ::xelcor::DefaultTypeCode<Type>())

// An enum declared with XELCOR_MANAGED_ENUM; describe its values with c.EnumValue.
#define XELCOR_DEFINE_ENUM(EnumType, ImageName, Namespace, Name)                                          \
    template <>                                                                                           \
    void xelcor::DescribeClass<EnumType>(::xelcor::ClassBuilder<EnumType> & c);                           \
    XelcorClass* xelcor::TypeTraits<EnumType>::Record()                                                   \
    {                                                                                                     \
        static XelcorClass* s_Record = ::xelcor::NewClassRecord(                                          \
            {ImageName, Namespace, Name, ::XelcorClassKind::kEnum, ::kTypeValueType,                      \
             static_cast<int32_t>(16 + sizeof(EnumType)), static_cast<int32_t>(sizeof(EnumType)),         \
             &xelcor::TypeTraits<EnumType>::Class});                                                      \
        return s_Record;                                                                                  \
    }                                                                                                     \
    XelcorClass* xelcor::TypeTraits<EnumType>::Class()                                                    \
    {                                                                                                     \
        XelcorClass* record = Record();                                                                   \
        ::xelcor::DescribeEnum<EnumType>(record, ::xelcor::ClassOf<std::underlying_type_t<EnumType>>(),   \
                                         &::xelcor::DescribeClass<EnumType>);                             \
        return record;                                                                                    \
    }                                                                                                     \
    template <>                                                                                           \
    void xelcor::DescribeClass<EnumType>([[maybe_unused]] ::xelcor::ClassBuilder<EnumType> & c)

namespace xelcor
{
// ---- generic classes: one record per C++ instantiation ----

XelcorClass* GenericDefinitionRecord(const char* imageName, const char* namespaze, const char* name);
XelcorClass* NewInflatedRecord(const ClassSeed& seed, std::initializer_list<XelcorClass*> arguments);

// The record of Type, an instantiation of the generic class `name` with the given arguments.
template <typename Type, typename... Arguments>
XelcorClass* InflatedRecordOf(const char* imageName, const char* namespaze, const char* name)
{
    static XelcorClass* s_Record = NewInflatedRecord({imageName, namespaze, name, KindOf<Type>(),
                                                      KindOf<Type>() == XelcorClassKind::kReference ? kTypeGenericInstance : kTypeValueType,
                                                      InstanceSizeOf<Type>(), ValueSizeOf<Type>(), &Type::Class},
                                                     {RecordOf<Arguments>()...});
    return s_Record;
}

// Generic classes describe themselves with a static Describe(ClassBuilder<Type>&).
template <typename Type, typename Parent>
XelcorClass* EnsureDescribedBy(XelcorClass* record, void (*describe)(ClassBuilder<Type>&))
{
    if (record->describeState.load(std::memory_order_acquire) == kDescribeDone)
        return record;
    DescribeScope scope(record);
    if (scope.ShouldDescribe())
    {
        ClassBuilder<Type> builder(record);
        if constexpr (!std::is_void_v<Parent>)
            builder.SetParent(ClassOf<Parent>());
        describe(builder);
        FinishClass(record);
    }
    return record;
}
}
