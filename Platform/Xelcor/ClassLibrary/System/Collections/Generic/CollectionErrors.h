#pragma once

// The exceptions the generic collections raise, with the core library's messages.

namespace System::Collections::Generic
{
[[noreturn]] void RaiseCollectionModified();
[[noreturn]] void RaiseArgumentOutOfRange(const char* parameter);
[[noreturn]] void RaiseCollectionEmpty();
[[noreturn]] void RaiseKeyNotFound();
[[noreturn]] void RaiseDuplicateKey();
[[noreturn]] void RaiseNullKey();
}
