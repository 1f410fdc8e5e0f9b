#pragma once

// The kit's collections' fixed texts: the pair format of their text forms and the exceptions
// they raise with fixed messages.

#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace Quillomar::CollectionTexts
{
// "key: value"; a null reference reads as "null".
System::String* PairText(System::String* keyText, System::String* valueText);

// The text of a key or value, whatever its type.
template <typename T>
System::String* TextOf(const T& value)
{
    if constexpr (xelcor::kIsManagedReference<T>)
        return value == nullptr ? nullptr : reinterpret_cast<System::Object*>(value)->ToStringVirtual();
    else
        return System::Boxed(value)->ToStringVirtual();
}

// ArgumentException: an ordered table's insert of a key it holds already.
[[noreturn]] void RaiseKeyAlreadyInTable();
// NotSupportedException: any write through a read-only table.
[[noreturn]] void RaiseReadOnlyTable();
}
