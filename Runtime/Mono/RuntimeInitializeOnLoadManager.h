#pragma once

// Static managed methods marked to run once when the game starts, before or after the first
// scene's objects come alive. The build lists them by assembly, namespace, class and method with
// four execution-order lists; they are looked up by name and invoked with no arguments.

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/ObjectModel/GameManager.h"

class RuntimeInitializeOnLoadManager : public GlobalGameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(RuntimeInitializeOnLoadManager, GlobalGameManager, 300)
public:
    struct ClassInfo
    {
        int32_t m_AssemblyNameIndex = 0;
        int32_t m_NamespaceIndex = 0;
        std::string m_ClassName;
        int32_t m_NumOfMethods = 0;
        int32_t m_MethodIndex = 0;
        bool m_IsOrvexClass = false;

        static const char* GetTypeString() { return "ClassInfo"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };

    struct ClassMethodInfo
    {
        int32_t m_ClassIndex = 0;
        std::string m_MethodName;
        int32_t m_OrderNumber = 0;

        static const char* GetTypeString() { return "ClassMethodInfo"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };

    RuntimeInitializeOnLoadManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Engine methods first, then the game's, for the phase asked for.
    void ExecuteMethods(bool beforeIntegration);

    static void InitializeClass();
    static void CleanupClass();

    std::vector<std::string> m_AssemblyNames;
    std::vector<std::string> m_NamespaceNames;
    std::vector<ClassInfo> m_ClassInfos;
    std::vector<ClassMethodInfo> m_ClassMethodInfos;
    std::vector<int32_t> m_BeforeOrvexMethodExecutionOrders;
    std::vector<int32_t> m_AfterOrvexMethodExecutionOrders;
    std::vector<int32_t> m_BeforeMethodExecutionOrders;
    std::vector<int32_t> m_AfterMethodExecutionOrders;

private:
    void ExecuteMethod(int32_t methodIndex);
};
