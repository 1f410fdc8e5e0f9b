#pragma once

// The C interface of the managed runtime, the one surface the engine's scripting bridge
// calls. Records are opaque here; the layouts of objects, arrays and strings are fixed
// (ObjectLayout.h).

#include <cstddef>
#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

struct XelcorObject;
struct XelcorString;
struct XelcorArray;
struct XelcorClass;
struct XelcorMethod;
struct XelcorField;
struct XelcorProperty;
struct XelcorType;
struct XelcorImage;
struct XelcorAssembly;
struct XelcorDomain;

typedef void (*XelcorLivenessReportCallback)(XelcorObject** objects, int32_t count, void* userData);
typedef void (*XelcorLivenessWorldCallback)();

extern "C" {

// Start-up and shut-down.
void xelcor_api_set_unhandled_exception_policy(int32_t policy);
void xelcor_api_set_command_line(int32_t argumentCount, const char* arguments[]);
void xelcor_api_set_config_dir(const char* folder);
void xelcor_api_set_data_dir(const char* folder);
XelcorDomain* xelcor_api_init(const char* domainName);
void xelcor_api_shutdown();
XelcorDomain* xelcor_api_domain_get();
XelcorAssembly* xelcor_api_domain_assembly_open(XelcorDomain* domain, const char* name);
XelcorImage* xelcor_api_assembly_get_image(XelcorAssembly* assembly);
XelcorImage* xelcor_api_get_corlib();
const char* xelcor_api_image_get_name(XelcorImage* image);
void xelcor_api_free(void* memory);

// Classes.
XelcorClass* xelcor_api_class_from_name(XelcorImage* image, const char* namespaze, const char* name);
const char* xelcor_api_class_get_name(XelcorClass* klass);
const char* xelcor_api_class_get_namespace(XelcorClass* klass);
XelcorClass* xelcor_api_class_get_parent(XelcorClass* klass);
XelcorClass* xelcor_api_class_get_declaring_class(XelcorClass* klass);
XelcorClass* xelcor_api_class_get_element_class(XelcorClass* klass);
bool xelcor_api_class_is_subclass_of(XelcorClass* klass, XelcorClass* parent, bool checkInterfaces);
bool xelcor_api_class_has_parent(XelcorClass* klass, XelcorClass* parent);
bool xelcor_api_class_is_valuetype(XelcorClass* klass);
bool xelcor_api_class_is_enum(XelcorClass* klass);
bool xelcor_api_class_is_abstract(XelcorClass* klass);
bool xelcor_api_class_is_interface(XelcorClass* klass);
bool xelcor_api_class_is_generic(XelcorClass* klass);
bool xelcor_api_class_is_inflated(XelcorClass* klass);
uint32_t xelcor_api_class_get_flags(XelcorClass* klass);
int32_t xelcor_api_class_instance_size(XelcorClass* klass);
int32_t xelcor_api_class_value_size(XelcorClass* klass);
XelcorType* xelcor_api_class_get_type(XelcorClass* klass);
XelcorClass* xelcor_api_class_from_type(XelcorType* type);
XelcorClass* xelcor_api_class_from_type_object(XelcorObject* typeObject);
XelcorImage* xelcor_api_class_get_image(XelcorClass* klass);
const char* xelcor_api_class_get_assemblyname(XelcorClass* klass);
XelcorType* xelcor_api_class_enum_basetype(XelcorClass* klass);
bool xelcor_api_class_has_attribute(XelcorClass* klass, XelcorClass* attributeClass);
int32_t xelcor_api_class_array_element_size(XelcorClass* klass);
// Iteration over the class's own members in declaration order: start with *iterator = null.
XelcorMethod* xelcor_api_class_get_methods(XelcorClass* klass, void** iterator);
XelcorField* xelcor_api_class_get_fields(XelcorClass* klass, void** iterator);
XelcorProperty* xelcor_api_class_get_properties(XelcorClass* klass, void** iterator);
XelcorClass* xelcor_api_class_get_interfaces(XelcorClass* klass, void** iterator);
// The class and its bases.
XelcorField* xelcor_api_class_get_field_from_name(XelcorClass* klass, const char* name);
// The class itself only; -1 accepts any parameter count; generic definitions are skipped.
XelcorMethod* xelcor_api_class_get_method_from_name(XelcorClass* klass, const char* name, int32_t parameterCount);
XelcorClass* xelcor_api_class_get_generic_argument(XelcorClass* klass, int32_t index);
bool xelcor_api_class_run_class_constructor(XelcorClass* klass, XelcorObject** exception);

// Methods.
const char* xelcor_api_method_get_name(XelcorMethod* method);
int32_t xelcor_api_method_get_param_count(XelcorMethod* method);
XelcorType* xelcor_api_method_get_param(XelcorMethod* method, int32_t index);
XelcorType* xelcor_api_method_get_return_type(XelcorMethod* method);
XelcorClass* xelcor_api_method_get_class(XelcorMethod* method);
bool xelcor_api_method_is_instance(XelcorMethod* method);
bool xelcor_api_method_is_generic(XelcorMethod* method);
bool xelcor_api_method_is_inflated(XelcorMethod* method);
uint32_t xelcor_api_method_get_flags(XelcorMethod* method);
bool xelcor_api_method_has_attribute(XelcorMethod* method, XelcorClass* attributeClass);

// Fields.
const char* xelcor_api_field_get_name(XelcorField* field);
uint32_t xelcor_api_field_get_flags(XelcorField* field);
XelcorClass* xelcor_api_field_get_parent(XelcorField* field);
int32_t xelcor_api_field_get_offset(XelcorField* field);
XelcorType* xelcor_api_field_get_type(XelcorField* field);
bool xelcor_api_field_has_attribute(XelcorField* field, XelcorClass* attributeClass);
// The index-th attribute instance of the class (or a subclass) on the field, made with the
// arguments written at the field; null past the last.
XelcorObject* xelcor_api_field_get_attribute(XelcorField* field, XelcorClass* attributeClass, int32_t index);
void xelcor_api_field_get_value(XelcorObject* object, XelcorField* field, void* value);
void xelcor_api_field_set_value(XelcorObject* object, XelcorField* field, const void* value);
void xelcor_api_field_static_get_value(XelcorField* field, void* value);
void xelcor_api_field_static_set_value(XelcorField* field, const void* value);

// Properties.
const char* xelcor_api_property_get_name(XelcorProperty* property);
XelcorMethod* xelcor_api_property_get_get_method(XelcorProperty* property);
XelcorMethod* xelcor_api_property_get_set_method(XelcorProperty* property);

// Types.
int32_t xelcor_api_type_get_type(XelcorType* type);
bool xelcor_api_type_is_byref(XelcorType* type);
XelcorClass* xelcor_api_type_get_class_or_element_class(XelcorType* type);
// A new C string; free it with xelcor_api_free.
char* xelcor_api_type_get_name(XelcorType* type);
XelcorObject* xelcor_api_type_get_object(XelcorType* type);

// Objects.
XelcorObject* xelcor_api_object_new(XelcorClass* klass);
void xelcor_api_runtime_object_init(XelcorObject* object);
void xelcor_api_runtime_object_init_exception(XelcorObject* object, XelcorObject** exception);
XelcorClass* xelcor_api_object_get_class(XelcorObject* object);
XelcorMethod* xelcor_api_object_get_virtual_method(XelcorObject* object, XelcorMethod* method);
XelcorObject* xelcor_api_value_box(XelcorClass* klass, void* value);
void* xelcor_api_object_unbox(XelcorObject* object);
XelcorObject* xelcor_api_object_isinst(XelcorObject* object, XelcorClass* klass);

// Strings.
XelcorString* xelcor_api_string_new_from_cstring(const char* text);
XelcorString* xelcor_api_string_new_len(const char* text, uint32_t byteCount);
XelcorString* xelcor_api_string_new_utf16(const char16_t* units, int32_t length);
int32_t xelcor_api_string_length(XelcorString* string);
char16_t* xelcor_api_string_chars(XelcorString* string);
// Whether the string holds exactly the text that xelcor_api_string_new_len would make of the
// bytes (false for a null string); allocates nothing.
bool xelcor_api_string_equals_utf8(XelcorString* string, const char* text, uint32_t byteCount);

// Arrays.
XelcorArray* xelcor_api_array_new(XelcorClass* elementClass, uintptr_t length);
XelcorClass* xelcor_api_array_class_get(XelcorClass* elementClass, uint32_t rank);
uintptr_t xelcor_api_array_length(XelcorArray* array);
int32_t xelcor_api_array_element_size(XelcorClass* arrayClass);

// Garbage collection.
uint32_t xelcor_api_gchandle_new(XelcorObject* object, bool pinned);
void xelcor_api_gchandle_free(uint32_t handle);
XelcorObject* xelcor_api_gchandle_get_target(uint32_t handle);
void xelcor_api_gc_collect(int32_t generation);
// Runs the finalizers that became due; only on the main thread (the defined point).
int32_t xelcor_api_gc_run_finalizers();

// Threads.
XelcorObject* xelcor_api_thread_current();
XelcorObject* xelcor_api_thread_attach(XelcorDomain* domain);
void xelcor_api_thread_detach(XelcorObject* thread);

// Liveness walk.
void* xelcor_api_liveness_calculation_begin(XelcorClass* filter, int32_t maximumCount, XelcorLivenessReportCallback report,
                                            void* userData, XelcorLivenessWorldCallback onWorldStop,
                                            XelcorLivenessWorldCallback onWorldStart);
void xelcor_api_liveness_calculation_from_root(XelcorObject* root, void* state);
void xelcor_api_liveness_calculation_from_statics(void* state);
void xelcor_api_liveness_calculation_end(void* state);

// Invocation and exceptions.
XelcorObject* xelcor_api_runtime_invoke(XelcorMethod* method, void* object, void** arguments, XelcorObject** exception);
// A method returning System.Boolean, its result unboxed; false when an exception was raised (the
// cell tells the two apart). Per-frame callers (a coroutine's MoveNext) allocate nothing for it.
bool xelcor_api_runtime_invoke_bool(XelcorMethod* method, void* object, void** arguments, XelcorObject** exception);
// A step of an enumerator: MoveNext as xelcor_api_runtime_invoke_bool calls it and, when it moved
// and `current` is the Current of the runtime's own iterator enumerator (a plain read of the
// value just yielded, with no effect of its own), that value in the same call: *value takes it
// and *valueRead is set. Otherwise *value is left as it is and the caller calls Current itself.
bool xelcor_api_runtime_invoke_move_next(XelcorMethod* moveNext, void* object, XelcorMethod* current, XelcorObject** value,
                                         bool* valueRead, XelcorObject** exception);
XelcorObject* xelcor_api_exception_from_name(XelcorImage* image, const char* namespaze, const char* name, const char* message);
// Throws the exception into the calling managed code; never returns.
[[noreturn]] void xelcor_api_raise_exception(XelcorObject* exception);
void xelcor_api_unhandled_exception(XelcorObject* exception);
// The managed stack of the calling thread, innermost first; free it with xelcor_api_free.
char* xelcor_api_stack_trace();

// Internal calls.
void xelcor_api_add_internal_call(const char* name, const void* function);
const void* xelcor_resolve_internal_call(const char* signature);
XelcorObject* xelcor_new_missing_method_exception(const char* signature);
}

// The array's element count read in place, as xelcor_api_array_length answers it, for hot engine
// paths that would otherwise make a call per array (the layout is fixed, ObjectLayout.h).
inline uintptr_t xelcor_inline_array_length(const XelcorArray* array) { return static_cast<uintptr_t>(array->maxLength); }
