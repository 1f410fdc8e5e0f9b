#pragma once

// The runtime's metadata records: images, classes, fields, methods, properties and types.
// They are plain data built once when a class is described (ClassBuilder.h) and read-only
// afterwards. They live in native memory and may point at managed objects only through
// cells that the collector scans (see XelcorClass::cells).

#include <atomic>
#include <functional>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Xelcor/ObjectLayout.h"

struct XelcorClass;
struct XelcorMethod;
struct XelcorImage;

// Element-type codes of the ECMA-335 metadata standard.
enum XelcorTypeCode : int32_t
{
    kTypeVoid = 1,
    kTypeBoolean = 2,
    kTypeChar = 3,
    kTypeSByte = 4,
    kTypeByte = 5,
    kTypeInt16 = 6,
    kTypeUInt16 = 7,
    kTypeInt32 = 8,
    kTypeUInt32 = 9,
    kTypeInt64 = 10,
    kTypeUInt64 = 11,
    kTypeSingle = 12,
    kTypeDouble = 13,
    kTypeString = 14,
    kTypePointer = 15,
    kTypeValueType = 17,
    kTypeClass = 18,
    kTypeGenericInstance = 21,
    kTypeIntPtr = 24,
    kTypeUIntPtr = 25,
    kTypeObject = 28,
    kTypeSZArray = 29,
};

// Type attribute bits (ECMA-335 TypeAttributes) that the runtime reports.
enum : uint32_t
{
    kTypeAttributePublic = 0x1,
    kTypeAttributeNestedPublic = 0x2,
    kTypeAttributeInterface = 0x20,
    kTypeAttributeAbstract = 0x80,
    kTypeAttributeSealed = 0x100,
    kTypeAttributeSerializable = 0x2000,
    kTypeAttributeBeforeFieldInit = 0x100000,
};

// Field attribute bits (ECMA-335 FieldAttributes).
enum : uint32_t
{
    kFieldPrivate = 0x1,
    kFieldFamily = 0x4,
    kFieldPublic = 0x6,
    kFieldAccessMask = 0x7,
    kFieldStatic = 0x10,
    kFieldInitOnly = 0x20,
    kFieldLiteral = 0x40,
    kFieldNotSerialized = 0x80,
};

// Method attribute bits (ECMA-335 MethodAttributes).
enum : uint32_t
{
    kMethodPrivate = 0x1,
    kMethodFamily = 0x4,
    kMethodPublic = 0x6,
    kMethodStatic = 0x10,
    kMethodVirtual = 0x40,
    kMethodAbstract = 0x400,
    kMethodSpecialName = 0x800,
};

enum class XelcorClassKind : uint8_t
{
    kReference,
    kValueType,
    kEnum,
    kInterface,
    kArray,
};

// One custom attribute at its place of use: its class, and the routine that makes an instance
// with the constructor arguments written there (none: the parameterless constructor runs).
struct XelcorAttribute
{
    XelcorClass* klass;
    std::function<XelcorObject*()> create;
};

struct XelcorType
{
    int32_t typeCode;
    XelcorClass* klass;
    bool byRef;
};

struct XelcorField
{
    const char* name;
    XelcorClass* parent;
    XelcorType* type;
    uint32_t flags;
    int32_t offset;        // instance fields: from the start of the object, header included
    void* staticAddress;   // static fields: their storage
    int64_t literalValue;  // enum constants
    std::vector<XelcorAttribute> attributes;
};

// Calls a method with the argument pointers of the runtime's invoke convention and boxes the
// result: value arguments by the address of their value, references as themselves.
using XelcorInvoker = XelcorObject* (*)(const XelcorMethod* method, void* self, void** arguments);

struct XelcorMethod
{
    const char* name;
    XelcorClass* klass;
    XelcorType* returnType;
    std::vector<XelcorType*> parameterTypes;
    uint32_t flags;
    int32_t slot;  // index into the class's method table; -1 when not virtual
    bool isGenericDefinition;
    bool isInflated;
    XelcorInvoker invoker;
    void* function;  // the typed entry: self first for instance methods
    std::vector<XelcorAttribute> attributes;

    bool IsStatic() const { return (flags & kMethodStatic) != 0; }
    bool IsVirtual() const { return slot >= 0; }
    int32_t ParameterCount() const { return static_cast<int32_t>(parameterTypes.size()); }
};

struct XelcorProperty
{
    const char* name;
    XelcorClass* parent;
    XelcorMethod* getter;
    XelcorMethod* setter;
};

struct XelcorAssembly;

struct XelcorImage
{
    std::string name;  // "mscorlib.dll"
    XelcorAssembly* assembly;
    std::vector<XelcorClass*> classes;
};

struct XelcorAssembly
{
    std::string name;  // without ".dll"
    XelcorImage* image;
};

struct XelcorDomain
{
    const char* friendlyName;
};

enum class XelcorInitState : int32_t
{
    kNotInitialized,
    kRunning,
    kInitialized,
    kFailed,
};

// Managed references a class record keeps; the block is allocated uncollectable, so the
// collector sees it wherever the record itself lives.
struct XelcorClassCells
{
    XelcorObject* typeObject;
    XelcorObject* initializationFailure;
};

struct XelcorClass
{
    const char* name;
    const char* namespaze;
    XelcorImage* image;
    XelcorClass* parent;
    XelcorClass* declaringClass;
    XelcorClass* elementClass;    // arrays: the element class; enums: the underlying class
    XelcorClass* genericDefinition;
    std::vector<XelcorClass*> genericArguments;
    XelcorClassKind kind;
    uint32_t flags;
    bool isGenericDefinition;
    bool isInflated;
    int32_t rank;
    int32_t instanceSize;  // header included
    int32_t valueSize;     // value types: the unboxed size; references: pointer size

    std::vector<XelcorClass*> interfaces;  // declared here and inherited, without duplicates
    std::vector<XelcorField*> fields;      // declared here, in declaration order
    std::vector<XelcorMethod*> methods;    // declared here, in declaration order
    std::vector<XelcorProperty*> properties;
    std::vector<XelcorAttribute> attributes;
    std::vector<XelcorMethod*> vtable;
    std::vector<std::pair<XelcorMethod*, XelcorMethod*>> interfaceImplementations;  // interface method -> implementation
    std::vector<int32_t> referenceOffsets;  // every managed reference in an instance (or unboxed value), inherited included
    std::vector<std::pair<const char*, int64_t>> enumValues;

    XelcorType byvalType;
    XelcorType byrefType;
    XelcorClassCells* cells;
    // Its one-dimensional array class, made on demand; read without the registry's lock once made,
    // since every array allocation asks for it.
    std::atomic<XelcorClass*> arrayClass;
    XelcorClass* (*describe)();  // describes the class on first call; null for run-time made classes
    void (*staticConstructor)();
    std::atomic<int32_t> describeState;
    std::atomic<XelcorInitState> initState;
    bool hasFinalizer;

    bool IsValueType() const { return kind == XelcorClassKind::kValueType || kind == XelcorClassKind::kEnum; }
    bool IsInterface() const { return kind == XelcorClassKind::kInterface; }
};

namespace xelcor
{
// Runs the describe step of a class once; recursion on the describing thread sees the
// partly described record.
void FinishClass(XelcorClass* klass);
void RegisterClassInImage(XelcorClass* klass, const char* imageName);

XelcorImage* FindOrCreateImage(const char* imageName);
XelcorImage* FindImage(const char* imageName);
XelcorAssembly* FindAssembly(const char* assemblyName);
// A snapshot: classes may be added by other threads meanwhile.
std::vector<XelcorClass*> AllClasses();

XelcorClass* ClassFromName(XelcorImage* image, const char* namespaze, const char* name);
// The described instantiation of a generic class definition with exactly these arguments; null
// when the program has none (instantiations exist only as compiled ahead of time).
XelcorClass* FindInflatedClass(const XelcorClass* definition, const std::vector<XelcorClass*>& arguments);
bool ClassIsSubclassOf(const XelcorClass* klass, const XelcorClass* parent, bool checkInterfaces);
bool ClassHasParent(const XelcorClass* klass, const XelcorClass* parent);
XelcorMethod* FindMethodInClass(const XelcorClass* klass, const char* name, int32_t parameterCount);
XelcorMethod* ResolveVirtualMethod(const XelcorClass* klass, XelcorMethod* method);
XelcorField* FindField(const XelcorClass* klass, const char* name);
XelcorClass* ArrayClassOf(XelcorClass* elementClass);
XelcorClassCells* AllocateClassCells();
std::string FullName(const XelcorClass* klass);
// "Assembly, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null": the assembly of the class
// as its qualified names show it.
std::string AssemblyDisplayName(const XelcorClass* klass);
std::string TypeName(const XelcorType* type);
}
