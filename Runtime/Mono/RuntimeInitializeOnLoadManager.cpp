/*
 * Runs the listed start-up methods around the integration of the first scene. InitializeClass
 * hooks two callbacks; each finds the manager and calls ExecuteMethods for its phase, which walks
 * two of the four order lists. ExecuteMethod follows a chain of indices, from method entry to
 * class entry to assembly and namespace names, and resolves the names to a managed method. The
 * indices come from serialized data, so each step of the chain goes through EntryAt.
 */
#include "Runtime/Mono/RuntimeInitializeOnLoadManager.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace
{
// Only the first scene at start-up runs these methods.
constexpr int kLoadModeFirstScene = 2;

// The result points into the list itself and holds only until the vector changes. With 3 entries,
// indices 0 to 2 give an entry, while 3 and -1 log the error and give null.
template <typename T>
const T* EntryAt(const std::vector<T>& list, int32_t index, const char* listName)
{
    if (index >= 0 && size_t(index) < list.size())
        return &list[size_t(index)];
    // Indices come from the data file; one outside its list skips that method only.
    ErrorString(FormatString("RuntimeInitializeOnLoadManager: index %d is outside %s (%d entries); the method is skipped.", index,
                             listName, int(list.size())));
    return nullptr;
}

// The context hands back a plain Object, so the class ID is checked before the downcast. On null
// the callers skip their phase.
RuntimeInitializeOnLoadManager* FindRuntimeInitializeOnLoadManager()
{
    Object* manager = FindManagerInContext(kRuntimeInitializeOnLoadManager);
    return manager != nullptr && manager->GetClassID() == RuntimeInitializeOnLoadManager::kClassID
               ? static_cast<RuntimeInitializeOnLoadManager*>(manager)
               : nullptr;
}

// Other load modes return before the manager is looked up, so a later scene load does not run the
// methods again.
void RunBeforeSceneIntegration(int, AwakeQueue&, int loadMode)
{
    if (loadMode != kLoadModeFirstScene)
        return;
    if (RuntimeInitializeOnLoadManager* manager = FindRuntimeInitializeOnLoadManager())
        manager->ExecuteMethods(true);
}

void RunAfterSceneIntegration(int, AwakeQueue&, int loadMode)
{
    if (loadMode != kLoadModeFirstScene)
        return;
    if (RuntimeInitializeOnLoadManager* manager = FindRuntimeInitializeOnLoadManager())
        manager->ExecuteMethods(false);
}
}  // namespace

// One template serves every transfer type, so the order of these calls, the field names and the
// align flags together define the data format. Changing one of them affects reading and writing
// alike.
template <class TransferFunction>
void RuntimeInitializeOnLoadManager::ClassInfo::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_AssemblyNameIndex, "m_AssemblyNameIndex");
    transfer.Transfer(m_NamespaceIndex, "m_NamespaceIndex", kMetaFlagAlignBytes);
    transfer.Transfer(m_ClassName, "m_ClassName", kMetaFlagAlignBytes);
    transfer.Transfer(m_NumOfMethods, "m_NumOfMethods");
    transfer.Transfer(m_MethodIndex, "m_MethodIndex", kMetaFlagAlignBytes);
    transfer.Transfer(m_IsOrvexClass, "m_IsOrvexClass", kMetaFlagAlignBytes);
}

template <class TransferFunction>
void RuntimeInitializeOnLoadManager::ClassMethodInfo::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_ClassIndex, "m_ClassIndex");
    transfer.Transfer(m_MethodName, "m_MethodName", kMetaFlagAlignBytes);
    transfer.Transfer(m_OrderNumber, "m_OrderNumber", kMetaFlagAlignBytes);
}

template <class TransferFunction>
void RuntimeInitializeOnLoadManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The lists refer to each other by position, so they make sense only as a set: reordering one
    // breaks the indices held in another.
    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
    transfer.Transfer(m_NamespaceNames, "m_NamespaceNames", kMetaFlagAlignBytes);
    transfer.Transfer(m_ClassInfos, "m_ClassInfos", kMetaFlagAlignBytes);
    transfer.Transfer(m_ClassMethodInfos, "m_ClassMethodInfos", kMetaFlagAlignBytes);
    transfer.Transfer(m_BeforeOrvexMethodExecutionOrders, "m_BeforeOrvexMethodExecutionOrders");
    transfer.Transfer(m_AfterOrvexMethodExecutionOrders, "m_AfterOrvexMethodExecutionOrders");
    transfer.Transfer(m_BeforeMethodExecutionOrders, "m_BeforeMethodExecutionOrders");
    transfer.Transfer(m_AfterMethodExecutionOrders, "m_AfterMethodExecutionOrders", kMetaFlagAlignBytes);
    transfer.Align();
}

ORVEX_IMPLEMENT_OBJECT_CLASS(RuntimeInitializeOnLoadManager)

void RuntimeInitializeOnLoadManager::InitializeClass()
{
    GetGlobalCallbacks().beforeSceneIntegration.Register(&RunBeforeSceneIntegration);
    GetGlobalCallbacks().afterSceneIntegration.Register(&RunAfterSceneIntegration);
}

// Passes the same function pointers as InitializeClass, so that neither callback stays registered
// after the class is cleaned up.
void RuntimeInitializeOnLoadManager::CleanupClass()
{
    GetGlobalCallbacks().beforeSceneIntegration.Unregister(&RunBeforeSceneIntegration);
    GetGlobalCallbacks().afterSceneIntegration.Unregister(&RunAfterSceneIntegration);
}

void RuntimeInitializeOnLoadManager::ExecuteMethods(bool beforeIntegration)
{
    // Copies: a method that changes the manager does not change the run in progress.
    const std::vector<int32_t> engineOrder = beforeIntegration ? m_BeforeOrvexMethodExecutionOrders : m_AfterOrvexMethodExecutionOrders;
    const std::vector<int32_t> gameOrder = beforeIntegration ? m_BeforeMethodExecutionOrders : m_AfterMethodExecutionOrders;
    // Position in the list alone sets the order: a list of {2, 0} runs m_ClassMethodInfos[2]
    // first, then m_ClassMethodInfos[0].
    for (int32_t index : engineOrder)
        ExecuteMethod(index);
    for (int32_t index : gameOrder)
        ExecuteMethod(index);
}

// A bad index is logged by EntryAt, whereas a class or method that the lookup does not find is
// passed over here without a message. Either way the caller goes on to the next index.
void RuntimeInitializeOnLoadManager::ExecuteMethod(int32_t methodIndex)
{
    const ClassMethodInfo* methodInfo = EntryAt(m_ClassMethodInfos, methodIndex, "m_ClassMethodInfos");
    // A null method entry skips the class lookup, so one bad method index gives one error, not
    // two.
    const ClassInfo* classInfo = methodInfo != nullptr ? EntryAt(m_ClassInfos, methodInfo->m_ClassIndex, "m_ClassInfos") : nullptr;
    if (classInfo == nullptr)
        return;
    // Both names are looked up before the test, so an entry with two bad name indices logs both.
    const std::string* assembly = EntryAt(m_AssemblyNames, classInfo->m_AssemblyNameIndex, "m_AssemblyNames");
    const std::string* namespaze = EntryAt(m_NamespaceNames, classInfo->m_NamespaceIndex, "m_NamespaceNames");
    if (assembly == nullptr || namespaze == nullptr)
        return;
    ScriptingClassPtr klass = FindScriptingClass(assembly->c_str(), namespaze->c_str(), classInfo->m_ClassName.c_str());
    if (klass == nullptr)
        return;
    ScriptingMethodHandle method = ScriptingClassFindMethod(klass, methodInfo->m_MethodName.c_str(), -1);
    if (method.IsEmpty())
        return;
    // From here on nothing reads the entry pointers, so the invoked code may change the lists they
    // point into.
    ScriptingInvocation invocation(method);
    invocation.Invoke();
}
