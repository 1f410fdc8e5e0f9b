/*
 * Keeps a process-wide table of classes by name and edits or searches their method maps. Lookup
 * climbs the superclass chain, while adding and replacing touch only the class passed in, so a
 * subclass gets an override and its superclass stays as it was.
 */
#include "Platform/Host/ObjectRuntime.h"

#include <memory>

namespace
{
// Each class is its own heap object and nothing here erases one, so raw class pointers and
// superclass links stay valid.
std::map<std::string, std::unique_ptr<HostObjCClass>>& Classes()
{
    static std::map<std::string, std::unique_ptr<HostObjCClass>> classes;
    return classes;
}
}  // namespace

HostObjCClass* HostObjCRegisterClass(const std::string& name, HostObjCClass* superclass)
{
    // Indexing makes an empty slot for a new name. A name already registered gives back the
    // existing class, and the superclass passed is ignored.
    std::unique_ptr<HostObjCClass>& slot = Classes()[name];
    if (!slot)
    {
        slot = std::make_unique<HostObjCClass>();
        slot->name = name;
        slot->superclass = superclass;
    }
    return slot.get();
}

HostObjCClass* HostObjCGetClass(const std::string& name)
{
    auto found = Classes().find(name);
    return found == Classes().end() ? nullptr : found->second.get();
}

const HostObjCMethod* HostClassGetInstanceMethod(const HostObjCClass* cls, const std::string& selector)
{
    // The search starts at the class itself, so its own method hides an inherited one.
    for (; cls != nullptr; cls = cls->superclass)
    {
        auto found = cls->methods.find(selector);
        if (found != cls->methods.end())
            return &found->second;
    }
    return nullptr;
}

bool HostClassAddMethod(HostObjCClass* cls, const std::string& selector, HostIMP implementation, const std::string& types)
{
    if (cls == nullptr || cls->methods.count(selector) != 0)
        return false;
    cls->methods[selector] = HostObjCMethod{implementation, types};
    return true;
}

HostIMP HostClassReplaceMethod(HostObjCClass* cls, const std::string& selector, HostIMP implementation,
                               const std::string& types)
{
    if (cls == nullptr)
        return nullptr;
    auto found = cls->methods.find(selector);
    if (found == cls->methods.end())
    {
        cls->methods[selector] = HostObjCMethod{implementation, types};
        return nullptr;
    }
    // The class's own type encoding stays, as the platform keeps it.
    HostIMP previous = found->second.implementation;
    found->second.implementation = implementation;
    return previous;
}
