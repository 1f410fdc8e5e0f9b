// The C entries: thin forwards to the runtime's C++ parts.
#include "Platform/Xelcor/XelcorApi.h"

#include <cstdlib>
#include <cstring>

#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/Invocation.h"
#include "Platform/Xelcor/Liveness.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/TextEncoding.h"
#include "Platform/Xelcor/ShadowStack.h"
#include "Platform/Xelcor/Threads.h"
#include "Platform/Xelcor/TypeInitialization.h"

namespace
{
// The copy comes from malloc because xelcor_api_free releases it with std::free. The extra byte
// carries the terminator, so "abc" copies 4 bytes. Null when malloc fails.
char* DuplicateForCaller(const std::string& text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// One step of a member walk. The iterator holds the next index cast to a pointer, not an address,
// so a walk owns nothing and may be dropped at any point. With two members, null yields the first
// and stores 1, then 1 yields the second and stores 2, then 2 yields null and stays 2.
template <typename T>
T* NextMember(const std::vector<T*>& members, void** iterator)
{
    if (iterator == nullptr)
        return nullptr;
    auto index = reinterpret_cast<uintptr_t>(*iterator);
    if (index >= members.size())
        return nullptr;
    *iterator = reinterpret_cast<void*>(index + 1);
    return members[index];
}

bool HasAttribute(const std::vector<XelcorAttribute>& attributes, XelcorClass* attributeClass)
{
    // An attribute derived from attributeClass counts too; the false leaves interfaces out of the
    // match.
    for (const XelcorAttribute& attribute : attributes)
        if (xelcor::ClassIsSubclassOf(attribute.klass, attributeClass, false))
            return true;
    return false;
}

// Bytes a field of this type occupies, used by the four field copies below. A value type takes its
// valueSize; a reference or a by-reference type takes one pointer, 8 bytes on a 64-bit target.
int32_t TypeValueSize(const XelcorType* type)
{
    return type->klass->IsValueType() && !type->byRef ? type->klass->valueSize : static_cast<int32_t>(sizeof(void*));
}
}

extern "C" {

// These four settings are accepted and ignored; callers may still make the calls.
void xelcor_api_set_unhandled_exception_policy(int32_t) {}
void xelcor_api_set_command_line(int32_t, const char*[]) {}
void xelcor_api_set_config_dir(const char*) {}
void xelcor_api_set_data_dir(const char*) {}

XelcorDomain* xelcor_api_init(const char* domainName)
{
    return xelcor::InitializeRuntime(domainName);
}

void xelcor_api_shutdown()
{
    xelcor::ShutdownRuntime();
}

// Null until the runtime has started, so a caller can use it to test for that.
XelcorDomain* xelcor_api_domain_get()
{
    return xelcor::RuntimeInitialized() ? xelcor::RootDomain() : nullptr;
}

// The domain argument plays no part in the lookup.
XelcorAssembly* xelcor_api_domain_assembly_open(XelcorDomain*, const char* name)
{
    return name != nullptr ? xelcor::FindAssembly(name) : nullptr;
}

XelcorImage* xelcor_api_assembly_get_image(XelcorAssembly* assembly)
{
    return assembly != nullptr ? assembly->image : nullptr;
}

XelcorImage* xelcor_api_get_corlib()
{
    return xelcor::CorlibImage();
}

// Points into the image's own name, so the caller must not free it.
const char* xelcor_api_image_get_name(XelcorImage* image)
{
    return image != nullptr ? image->name.c_str() : nullptr;
}

// For the strings made by DuplicateForCaller, such as type names and stack traces. Names read from
// class, method or field records are not the caller's to free. Null is allowed, as for std::free.
void xelcor_api_free(void* memory)
{
    std::free(memory);
}

XelcorClass* xelcor_api_class_from_name(XelcorImage* image, const char* namespaze, const char* name)
{
    return xelcor::ClassFromName(image, namespaze, name);
}

// These getters read the record directly, so klass must not be null.
const char* xelcor_api_class_get_name(XelcorClass* klass) { return klass->name; }
const char* xelcor_api_class_get_namespace(XelcorClass* klass) { return klass->namespaze; }
XelcorClass* xelcor_api_class_get_parent(XelcorClass* klass) { return klass->parent; }
XelcorClass* xelcor_api_class_get_declaring_class(XelcorClass* klass) { return klass->declaringClass; }
XelcorClass* xelcor_api_class_get_element_class(XelcorClass* klass) { return klass->elementClass; }

bool xelcor_api_class_is_subclass_of(XelcorClass* klass, XelcorClass* parent, bool checkInterfaces)
{
    return xelcor::ClassIsSubclassOf(klass, parent, checkInterfaces);
}

// A null on either side answers false here, so callers need not test first.
bool xelcor_api_class_has_parent(XelcorClass* klass, XelcorClass* parent)
{
    return klass != nullptr && parent != nullptr && xelcor::ClassHasParent(klass, parent);
}

bool xelcor_api_class_is_valuetype(XelcorClass* klass) { return klass->IsValueType(); }
bool xelcor_api_class_is_enum(XelcorClass* klass) { return klass->kind == XelcorClassKind::kEnum; }
bool xelcor_api_class_is_abstract(XelcorClass* klass) { return (klass->flags & kTypeAttributeAbstract) != 0; }
bool xelcor_api_class_is_interface(XelcorClass* klass) { return klass->IsInterface(); }
bool xelcor_api_class_is_generic(XelcorClass* klass) { return klass->isGenericDefinition; }
bool xelcor_api_class_is_inflated(XelcorClass* klass) { return klass->isInflated; }
uint32_t xelcor_api_class_get_flags(XelcorClass* klass) { return klass->flags; }
int32_t xelcor_api_class_instance_size(XelcorClass* klass) { return klass->instanceSize; }
int32_t xelcor_api_class_value_size(XelcorClass* klass) { return klass->valueSize; }
// The type is a member of the class record, so the pointer is good for as long as the record is
// and must not be freed.
XelcorType* xelcor_api_class_get_type(XelcorClass* klass) { return klass != nullptr ? &klass->byvalType : nullptr; }
// The byRef flag is not consulted: only the class behind the type comes back.
XelcorClass* xelcor_api_class_from_type(XelcorType* type) { return type != nullptr ? type->klass : nullptr; }

// Goes from a managed System.Type object back to its class, the reverse of
// xelcor_api_type_get_object. The cast is unchecked, so the object must really be a System.Type.
XelcorClass* xelcor_api_class_from_type_object(XelcorObject* typeObject)
{
    return typeObject != nullptr ? reinterpret_cast<System::Type*>(typeObject)->TypeClass() : nullptr;
}

XelcorImage* xelcor_api_class_get_image(XelcorClass* klass) { return klass->image; }

const char* xelcor_api_class_get_assemblyname(XelcorClass* klass)
{
    return klass->image != nullptr ? klass->image->assembly->name.c_str() : nullptr;
}

// An enum's elementClass is taken as its underlying type, so an enum over int answers with the
// type of System.Int32. Classes of other kinds answer null, even when they have an elementClass,
// as arrays do.
XelcorType* xelcor_api_class_enum_basetype(XelcorClass* klass)
{
    return klass->kind == XelcorClassKind::kEnum && klass->elementClass != nullptr ? &klass->elementClass->byvalType : nullptr;
}

bool xelcor_api_class_has_attribute(XelcorClass* klass, XelcorClass* attributeClass)
{
    return HasAttribute(klass->attributes, attributeClass);
}

// Takes the element class itself; xelcor_api_array_element_size takes the array class.
int32_t xelcor_api_class_array_element_size(XelcorClass* klass)
{
    return xelcor::ElementSizeOf(klass);
}

XelcorMethod* xelcor_api_class_get_methods(XelcorClass* klass, void** iterator)
{
    return NextMember(klass->methods, iterator);
}

XelcorField* xelcor_api_class_get_fields(XelcorClass* klass, void** iterator)
{
    // A generic instance only named as a field's type is not described until asked for its members.
    if (*iterator == nullptr && klass->describe != nullptr)
        klass->describe();
    // Read after describe(), which may be what fills the list. Later steps skip describing because
    // their iterator is no longer null.
    return NextMember(klass->fields, iterator);
}

XelcorProperty* xelcor_api_class_get_properties(XelcorClass* klass, void** iterator)
{
    return NextMember(klass->properties, iterator);
}

XelcorClass* xelcor_api_class_get_interfaces(XelcorClass* klass, void** iterator)
{
    return NextMember(klass->interfaces, iterator);
}

XelcorField* xelcor_api_class_get_field_from_name(XelcorClass* klass, const char* name)
{
    return xelcor::FindField(klass, name);
}

XelcorMethod* xelcor_api_class_get_method_from_name(XelcorClass* klass, const char* name, int32_t parameterCount)
{
    return xelcor::FindMethodInClass(klass, name, parameterCount);
}

XelcorClass* xelcor_api_class_get_generic_argument(XelcorClass* klass, int32_t index)
{
    // The negative test comes before the cast, which would turn -1 into a huge unsigned value.
    // With two arguments, 0 and 1 are accepted and 2 gives null.
    if (index < 0 || static_cast<size_t>(index) >= klass->genericArguments.size())
        return nullptr;
    return klass->genericArguments[static_cast<size_t>(index)];
}

// True means that nothing was raised: the class was initialised now or earlier, or this thread is
// still inside its constructor. On false the cell holds the TypeInitializationException, with the
// constructor's own exception inside it.
bool xelcor_api_class_run_class_constructor(XelcorClass* klass, XelcorObject** exception)
{
    if (exception != nullptr)
        *exception = nullptr;
    try
    {
        xelcor::EnsureClassInitialized(klass);
        return true;
    }
    catch (const xelcor::ManagedException& raised)
    {
        if (exception != nullptr)
            *exception = raised.Exception();
        return false;
    }
}

const char* xelcor_api_method_get_name(XelcorMethod* method) { return method->name; }
int32_t xelcor_api_method_get_param_count(XelcorMethod* method) { return method->ParameterCount(); }

XelcorType* xelcor_api_method_get_param(XelcorMethod* method, int32_t index)
{
    // Parameters count from 0; an index outside the range answers null.
    if (index < 0 || index >= method->ParameterCount())
        return nullptr;
    return method->parameterTypes[static_cast<size_t>(index)];
}

XelcorType* xelcor_api_method_get_return_type(XelcorMethod* method) { return method->returnType; }
XelcorClass* xelcor_api_method_get_class(XelcorMethod* method) { return method->klass; }
bool xelcor_api_method_is_instance(XelcorMethod* method) { return !method->IsStatic(); }
bool xelcor_api_method_is_generic(XelcorMethod* method) { return method->isGenericDefinition; }
bool xelcor_api_method_is_inflated(XelcorMethod* method) { return method->isInflated; }
uint32_t xelcor_api_method_get_flags(XelcorMethod* method) { return method->flags; }

bool xelcor_api_method_has_attribute(XelcorMethod* method, XelcorClass* attributeClass)
{
    return HasAttribute(method->attributes, attributeClass);
}

const char* xelcor_api_field_get_name(XelcorField* field) { return field->name; }
uint32_t xelcor_api_field_get_flags(XelcorField* field) { return field->flags; }
XelcorClass* xelcor_api_field_get_parent(XelcorField* field) { return field->parent; }
int32_t xelcor_api_field_get_offset(XelcorField* field) { return field->offset; }
XelcorType* xelcor_api_field_get_type(XelcorField* field) { return field->type; }

bool xelcor_api_field_has_attribute(XelcorField* field, XelcorClass* attributeClass)
{
    return HasAttribute(field->attributes, attributeClass);
}

XelcorObject* xelcor_api_field_get_attribute(XelcorField* field, XelcorClass* attributeClass, int32_t index)
{
    int32_t seen = 0;
    // The && makes seen advance only on a match, so index counts matching attributes and not
    // positions in the list. With attributes A, B, A and class A, index 1 picks the third entry. A
    // negative index matches nothing and gives null.
    for (const XelcorAttribute& attribute : field->attributes)
        if (xelcor::ClassIsSubclassOf(attribute.klass, attributeClass, false) && seen++ == index)
            return xelcor::NewAttributeInstance(attribute);
    return nullptr;
}

// The offset counts from the start of the object, header included. The caller's buffer must hold
// TypeValueSize bytes; for a reference field it receives the reference itself, not the object's
// contents.
void xelcor_api_field_get_value(XelcorObject* object, XelcorField* field, void* value)
{
    std::memcpy(value, reinterpret_cast<char*>(object) + field->offset, static_cast<size_t>(TypeValueSize(field->type)));
}

// value is the address of the data to store. For a reference field that means the address of a
// variable holding the reference, because a pointer's worth of bytes is copied from there.
void xelcor_api_field_set_value(XelcorObject* object, XelcorField* field, const void* value)
{
    std::memcpy(reinterpret_cast<char*>(object) + field->offset, value, static_cast<size_t>(TypeValueSize(field->type)));
}

void xelcor_api_field_static_get_value(XelcorField* field, void* value)
{
    // The static constructor may be what gives the field its value, so it runs before the read. If
    // it raises, the exception passes through to the caller.
    xelcor::EnsureClassInitialized(field->parent);
    std::memcpy(value, field->staticAddress, static_cast<size_t>(TypeValueSize(field->type)));
}

void xelcor_api_field_static_set_value(XelcorField* field, const void* value)
{
    // Initialise before writing: a constructor that ran later could overwrite the value stored
    // here.
    xelcor::EnsureClassInitialized(field->parent);
    std::memcpy(field->staticAddress, value, static_cast<size_t>(TypeValueSize(field->type)));
}

const char* xelcor_api_property_get_name(XelcorProperty* property) { return property->name; }
XelcorMethod* xelcor_api_property_get_get_method(XelcorProperty* property) { return property->getter; }
XelcorMethod* xelcor_api_property_get_set_method(XelcorProperty* property) { return property->setter; }

int32_t xelcor_api_type_get_type(XelcorType* type) { return type->typeCode; }
bool xelcor_api_type_is_byref(XelcorType* type) { return type->byRef; }

// An array type answers with its element class, so int[] gives System.Int32; other types answer
// with their own class.
XelcorClass* xelcor_api_type_get_class_or_element_class(XelcorType* type)
{
    if (type->klass->kind == XelcorClassKind::kArray)
        return type->klass->elementClass;
    return type->klass;
}

char* xelcor_api_type_get_name(XelcorType* type)
{
    return DuplicateForCaller(xelcor::TypeName(type));
}

XelcorObject* xelcor_api_type_get_object(XelcorType* type)
{
    // Only the class is passed on, so a by-reference type gives the same answer as its plain type.
    return type != nullptr ? System::Type::Of(type->klass) : nullptr;
}

// A managed exception stops at this entry and becomes null; the caller does not learn which one it
// was.
XelcorObject* xelcor_api_object_new(XelcorClass* klass)
{
    try
    {
        return xelcor::NewObject(klass);
    }
    catch (const xelcor::ManagedException&)
    {
        return nullptr;
    }
}

// Whatever the constructor raises is dropped. Callers that must know about a failure use the
// variant with the exception cell.
void xelcor_api_runtime_object_init(XelcorObject* object)
{
    XelcorObject* ignored = nullptr;
    xelcor_api_runtime_object_init_exception(object, &ignored);
}

// With no return value, the cell is the one sign of failure, so it is cleared first and a stale
// value cannot be mistaken for a new exception. With a null cell the exception is dropped.
void xelcor_api_runtime_object_init_exception(XelcorObject* object, XelcorObject** exception)
{
    if (exception != nullptr)
        *exception = nullptr;
    try
    {
        xelcor::RunDefaultConstructor(object);
    }
    catch (const xelcor::ManagedException& raised)
    {
        if (exception != nullptr)
            *exception = raised.Exception();
    }
}

XelcorClass* xelcor_api_object_get_class(XelcorObject* object)
{
    return object != nullptr ? object->klass : nullptr;
}

// Without an object there is no class to resolve against, so the method comes back unchanged.
XelcorMethod* xelcor_api_object_get_virtual_method(XelcorObject* object, XelcorMethod* method)
{
    return object != nullptr ? xelcor::ResolveVirtualMethod(object->klass, method) : method;
}

// As with xelcor_api_object_new, a managed exception turns into null.
XelcorObject* xelcor_api_value_box(XelcorClass* klass, void* value)
{
    try
    {
        return xelcor::BoxValue(klass, value);
    }
    catch (const xelcor::ManagedException&)
    {
        return nullptr;
    }
}

// Returns the address just past the header, inside the object. Nothing is copied, so writes
// through it change the boxed value and the object must stay alive while it is used. The type is
// not checked.
void* xelcor_api_object_unbox(XelcorObject* object)
{
    return object != nullptr ? reinterpret_cast<char*>(object) + xelcor::kObjectHeaderSize : nullptr;
}

// Answers with the same object on a match, so the result serves both as test and as cast.
XelcorObject* xelcor_api_object_isinst(XelcorObject* object, XelcorClass* klass)
{
    return xelcor::IsInstanceOfClass(object, klass) ? object : nullptr;
}

// Null text gives a null string here, while xelcor_api_string_new_len makes an empty one.
XelcorString* xelcor_api_string_new_from_cstring(const char* text)
{
    return reinterpret_cast<XelcorString*>(text != nullptr ? System::String::FromUtf8(text) : nullptr);
}

// byteCount counts UTF-8 bytes, not characters: a two-byte "é" needs 2 and makes a string of
// length 1. For null text the count is forced to 0 too, or the read would run past the end of the
// empty literal.
XelcorString* xelcor_api_string_new_len(const char* text, uint32_t byteCount)
{
    return reinterpret_cast<XelcorString*>(System::String::FromUtf8(text != nullptr ? text : "", text != nullptr ? byteCount : 0));
}

XelcorString* xelcor_api_string_new_utf16(const char16_t* units, int32_t length)
{
    return reinterpret_cast<XelcorString*>(System::String::New(units, length));
}

// Counted in UTF-16 units, so a character outside the basic plane counts as 2.
int32_t xelcor_api_string_length(XelcorString* string) { return string->length; }
// Points at the characters inside the string object, which must stay alive while they are used.
char16_t* xelcor_api_string_chars(XelcorString* string) { return string->chars; }

bool xelcor_api_string_equals_utf8(XelcorString* string, const char* text, uint32_t byteCount)
{
    if (string == nullptr)
        return false;
    // Null text counts as empty, whatever byteCount says, to agree with xelcor_api_string_new_len;
    // it therefore equals an empty string.
    if (text == nullptr)
        byteCount = 0;
    return xelcor::Utf8EqualsUtf16(text, byteCount, string->chars, static_cast<size_t>(string->length));
}

// A managed exception raised while making the array becomes null.
XelcorArray* xelcor_api_array_new(XelcorClass* elementClass, uintptr_t length)
{
    try
    {
        return xelcor::NewArray(elementClass, static_cast<int64_t>(length));
    }
    catch (const xelcor::ManagedException&)
    {
        return nullptr;
    }
}

// Array classes exist here for one dimension only; a rank of 0 or 2 answers null.
XelcorClass* xelcor_api_array_class_get(XelcorClass* elementClass, uint32_t rank)
{
    return rank == 1 ? xelcor::ArrayClassOf(elementClass) : nullptr;
}

// xelcor_inline_array_length in the header reads the same field, so the two must change together.
uintptr_t xelcor_api_array_length(XelcorArray* array)
{
    return static_cast<uintptr_t>(array->maxLength);
}

int32_t xelcor_api_array_element_size(XelcorClass* arrayClass)
{
    // Steps from the array class to its element class first; a class without an element class
    // answers 0.
    return arrayClass->elementClass != nullptr ? xelcor::ElementSizeOf(arrayClass->elementClass) : 0;
}

uint32_t xelcor_api_gchandle_new(XelcorObject* object, bool)
{
    // The heap never moves objects, so every handle is pinned.
    return xelcor::NewHandle(object);
}

void xelcor_api_gchandle_free(uint32_t handle) { xelcor::FreeHandle(handle); }
XelcorObject* xelcor_api_gchandle_get_target(uint32_t handle) { return xelcor::HandleTarget(handle); }

// The generation argument is ignored: each call makes the same collection request.
void xelcor_api_gc_collect(int32_t)
{
    xelcor::CollectAndFinalize();
}

int32_t xelcor_api_gc_run_finalizers()
{
    return xelcor::RunFinalizersOnMainThread();
}

XelcorObject* xelcor_api_thread_current() { return xelcor::CurrentThreadObject(); }
// The domain is ignored. The result is null before the runtime has started.
XelcorObject* xelcor_api_thread_attach(XelcorDomain*) { return xelcor::AttachCurrentThread(); }
// Must be called on the thread being detached: an object belonging to another thread is ignored.
void xelcor_api_thread_detach(XelcorObject* thread) { xelcor::DetachThread(thread); }

// Returns the walk's state as an opaque pointer. The caller hands it to the root and statics calls
// and finally to xelcor_api_liveness_calculation_end.
void* xelcor_api_liveness_calculation_begin(XelcorClass* filter, int32_t maximumCount, XelcorLivenessReportCallback report,
                                            void* userData, XelcorLivenessWorldCallback onWorldStop,
                                            XelcorLivenessWorldCallback onWorldStart)
{
    return xelcor::LivenessBegin(filter, maximumCount, report, userData, onWorldStop, onWorldStart);
}

void xelcor_api_liveness_calculation_from_root(XelcorObject* root, void* state)
{
    // The cast is unchecked, so state must be a pointer that xelcor_api_liveness_calculation_begin
    // returned.
    xelcor::LivenessFromRoot(root, static_cast<xelcor::LivenessState*>(state));
}

void xelcor_api_liveness_calculation_from_statics(void* state)
{
    xelcor::LivenessFromStatics(static_cast<xelcor::LivenessState*>(state));
}

void xelcor_api_liveness_calculation_end(void* state)
{
    xelcor::LivenessEnd(static_cast<xelcor::LivenessState*>(state));
}

// xelcor_api_runtime_invoke lives in Invocation.cpp, beside the boundary it enters.

XelcorObject* xelcor_api_exception_from_name(XelcorImage* image, const char* namespaze, const char* name, const char* message)
{
    XelcorClass* klass = xelcor::ClassFromName(image, namespaze, name);
    // Create is meant for exception classes, so a name that is not found or that names some other
    // kind of class stops here with null.
    if (klass == nullptr || !xelcor::ClassHasParent(klass, System::Exception::Class()))
        return nullptr;
    // A null message becomes an empty string.
    return System::Exception::Create(klass, System::String::FromUtf8(message != nullptr ? message : ""));
}

// Nothing is caught here, unlike in the creating entries above: the exception has to travel
// through this call into the managed code that made it.
void xelcor_api_raise_exception(XelcorObject* exception)
{
    xelcor::Raise(exception);
}

void xelcor_api_unhandled_exception(XelcorObject* exception)
{
    xelcor::ReportUnhandledException(exception);
}

char* xelcor_api_stack_trace()
{
    // Null when the copy cannot be allocated.
    return DuplicateForCaller(xelcor::CurrentStackTrace());
}

// Stores a native function under a name, for xelcor_resolve_internal_call to look up by signature.
void xelcor_api_add_internal_call(const char* name, const void* function)
{
    xelcor::AddInternalCall(name, function);
}

const void* xelcor_resolve_internal_call(const char* signature)
{
    return xelcor::ResolveInternalCall(signature);
}

// Only makes the exception object; raising it is left to the caller.
XelcorObject* xelcor_new_missing_method_exception(const char* signature)
{
    return xelcor::NewMissingMethodException(signature);
}
}
