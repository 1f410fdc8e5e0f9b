#pragma once

#include <map>
#include <string>

// Stand-in for the platform's object runtime as far as the shell uses it: classes by name with
// a superclass and their own instance methods (selector, implementation, type encoding), the
// lookup through the superclasses, and adding or replacing a method at run time. An
// implementation is an untyped function pointer its caller casts back to the method's
// signature, the receiver first. Classes live for the process. Main thread only.
using HostIMP = void (*)();

struct HostObjCMethod
{
    HostIMP implementation = nullptr;
    std::string typeEncoding;
};

struct HostObjCClass
{
    std::string name;
    HostObjCClass* superclass = nullptr;
    std::map<std::string, HostObjCMethod> methods;  // this class's own
};

// The class of that name, made (with the superclass) on first registration.
HostObjCClass* HostObjCRegisterClass(const std::string& name, HostObjCClass* superclass);
// Null when no class of that name was registered.
HostObjCClass* HostObjCGetClass(const std::string& name);
// The method the class answers for the selector, its own or inherited; null when none.
const HostObjCMethod* HostClassGetInstanceMethod(const HostObjCClass* cls, const std::string& selector);
// Adds the method to the class itself; false (and nothing changed) when the class already
// defines one for the selector. An inherited method is overridden, not changed.
bool HostClassAddMethod(HostObjCClass* cls, const std::string& selector, HostIMP implementation, const std::string& types);
// Sets the class's own implementation, adding the method when the class has none of its own;
// answers the implementation it replaced, null when it added one.
HostIMP HostClassReplaceMethod(HostObjCClass* cls, const std::string& selector, HostIMP implementation,
                               const std::string& types);
