#pragma once

#include <string>

#include "Platform/Host/ObjectRuntime.h"

// Installs an implementation for a method the class already answers (its own or inherited),
// with that method's type encoding: added to the class itself, or replacing the class's own.
// A selector the class does not answer at all is a broken shell rule: asserted, nothing installed.
void ObjCSetKnownInstanceMethod(HostObjCClass* cls, const std::string& selector, HostIMP implementation);
