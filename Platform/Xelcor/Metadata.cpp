/*
 * Builds and searches the runtime's type records: images, classes, methods, fields and properties.
 * A class record is first seeded, then given its parent and members, and then completed by
 * FinishClass, which derives its interface list, method table, interface map and reference offsets
 * before marking it described. One registry behind one recursive mutex lists the images and the
 * registered classes. Records are allocated once and kept, so a pointer to one can be used after
 * the lock is released. Lookups walk these lists and return null when nothing matches.
 */
#include "Platform/Xelcor/Metadata.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include <mutex>

namespace xelcor
{
XelcorClass* ArrayBaseClass();

namespace
{
struct MetadataRegistry
{
    std::recursive_mutex mutex;  // recursive: describing a class may describe the classes it names
    std::vector<XelcorImage*> images;
    std::vector<XelcorClass*> classes;
};

// Never destroyed: metadata stays valid for code that runs during process exit.
MetadataRegistry& Registry()
{
    static MetadataRegistry* registry = new MetadataRegistry();
    return *registry;
}

// Compares only the name and the parameter count. Parameter types are left to SameParameterTypes,
// so that callers can prefer an exact match and still fall back on a looser one.
bool SameSignature(const XelcorMethod* a, const XelcorMethod* b)
{
    return std::strcmp(a->name, b->name) == 0 && a->ParameterCount() == b->ParameterCount();
}

// Separate type records can describe the same type, so their contents are compared and not their
// addresses. The byRef flag counts: a parameter passed by reference differs from one of the same
// class passed by value.
bool SameType(const XelcorType* x, const XelcorType* y)
{
    return x->typeCode == y->typeCode && x->klass == y->klass && x->byRef == y->byRef;
}

bool SameParameterTypes(const XelcorMethod* a, const XelcorMethod* b)
{
    if (a->ParameterCount() != b->ParameterCount())
        return false;
    for (size_t i = 0; i < a->parameterTypes.size(); ++i)
    {
        if (!SameType(a->parameterTypes[i], b->parameterTypes[i]))
            return false;
    }
    return true;
}

// Names made at run time live as long as the metadata that points at them: for the process.
const char* KeepName(const std::string& name)
{
    char* stored = new char[name.size() + 1];
    std::memcpy(stored, name.c_str(), name.size() + 1);
    return stored;
}

// The setter's value is its last parameter; an indexer's index parameters come before it.
const XelcorType* SetterValueType(const XelcorMethod* setter)
{
    return setter->parameterTypes.empty() ? nullptr : setter->parameterTypes.back();
}

// A property has one type, so accessors that disagree mean the class was described wrongly. The
// process stops at once and names both types, instead of running on with contradictory metadata. A
// property with a single accessor has nothing to compare and passes.
void RefuseAccessorsOfDifferentTypes(const XelcorClass* klass, const char* name, const XelcorMethod* getter,
                                     const XelcorMethod* setter)
{
    if (getter == nullptr || setter == nullptr)
        return;
    const XelcorType* value = SetterValueType(setter);
    if (value != nullptr && SameType(getter->returnType, value))
        return;
    std::fprintf(stderr, "Managed class %s: the property '%s' has a getter of type %s and a setter of type %s.\n",
                 FullName(klass).c_str(), name, TypeName(getter->returnType).c_str(),
                 value != nullptr ? TypeName(value).c_str() : "(no value parameter)");
    std::abort();
}

// The slot a virtual method takes over: the one of exactly its parameter types, else an inherited
// one of its name and parameter count. Overloads of one name and arity declared by one class keep
// slots of their own.
int32_t FindOverriddenSlot(const XelcorClass* klass, const XelcorMethod* method)
{
    int32_t inherited = -1;
    for (size_t i = 0; i < klass->vtable.size(); ++i)
    {
        const XelcorMethod* existing = klass->vtable[i];
        if (!SameSignature(existing, method))
            continue;
        if (SameParameterTypes(existing, method))
            return static_cast<int32_t>(i);
        // A loose match is only remembered, because an exact one may follow in a later slot. Slots
        // already taken by this class do not count: once it has added F(int) as a new method, its
        // F(string) does not match that slot and, with no inherited F of one parameter, gets -1
        // and a slot of its own.
        if (existing->klass != klass)
            inherited = static_cast<int32_t>(i);
    }
    return inherited;
}

bool ImplementsInterfaceMethod(const XelcorMethod* candidate, const XelcorClass* interfaceClass,
                               const XelcorMethod* interfaceMethod)
{
    if (candidate->ParameterCount() != interfaceMethod->ParameterCount())
        return false;
    if (std::strcmp(candidate->name, interfaceMethod->name) == 0)
        return true;
    // Explicit implementations carry the interface's full name: "System.IDisposable.Dispose".
    std::string qualified = FullName(interfaceClass) + "." + interfaceMethod->name;
    return qualified == candidate->name;
}

void AddUnique(std::vector<XelcorClass*>& list, XelcorClass* klass)
{
    for (XelcorClass* existing : list)
        if (existing == klass)
            return;
    list.push_back(klass);
}

// Replaces the declared list with the full one: the parent's interfaces first, then each declared
// interface followed by those it inherits, without duplicates. Going one level deep is enough
// because a finished interface already has a flattened list, so the parent and the declared
// interfaces must be finished before this class.
void CollectInterfaces(XelcorClass* klass)
{
    std::vector<XelcorClass*> all;
    if (klass->parent != nullptr)
        all = klass->parent->interfaces;
    for (XelcorClass* declared : klass->interfaces)
    {
        AddUnique(all, declared);
        for (XelcorClass* inherited : declared->interfaces)
            AddUnique(all, inherited);
    }
    klass->interfaces = std::move(all);
}

// Starting from a copy of the parent's table keeps the slot number of an inherited method the same
// in each subclass, which is what lets ResolveVirtualMethod index a derived table with a base
// method's slot. An override replaces the entry in place and a new virtual method is appended:
// after a parent table of 4 entries, the first new method gets slot 4. An interface starts with an
// empty table.
void BuildMethodTable(XelcorClass* klass)
{
    if (klass->parent != nullptr && !klass->IsInterface())
        klass->vtable = klass->parent->vtable;
    for (XelcorMethod* method : klass->methods)
    {
        if ((method->flags & kMethodVirtual) == 0)
            continue;
        int32_t slot = FindOverriddenSlot(klass, method);
        if (slot < 0)
        {
            slot = static_cast<int32_t>(klass->vtable.size());
            klass->vtable.push_back(method);
        }
        else
            klass->vtable[slot] = method;
        method->slot = slot;
    }
}

// Searches the finished method table, so inherited methods can implement an interface too. The map
// is built afresh for each class over its full interface list, so an override here also takes
// effect for interfaces declared by a base. Without an exact match the last candidate in the table
// is used. An interface method without a candidate gets no entry.
void BuildInterfaceMap(XelcorClass* klass)
{
    if (klass->IsInterface())
        return;
    for (XelcorClass* interfaceClass : klass->interfaces)
        for (XelcorMethod* interfaceMethod : interfaceClass->methods)
        {
            if (!interfaceMethod->IsVirtual())
                continue;
            // Of overloads with one name and arity, the one of exactly the interface's types.
            XelcorMethod* implementation = nullptr;
            XelcorMethod* exact = nullptr;
            for (XelcorMethod* candidate : klass->vtable)
                if (ImplementsInterfaceMethod(candidate, interfaceClass, interfaceMethod))
                {
                    implementation = candidate;
                    if (SameParameterTypes(candidate, interfaceMethod))
                        exact = candidate;
                }
            if (exact != nullptr)
                implementation = exact;
            if (implementation != nullptr)
                klass->interfaceImplementations.emplace_back(interfaceMethod, implementation);
        }
}

// A by-reference type holds the address of a variable, not an object reference, so it is refused
// whatever class it names. Embedded value types also give false, and BuildReferenceOffsets expands
// them separately.
bool IsReferenceType(const XelcorType* type)
{
    if (type->byRef)
        return false;
    switch (type->typeCode)
    {
        case kTypeString:
        case kTypeClass:
        case kTypeObject:
        case kTypeSZArray:
        case kTypeGenericInstance:
            return true;
        default:
            return false;
    }
}

// Lists the byte offsets where the liveness walk reads references, starting with the parent's. An
// embedded value contributes its own references: in a reference class, a value field at offset 24
// whose value has references at 0 and 8 adds 24 and 32. In a value type, a field at offset
// kObjectHeaderSize is recorded as 0.
void BuildReferenceOffsets(XelcorClass* klass)
{
    if (klass->parent != nullptr && !klass->IsValueType())
        klass->referenceOffsets = klass->parent->referenceOffsets;
    // Offsets of value types are kept relative to the unboxed value.
    int32_t base = klass->IsValueType() ? -static_cast<int32_t>(kObjectHeaderSize) : 0;
    for (XelcorField* field : klass->fields)
    {
        if ((field->flags & kFieldStatic) != 0)
            continue;
        if (IsReferenceType(field->type))
            klass->referenceOffsets.push_back(field->offset + base);
        else if (field->type->typeCode == kTypeValueType && !field->type->byRef && field->type->klass->describe != nullptr)
        {
            // The value's class is reached through describe() and not read directly from the
            // field's type, because its offsets exist only once that class has been finished.
            XelcorClass* valueClass = field->type->klass->describe();
            int32_t valueStart = field->offset + base;
            for (int32_t inner : valueClass->referenceOffsets)
                klass->referenceOffsets.push_back(valueStart + inner);
        }
    }
}

// Finds the slot that Finalize holds in the root class and checks whether this class has another
// method there. Since tables are copied from the parent, an override inherited from a base counts
// as well. The root compared with itself gives false, so declaring Finalize there does not make
// each object finalizable.
bool OverridesFinalize(const XelcorClass* klass)
{
    const XelcorClass* root = klass;
    while (root->parent != nullptr)
        root = root->parent;
    for (size_t i = 0; i < klass->vtable.size() && i < root->vtable.size(); ++i)
        if (std::strcmp(root->vtable[i]->name, "Finalize") == 0)
            return klass->vtable[i] != root->vtable[i];
    return false;
}
}

// Fills in what is known before the class is described. Other classes can already point at the
// record and its two type entries while its parent, members and tables are still empty, which lets
// classes refer to each other.
void InitializeClassRecord(XelcorClass* record, const ClassSeed& seed)
{
    record->name = seed.name;
    record->namespaze = seed.namespaze;
    record->image = FindOrCreateImage(seed.imageName);
    record->kind = seed.kind;
    record->flags = kTypeAttributePublic;
    record->instanceSize = seed.instanceSize;
    record->valueSize = seed.valueSize;
    record->rank = 0;
    record->byvalType = {seed.typeCode, record, false};
    record->byrefType = {seed.typeCode, record, true};
    record->describe = seed.describe;
    record->describeState.store(kDescribeNone);
    record->initState.store(XelcorInitState::kNotInitialized);
}

// Holds the registry lock for the whole description and claims the class by moving its state from
// none to running. Another thread waits at the lock and then finds the state already changed. The
// same thread, coming back through a cycle of classes, passes the recursive lock, finds the class
// running and does not describe it again, which ends the recursion.
DescribeScope::DescribeScope(XelcorClass* record)
{
    Registry().mutex.lock();
    int32_t expected = kDescribeNone;
    m_ShouldDescribe = record->describeState.compare_exchange_strong(expected, kDescribeRunning);
}

// The lock was taken whether or not the class was claimed, so it is released in both cases.
DescribeScope::~DescribeScope()
{
    Registry().mutex.unlock();
}

void FinishClass(XelcorClass* klass)
{
    if (klass->kind == XelcorClassKind::kReference && klass->parent == nullptr && klass->instanceSize < 16)
        klass->instanceSize = 16;
    // The order matters. The interface map needs the flattened interface list and the finished
    // method table, and the finalizer test reads the method table too. The parent must be finished
    // first because its tables are copied.
    CollectInterfaces(klass);
    BuildMethodTable(klass);
    BuildInterfaceMap(klass);
    BuildReferenceOffsets(klass);
    klass->hasFinalizer = !klass->IsValueType() && OverridesFinalize(klass);
    {
        std::lock_guard<std::recursive_mutex> lock(Registry().mutex);
        Registry().classes.push_back(klass);
        // Inflated and array classes are listed in the registry but not in their image. An
        // inflated class has the same name as its generic definition, so listing it would make the
        // lookup by name in ClassFromName ambiguous.
        if (!klass->isInflated && klass->kind != XelcorClassKind::kArray && klass->image != nullptr)
            klass->image->classes.push_back(klass);
    }
    // Stored last with release order, so a thread that reads the done state with acquire order
    // also sees the completed tables.
    klass->describeState.store(kDescribeDone, std::memory_order_release);
}

// The name is kept as a pointer and not copied, so it must live as long as the record, as a
// literal or a string from KeepName does. Virtual methods must be added before FinishClass, which
// gives them their slots.
XelcorMethod* AddMethodRecord(XelcorClass* klass, const char* name, uint32_t flags, XelcorType* returnType,
                              std::vector<XelcorType*> parameterTypes, XelcorInvoker invoker, void* function)
{
    auto* method = new XelcorMethod();
    method->name = name;
    method->klass = klass;
    method->returnType = returnType;
    method->parameterTypes = std::move(parameterTypes);
    method->flags = flags;
    // -1 means no slot. BuildMethodTable replaces it for virtual methods, and the others keep it.
    method->slot = -1;
    method->invoker = invoker;
    method->function = function;
    klass->methods.push_back(method);
    return method;
}

// For an instance field the offset counts from the start of the object, header included, even in a
// value type, where BuildReferenceOffsets subtracts the header. The liveness walk reads a static
// field through staticAddress and skips it when that is null.
XelcorField* AddFieldRecord(XelcorClass* klass, const char* name, XelcorType* type, uint32_t flags, int32_t offset,
                            void* staticAddress)
{
    auto* field = new XelcorField();
    field->name = name;
    field->parent = klass;
    field->type = type;
    field->flags = flags;
    field->offset = offset;
    field->staticAddress = staticAddress;
    klass->fields.push_back(field);
    return field;
}

const char* AccessorName(const char* prefix, const char* propertyName)
{
    return KeepName(std::string(prefix) + propertyName);
}

void AddPropertyRecord(XelcorClass* klass, const char* name, XelcorMethod* getter, XelcorMethod* setter)
{
    RefuseAccessorsOfDifferentTypes(klass, name, getter, setter);
    auto* property = new XelcorProperty();
    property->name = name;
    property->parent = klass;
    property->getter = getter;
    property->setter = setter;
    klass->properties.push_back(property);
}

// Finds the accessors among the methods already added, so it must be called after them. The count
// of -1 accepts any number of parameters, so of several overloads the one added first is taken. A
// name without a match leaves that accessor null.
void AddProperty(XelcorClass* klass, const char* name, const char* getterName, const char* setterName)
{
    AddPropertyRecord(klass, name, getterName != nullptr ? FindMethodInClass(klass, getterName, -1) : nullptr,
                      setterName != nullptr ? FindMethodInClass(klass, setterName, -1) : nullptr);
}

MethodBuilder& MethodBuilder::GenericDefinition()
{
    m_Method->isGenericDefinition = true;
    // The invoke path recognises an uncallable generic definition by its null invoker and raises
    // an exception instead of calling it.
    m_Method->invoker = nullptr;
    return *this;
}

MethodBuilder& MethodBuilder::Inflated()
{
    m_Method->isInflated = true;
    return *this;
}

// The search and the insertion happen under one hold of the lock, so two threads asking for the
// same definition get the same record.
XelcorClass* GenericDefinitionRecord(const char* imageName, const char* namespaze, const char* name)
{
    MetadataRegistry& registry = Registry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    XelcorImage* image = FindOrCreateImage(imageName);
    for (XelcorClass* klass : image->classes)
        if (klass->isGenericDefinition && std::strcmp(klass->name, name) == 0 && std::strcmp(klass->namespaze, namespaze) == 0)
            return klass;
    XelcorClass* klass = NewClassRecord({imageName, namespaze, name, XelcorClassKind::kReference, kTypeClass, 16, 8, nullptr});
    klass->isGenericDefinition = true;
    klass->flags = kTypeAttributePublic | kTypeAttributeSerializable;
    // The definition has no describe function and no members to add, so it is marked done at once
    // and listed here by hand, without passing through FinishClass.
    klass->describeState.store(kDescribeDone);
    registry.classes.push_back(klass);
    image->classes.push_back(klass);
    return klass;
}

XelcorClass* NewClassRecord(const ClassSeed& seed)
{
    auto* record = new XelcorClass();
    InitializeClassRecord(record, seed);
    return record;
}

XelcorClass* NewInflatedRecord(const ClassSeed& seed, std::initializer_list<XelcorClass*> arguments)
{
    XelcorClass* record = NewClassRecord(seed);
    if (arguments.size() == 0)
    {
        // A non-generic class written as a template without arguments (System.Action).
        record->byvalType.typeCode = record->byrefType.typeCode = seed.kind == XelcorClassKind::kReference ? kTypeClass : kTypeValueType;
        return record;
    }
    record->isInflated = true;
    // Two instantiations such as a list of integers and a list of strings share this definition
    // record and differ in their arguments. FindInflatedClass searches by exactly that pair.
    record->genericDefinition = GenericDefinitionRecord(seed.imageName, seed.namespaze, seed.name);
    record->genericArguments.assign(arguments.begin(), arguments.end());
    return record;
}

XelcorImage* FindOrCreateImage(const char* imageName)
{
    if (imageName == nullptr)
        return nullptr;
    MetadataRegistry& registry = Registry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    // FindImage takes the same mutex again, which works because it is recursive. Keeping the outer
    // hold until the new image is listed prevents two images with one name.
    if (XelcorImage* image = FindImage(imageName))
        return image;
    auto* image = new XelcorImage();
    image->name = imageName;
    auto* assembly = new XelcorAssembly();
    assembly->name = image->name;
    // "Game.dll" has 8 characters and is cut to the first 4, "Game". The size test leaves a name
    // that is only ".dll" whole, so the assembly name does not become empty.
    if (assembly->name.size() > 4 && assembly->name.compare(assembly->name.size() - 4, 4, ".dll") == 0)
        assembly->name.resize(assembly->name.size() - 4);
    assembly->image = image;
    image->assembly = assembly;
    registry.images.push_back(image);
    return image;
}

XelcorImage* FindImage(const char* imageName)
{
    MetadataRegistry& registry = Registry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    for (XelcorImage* image : registry.images)
        if (image->name == imageName)
            return image;
    return nullptr;
}

XelcorAssembly* FindAssembly(const char* assemblyName)
{
    MetadataRegistry& registry = Registry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    // Accepts the name with or without its extension, so "Game" and "Game.dll" find the same
    // assembly.
    for (XelcorImage* image : registry.images)
        if (image->assembly->name == assemblyName || image->name == assemblyName)
            return image->assembly;
    return nullptr;
}

// Returns a copy, so a caller can walk the list without the lock while new classes are being
// registered.
std::vector<XelcorClass*> AllClasses()
{
    std::lock_guard<std::recursive_mutex> lock(Registry().mutex);
    return Registry().classes;
}

XelcorClass* FindInflatedClass(const XelcorClass* definition, const std::vector<XelcorClass*>& arguments)
{
    std::lock_guard<std::recursive_mutex> lock(Registry().mutex);
    for (XelcorClass* klass : Registry().classes)
        if (klass->isInflated && klass->genericDefinition == definition && klass->genericArguments == arguments)
            return klass;
    return nullptr;
}

// Finds only classes already listed in the image, which happens when they are finished or made as
// generic definitions. Nested classes are passed over, since their simple name does not identify
// them without the declaring class. A null namespace is treated as the empty one.
XelcorClass* ClassFromName(XelcorImage* image, const char* namespaze, const char* name)
{
    if (image == nullptr || name == nullptr)
        return nullptr;
    if (namespaze == nullptr)
        namespaze = "";
    std::lock_guard<std::recursive_mutex> lock(Registry().mutex);
    for (XelcorClass* klass : image->classes)
        if (klass->declaringClass == nullptr && std::strcmp(klass->name, name) == 0 && std::strcmp(klass->namespaze, namespaze) == 0)
            return klass;
    return nullptr;
}

// A class counts as its own parent here, so callers that need a strict base must compare the two
// themselves.
bool ClassHasParent(const XelcorClass* klass, const XelcorClass* parent)
{
    for (const XelcorClass* current = klass; current != nullptr; current = current->parent)
        if (current == parent)
            return true;
    return false;
}

bool ClassIsSubclassOf(const XelcorClass* klass, const XelcorClass* parent, bool checkInterfaces)
{
    if (klass == nullptr || parent == nullptr)
        return false;
    if (ClassHasParent(klass, parent))
        return true;
    if (checkInterfaces && parent->IsInterface())
    {
        if (klass == parent)
            return true;
        // One pass without recursion is enough, because CollectInterfaces has already added the
        // interfaces inherited from bases and from other interfaces.
        for (const XelcorClass* implemented : klass->interfaces)
            if (implemented == parent)
                return true;
    }
    return false;
}

// Looks only at the methods the class declares and not at those of its bases. A parameterCount of
// -1 matches any count, and the first match in order of addition is returned. Generic definitions
// are skipped because they have no invoker.
XelcorMethod* FindMethodInClass(const XelcorClass* klass, const char* name, int32_t parameterCount)
{
    if (klass == nullptr || name == nullptr)
        return nullptr;
    for (XelcorMethod* method : klass->methods)
    {
        if (method->isGenericDefinition || std::strcmp(method->name, name) != 0)
            continue;
        if (parameterCount == -1 || method->ParameterCount() == parameterCount)
            return method;
    }
    return nullptr;
}

// Turns a method named through a base class or an interface into the one that klass would run.
// Interface methods go through the interface map, because their slots number the interface's own
// table and not the class's. When klass is unrelated to the method's class, the method comes back
// unchanged.
XelcorMethod* ResolveVirtualMethod(const XelcorClass* klass, XelcorMethod* method)
{
    if (klass == nullptr || method == nullptr || !method->IsVirtual())
        return method;
    if (method->klass->IsInterface())
    {
        for (const auto& [interfaceMethod, implementation] : klass->interfaceImplementations)
            if (interfaceMethod == method)
                return implementation;
        return method;
    }
    // As an unsigned value a slot of -1 becomes the largest size_t, so this one test also catches
    // a virtual method that has not been given a slot yet.
    if (static_cast<size_t>(method->slot) >= klass->vtable.size())
        return method;
    // A class's table holds only its own methods and its bases': finding the method itself in its
    // slot (one not overridden) answers without walking up to the method's class.
    XelcorMethod* inSlot = klass->vtable[size_t(method->slot)];
    if (inSlot == method || ClassHasParent(klass, method->klass))
        return inSlot;
    return method;
}

// The walk goes from the class up to its root, so a field that hides one of the same name in a
// base is found first.
XelcorField* FindField(const XelcorClass* klass, const char* name)
{
    for (const XelcorClass* current = klass; current != nullptr && name != nullptr; current = current->parent)
        for (XelcorField* field : current->fields)
            if (std::strcmp(field->name, name) == 0)
                return field;
    return nullptr;
}

// The block is scanned but never collected, so references stored in the cells keep their objects
// alive although the class record itself is in native memory.
XelcorClassCells* AllocateClassCells()
{
    return static_cast<XelcorClassCells*>(AllocateUncollectable(sizeof(XelcorClassCells)));
}

XelcorClass* ArrayClassOf(XelcorClass* elementClass)
{
    if (elementClass == nullptr)
        return nullptr;
    // Published complete (below), so a reader that sees it needs no lock.
    if (XelcorClass* made = elementClass->arrayClass.load(std::memory_order_acquire))
        return made;
    MetadataRegistry& registry = Registry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    // Checked again because another thread may have made the class between the first load and the
    // lock. Without this one element type could get two array classes, and comparisons by class
    // pointer would fail. Relaxed order is enough here, since the mutex already orders the two
    // threads.
    if (XelcorClass* made = elementClass->arrayClass.load(std::memory_order_relaxed))
        return made;
    XelcorClass* parent = ArrayBaseClass();
    auto* klass = new XelcorClass();
    klass->name = KeepName(std::string(elementClass->name) + "[]");
    klass->namespaze = elementClass->namespaze;
    klass->image = elementClass->image;
    klass->parent = parent;
    klass->elementClass = elementClass;
    klass->kind = XelcorClassKind::kArray;
    klass->flags = kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable;
    klass->rank = 1;
    klass->instanceSize = static_cast<int32_t>(kArrayHeaderSize);
    klass->valueSize = sizeof(void*);
    klass->byvalType = {kTypeSZArray, klass, false};
    klass->byrefType = {kTypeSZArray, klass, true};
    // Array classes do not pass through FinishClass, so the finished tables of the base array
    // class are copied and both states are set by hand. The reference offsets stay empty, because
    // the liveness walk goes through an array's elements by the element class instead.
    klass->vtable = parent->vtable;
    klass->interfaces = parent->interfaces;
    klass->interfaceImplementations = parent->interfaceImplementations;
    klass->describeState.store(kDescribeDone);
    klass->initState.store(XelcorInitState::kInitialized);
    registry.classes.push_back(klass);
    elementClass->arrayClass.store(klass, std::memory_order_release);
    return klass;
}

// A nested class is named through its declaring class: Inner inside Outer of namespace A.B gives
// "A.B.Outer+Inner".
std::string FullName(const XelcorClass* klass)
{
    if (klass == nullptr)
        return std::string();
    if (klass->declaringClass != nullptr)
        return FullName(klass->declaringClass) + "+" + klass->name;
    if (klass->namespaze[0] == '\0')
        return klass->name;
    return std::string(klass->namespaze) + "." + klass->name;
}

std::string AssemblyDisplayName(const XelcorClass* klass)
{
    const std::string assembly = klass->image != nullptr && klass->image->assembly != nullptr ? klass->image->assembly->name : "";
    return assembly + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}

// An array is named from its element type and not from its own record, so the generic arguments of
// an element are kept and nested arrays repeat the brackets. The by-reference mark comes last: an
// array of System.Int32 passed by reference gives "System.Int32[]&".
std::string TypeName(const XelcorType* type)
{
    if (type == nullptr)
        return std::string();
    const XelcorClass* klass = type->klass;
    std::string name;
    if (klass->kind == XelcorClassKind::kArray)
        name = TypeName(&klass->elementClass->byvalType) + "[]";
    else
    {
        name = FullName(klass);
        if (klass->isInflated)
        {
            name += "<";
            for (size_t i = 0; i < klass->genericArguments.size(); ++i)
                name += (i == 0 ? "" : ",") + FullName(klass->genericArguments[i]);
            name += ">";
        }
    }
    return type->byRef ? name + "&" : name;
}
}
