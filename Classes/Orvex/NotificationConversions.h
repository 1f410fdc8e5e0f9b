#pragma once

#include <string>

#include "Platform/Host/PlatformObject.h"
#include "Runtime/Mono/ScriptingWrappers.h"

// Conversions between the platform's objects (dictionaries, arrays, strings, data, dates,
// numbers) and the managed class library's (Hashtable, ArrayList and any IDictionary or IList,
// strings, DateTime, boxed numbers). A key that is no string, a value of another kind, nesting
// deeper than kNotificationConversionDepth or a collection that holds itself raises
// OrvexException "Invalid key/value type." into the calling managed code.
constexpr int kNotificationConversionDepth = 64;

// Platform dates count from 2001-01-01; managed ticks from 0001-01-01, in 100 ns.
constexpr int64_t kReferenceDateTicks = 631139040000000000;

ScriptingObjectPtr NSDictionaryToManagedHashtable(const HostObjectRef& dictionary);
ScriptingObjectPtr NSObjectToManaged(const HostObjectRef& value);
HostObjectRef ManagedDictionaryToNSDictionary(ScriptingObjectPtr dictionary);
HostObjectRef ManagedObjectToNSObject(ScriptingObjectPtr value);
HostObjectRef ManagedStringToNSString(ScriptingStringPtr string);
std::string NSStringToStdString(const HostObjectRef& string);
