/*
 * Keeps a process-wide map from method names to native function pointers and looks functions up by
 * managed signature. Registration and resolution share one table behind one mutex. A failed lookup
 * gives null, and the caller then chooses whether to raise the missing-method exception that is
 * built here.
 */
#include "Platform/Xelcor/InternalCalls.h"

#include <string>
#include <unordered_map>

#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"
#include <mutex>

namespace xelcor
{
namespace
{
struct InternalCallTable
{
    std::recursive_mutex mutex;
    std::unordered_map<std::string, const void*> functions;
};

InternalCallTable& Table()
{
    static InternalCallTable* table = new InternalCallTable();  // never destroyed: used until the process ends
    return *table;
}

// The caller must hold the table's mutex, since a registration on another thread can rehash the
// map during the search.
const void* Lookup(InternalCallTable& table, const std::string& name)
{
    auto found = table.functions.find(name);
    return found != table.functions.end() ? found->second : nullptr;
}
}

void AddInternalCall(const char* name, const void* function)
{
    if (name == nullptr)
        return;
    InternalCallTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    table.functions[name] = function;  // a later registration replaces the earlier one
}

const void* ResolveInternalCall(const char* signature)
{
    if (signature == nullptr)
        return nullptr;
    InternalCallTable& table = Table();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    std::string text(signature);
    if (const void* exact = Lookup(table, text))
        return exact;
    size_t parenthesis = text.find('(');
    if (parenthesis == std::string::npos)
        return nullptr;
    // With "A.B::C(System.Int32)" the second lookup uses "A.B::C", so one registration under the
    // bare name serves each overload that has no exact entry.
    return Lookup(table, text.substr(0, parenthesis));
}

XelcorObject* NewMissingMethodException(const char* signature)
{
    return System::Exception::Create(System::MissingMethodException::Class(),
                                     System::String::FromUtf8(signature != nullptr ? signature : ""));
}

void RaiseMissingMethod(const char* signature)
{
    Raise(NewMissingMethodException(signature));
}
}
