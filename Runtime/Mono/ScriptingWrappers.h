#pragma once

// The engine's one vocabulary over the managed runtime. Outside the scripting bridge nothing
// calls the runtime's C interface directly; every lookup answers null or the empty handle
// instead of logging.

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Xelcor/XelcorApi.h"

using ScriptingClassPtr = XelcorClass*;
using ScriptingFieldPtr = XelcorField*;
using ScriptingObjectPtr = XelcorObject*;
using ScriptingStringPtr = XelcorString*;
using ScriptingDomainPtr = XelcorDomain*;
using ScriptingArrayPtr = XelcorArray*;
using ScriptingTypePtr = XelcorType*;
using ScriptingImagePtr = XelcorImage*;
using ScriptingExceptionPtr = XelcorObject*;

// One managed method as the runtime knows it; empty when a lookup failed.
class ScriptingMethodHandle
{
public:
    ScriptingMethodHandle() = default;
    explicit ScriptingMethodHandle(XelcorMethod* method) : m_Method(method) {}
    XelcorMethod* GetMethod() const { return m_Method; }
    bool IsEmpty() const { return m_Method == nullptr; }
    bool operator==(const ScriptingMethodHandle& other) const { return m_Method == other.m_Method; }

private:
    XelcorMethod* m_Method = nullptr;
};

inline ScriptingMethodHandle ScriptingMethodHandleFromMethod(XelcorMethod* method) { return ScriptingMethodHandle(method); }

// One call with a pointer per parameter (the value's address, or the reference for strings,
// arrays and objects); a raised exception is left in the cell, nothing is logged.
inline ScriptingObjectPtr ScriptingMethodInvoke(ScriptingMethodHandle method, ScriptingObjectPtr target, void** arguments,
                                                ScriptingExceptionPtr* exception)
{
    return xelcor_api_runtime_invoke(method.GetMethod(), target, arguments, exception);
}

// Method-search filter bits.
enum ScriptingMethodSearchFlags : int
{
    kScriptingSkipStatic = 1,
    kScriptingSkipInstance = 2,
    kScriptingSkipMethodsWithParameters = 4,
    kScriptingThisClassOnly = 8,
};

ScriptingMethodHandle ScriptingClassFindMethodWithFlags(ScriptingClassPtr klass, const char* name, int parameterCount, int flags);
// A parameter count of -1 accepts any count.
inline ScriptingMethodHandle ScriptingClassFindMethod(ScriptingClassPtr klass, const char* name, int parameterCount)
{
    return ScriptingClassFindMethodWithFlags(klass, name, parameterCount, 0);
}
ScriptingMethodHandle ScriptingClassFindMethodInHierarchy(ScriptingClassPtr klass, const char* name, int flags);
// Searches from klass towards the root, each class alone, stopping before stopClass.
ScriptingMethodHandle ScriptingClassFindMethodUpTo(const char* name, ScriptingClassPtr klass, ScriptingClassPtr stopClass);
ScriptingClassPtr ScriptingClassSkipGenericDefinitions(ScriptingClassPtr klass, ScriptingClassPtr stopClass);
bool ScriptingClassIsGenericList(ScriptingClassPtr klass);
// The field that holds a core-library List`1's item array; null for any other class.
ScriptingFieldPtr ScriptingClassGetListItemsField(ScriptingClassPtr klass);
// Names the enum's own type (not an array of it), the field and the class that declares it.
std::string FormatUnsupportedEnumMessage(ScriptingFieldPtr field, ScriptingClassPtr enumClass);

// Empty for null; surrogate pairs become one four-byte sequence, unpaired surrogates keep
// their own three-byte form.
std::string ScriptingStringToUTF8(ScriptingStringPtr string);

// A thread other than the main thread attaches for the duration of its managed calls. At most
// four threads are attached at once through this table; a fifth gets null and makes no call.
ScriptingObjectPtr AttachCurrentThreadToRuntime(ScriptingDomainPtr domain);
// Returns whether the calling thread had an entry; the last detach releases it.
bool DetachCurrentThreadFromRuntime();

// Appends the class's own methods (or fields), not its bases', in the runtime's order.
void ScriptingClassGetMethods(ScriptingClassPtr klass, std::vector<ScriptingMethodHandle>& methods);
void ScriptingClassGetFields(ScriptingClassPtr klass, std::vector<ScriptingFieldPtr>& fields);

// Field flags whose access bits say "public".
inline bool IsPublicFieldFlags(uint32_t flags) { return (flags & 0xf) == 6; }

// Arrays: elements start 32 bytes into the array object; no bounds check here, callers check
// against GetManagedArrayLength.
inline void* ScriptingArrayElementAddress(ScriptingArrayPtr array, int32_t index, int32_t elementSize)
{
    return reinterpret_cast<char*>(array) + 32 + static_cast<intptr_t>(index) * elementSize;
}
inline void ScriptingArraySetReference(ScriptingArrayPtr array, int32_t index, ScriptingObjectPtr reference)
{
    *static_cast<ScriptingObjectPtr*>(ScriptingArrayElementAddress(array, index, 8)) = reference;
}
inline ScriptingObjectPtr ScriptingArrayGetReference(ScriptingArrayPtr array, int32_t index)
{
    return *static_cast<ScriptingObjectPtr*>(ScriptingArrayElementAddress(array, index, 8));
}
inline uintptr_t GetManagedArrayLength(ScriptingArrayPtr array) { return array != nullptr ? xelcor_inline_array_length(array) : 0; }
inline uintptr_t GetManagedArrayLengthNoNullCheck(ScriptingArrayPtr array) { return xelcor_inline_array_length(array); }

// Plain forwards.
inline const char* ScriptingClassGetName(ScriptingClassPtr klass) { return xelcor_api_class_get_name(klass); }
inline const char* ScriptingClassGetNamespace(ScriptingClassPtr klass) { return xelcor_api_class_get_namespace(klass); }
inline ScriptingClassPtr ScriptingClassGetParent(ScriptingClassPtr klass) { return xelcor_api_class_get_parent(klass); }
inline bool ScriptingClassIsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr parent)
{
    return xelcor_api_class_is_subclass_of(klass, parent, true);
}
inline bool ScriptingClassHasParent(ScriptingClassPtr klass, ScriptingClassPtr parent) { return xelcor_api_class_has_parent(klass, parent); }
inline ScriptingObjectPtr ScriptingThreadCurrent() { return xelcor_api_thread_current(); }
inline void ScriptingRegisterInternalCall(const char* name, const void* function) { xelcor_api_add_internal_call(name, function); }
inline ScriptingClassPtr ScriptingClassGetDeclaringClass(ScriptingClassPtr klass) { return xelcor_api_class_get_declaring_class(klass); }
inline bool ScriptingClassIsValueType(ScriptingClassPtr klass) { return xelcor_api_class_is_valuetype(klass); }
inline bool ScriptingClassIsEnum(ScriptingClassPtr klass) { return xelcor_api_class_is_enum(klass); }
inline bool ScriptingClassIsAbstract(ScriptingClassPtr klass) { return xelcor_api_class_is_abstract(klass); }
inline bool ScriptingClassIsInterface(ScriptingClassPtr klass) { return xelcor_api_class_is_interface(klass); }
inline bool ScriptingClassIsGeneric(ScriptingClassPtr klass) { return xelcor_api_class_is_generic(klass); }
inline bool ScriptingClassIsInflated(ScriptingClassPtr klass) { return xelcor_api_class_is_inflated(klass); }
inline uint32_t ScriptingClassGetFlags(ScriptingClassPtr klass) { return xelcor_api_class_get_flags(klass); }
inline int32_t ScriptingClassGetInstanceSize(ScriptingClassPtr klass) { return xelcor_api_class_instance_size(klass); }
inline ScriptingTypePtr ScriptingClassGetType(ScriptingClassPtr klass) { return xelcor_api_class_get_type(klass); }
inline ScriptingClassPtr ScriptingClassFromType(ScriptingTypePtr type) { return xelcor_api_class_from_type(type); }
inline ScriptingObjectPtr ScriptingClassGetReflectionType(ScriptingClassPtr klass)
{
    return klass != nullptr ? xelcor_api_type_get_object(xelcor_api_class_get_type(klass)) : nullptr;
}
inline ScriptingClassPtr ScriptingClassFromReflectionType(ScriptingObjectPtr typeObject)
{
    return typeObject != nullptr ? xelcor_api_class_from_type_object(typeObject) : nullptr;
}
inline ScriptingImagePtr ScriptingClassGetImage(ScriptingClassPtr klass) { return xelcor_api_class_get_image(klass); }
inline const char* ScriptingClassGetAssemblyName(ScriptingClassPtr klass) { return xelcor_api_class_get_assemblyname(klass); }
inline ScriptingClassPtr ScriptingClassFromName(ScriptingImagePtr image, const char* namespaze, const char* name)
{
    return xelcor_api_class_from_name(image, namespaze, name);
}
inline ScriptingTypePtr ScriptingClassGetEnumBaseType(ScriptingClassPtr klass) { return xelcor_api_class_enum_basetype(klass); }
inline bool ScriptingClassHasAttribute(ScriptingClassPtr klass, ScriptingClassPtr attribute)
{
    return xelcor_api_class_has_attribute(klass, attribute);
}
inline int32_t ScriptingClassGetArrayElementSize(ScriptingClassPtr klass) { return xelcor_api_class_array_element_size(klass); }
inline ScriptingFieldPtr ScriptingClassGetFieldFromName(ScriptingClassPtr klass, const char* name)
{
    return xelcor_api_class_get_field_from_name(klass, name);
}

inline const char* ScriptingMethodGetName(ScriptingMethodHandle method) { return xelcor_api_method_get_name(method.GetMethod()); }
inline int ScriptingMethodGetParameterCount(ScriptingMethodHandle method) { return xelcor_api_method_get_param_count(method.GetMethod()); }
// Null past the parameter count.
inline ScriptingTypePtr ScriptingMethodGetParameterType(ScriptingMethodHandle method, int index)
{
    return index >= 0 && index < ScriptingMethodGetParameterCount(method) ? xelcor_api_method_get_param(method.GetMethod(), index)
                                                                           : nullptr;
}
inline ScriptingTypePtr ScriptingMethodGetReturnType(ScriptingMethodHandle method) { return xelcor_api_method_get_return_type(method.GetMethod()); }
inline ScriptingClassPtr ScriptingMethodGetClass(ScriptingMethodHandle method) { return xelcor_api_method_get_class(method.GetMethod()); }
inline bool ScriptingMethodIsInstance(ScriptingMethodHandle method) { return xelcor_api_method_is_instance(method.GetMethod()); }
inline bool ScriptingMethodHasAttribute(ScriptingMethodHandle method, ScriptingClassPtr attribute)
{
    return xelcor_api_method_has_attribute(method.GetMethod(), attribute);
}

inline const char* ScriptingFieldGetName(ScriptingFieldPtr field) { return xelcor_api_field_get_name(field); }
inline uint32_t ScriptingFieldGetFlags(ScriptingFieldPtr field) { return xelcor_api_field_get_flags(field); }
inline ScriptingClassPtr ScriptingFieldGetParent(ScriptingFieldPtr field) { return xelcor_api_field_get_parent(field); }
inline int32_t ScriptingFieldGetOffset(ScriptingFieldPtr field) { return xelcor_api_field_get_offset(field); }
inline ScriptingTypePtr ScriptingFieldGetType(ScriptingFieldPtr field) { return xelcor_api_field_get_type(field); }
inline bool ScriptingFieldHasAttribute(ScriptingFieldPtr field, ScriptingClassPtr attribute) { return xelcor_api_field_has_attribute(field, attribute); }

inline int32_t ScriptingTypeGetTypeCode(ScriptingTypePtr type) { return xelcor_api_type_get_type(type); }
inline ScriptingClassPtr ScriptingTypeGetClassOrElementClass(ScriptingTypePtr type) { return xelcor_api_type_get_class_or_element_class(type); }
// The caller frees the text with xelcor_api_free.
inline char* ScriptingTypeGetName(ScriptingTypePtr type) { return xelcor_api_type_get_name(type); }

// No constructor runs; null when the runtime raised while preparing the class.
inline ScriptingObjectPtr ScriptingObjectNew(ScriptingClassPtr klass) { return xelcor_api_object_new(klass); }
inline void ScriptingObjectRunDefaultConstructor(ScriptingObjectPtr object) { xelcor_api_runtime_object_init(object); }
// Runs the parameterless constructor; an exception is logged, not passed on.
void ScriptingRunDefaultConstructor(ScriptingObjectPtr object);
inline ScriptingClassPtr ScriptingObjectGetClass(ScriptingObjectPtr object) { return xelcor_api_object_get_class(object); }
inline ScriptingMethodHandle ScriptingObjectGetVirtualMethod(ScriptingObjectPtr object, ScriptingMethodHandle method)
{
    return ScriptingMethodHandle(xelcor_api_object_get_virtual_method(object, method.GetMethod()));
}
inline ScriptingObjectPtr ScriptingObjectBox(ScriptingClassPtr klass, void* value) { return xelcor_api_value_box(klass, value); }
inline void* ScriptingObjectUnbox(ScriptingObjectPtr object) { return xelcor_api_object_unbox(object); }

inline ScriptingStringPtr ScriptingStringNew(const char* text) { return xelcor_api_string_new_from_cstring(text); }
inline ScriptingStringPtr ScriptingStringNewWithLength(const char* text, uint32_t byteCount) { return xelcor_api_string_new_len(text, byteCount); }
inline ScriptingStringPtr ScriptingStringNew(const std::string& text)
{
    return ScriptingStringNewWithLength(text.data(), static_cast<uint32_t>(text.size()));
}
// Whether the string already holds what ScriptingStringNewWithLength would make of the bytes.
inline bool ScriptingStringEqualsUTF8(ScriptingStringPtr string, const char* text, uint32_t byteCount)
{
    return xelcor_api_string_equals_utf8(string, text, byteCount);
}

// One-dimensional; the element size is not used.
inline ScriptingArrayPtr ScriptingArrayNew(ScriptingClassPtr elementClass, int32_t elementSize, uintptr_t length)
{
    return xelcor_api_array_new(elementClass, length);
}
inline ScriptingClassPtr ScriptingArrayClassGet(ScriptingClassPtr elementClass, uint32_t rank) { return xelcor_api_array_class_get(elementClass, rank); }
inline int32_t ScriptingArrayGetElementSize(ScriptingClassPtr arrayClass) { return xelcor_api_array_element_size(arrayClass); }

// Always pinned: the engine holds wrappers for as long as their native objects live.
inline uint32_t ScriptingGCHandleNew(ScriptingObjectPtr object) { return xelcor_api_gchandle_new(object, true); }
inline void ScriptingGCHandleFree(uint32_t handle) { xelcor_api_gchandle_free(handle); }
inline ScriptingObjectPtr ScriptingGCHandleGetTarget(uint32_t handle) { return xelcor_api_gchandle_get_target(handle); }
inline void ScriptingGCCollect() { xelcor_api_gc_collect(0); }

inline ScriptingImagePtr ScriptingGetCorlibImage() { return xelcor_api_get_corlib(); }
inline ScriptingDomainPtr ScriptingGetCurrentDomain() { return xelcor_api_domain_get(); }
inline ScriptingObjectPtr ScriptingThreadAttach(ScriptingDomainPtr domain) { return xelcor_api_thread_attach(domain); }
inline void ScriptingThreadDetach(ScriptingObjectPtr thread) { xelcor_api_thread_detach(thread); }

inline void* ScriptingLivenessBegin(ScriptingClassPtr filter, int32_t maximumCount, XelcorLivenessReportCallback report, void* userData,
                                    XelcorLivenessWorldCallback stopWorld, XelcorLivenessWorldCallback startWorld)
{
    return xelcor_api_liveness_calculation_begin(filter, maximumCount, report, userData, stopWorld, startWorld);
}
inline void ScriptingLivenessFromRoot(ScriptingObjectPtr root, void* state) { xelcor_api_liveness_calculation_from_root(root, state); }
inline void ScriptingLivenessFromStatics(void* state) { xelcor_api_liveness_calculation_from_statics(state); }
inline void ScriptingLivenessEnd(void* state) { xelcor_api_liveness_calculation_end(state); }
