/*
 * Stores start-up methods as tables that refer to each other by index, filled by default with a
 * single entry for the analytics client. A class record points into the assembly and namespace
 * names and to its methods; a method record points back to its class. Four order lists then
 * separate engine methods from others and those run before the scene loads from those run after. A
 * default-constructed StoredStartupMethods is therefore complete, but changing one table means
 * keeping the indices in the others in step.
 */
#pragma once

// The stored form of the start-up method list (class 300) as a build of a project that uses the
// analytics client writes it: the client's start-up entry, an engine method run after the first
// scene's objects come alive (load type 0).

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/ObjectModel/Serialize/TransferBase.h"

struct StoredStartupClass
{
    // Indexes m_AssemblyNames, as the next field indexes m_NamespaceNames; classes that share a
    // name share one table entry.
    int32_t m_AssemblyNameIndex = 0;
    int32_t m_NamespaceIndex = 0;
    std::string m_ClassName;
    // With m_MethodIndex this gives a range in m_ClassMethodInfos: a count of 1 from index 0
    // covers just element 0.
    int32_t m_NumOfMethods = 0;
    int32_t m_MethodIndex = 0;
    bool m_IsOrvexClass = false;

    static const char* GetTypeString() { return "ClassInfo"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_AssemblyNameIndex, "m_AssemblyNameIndex");
        transfer.Transfer(m_NamespaceIndex, "m_NamespaceIndex", kMetaFlagAlignBytes);
        transfer.Transfer(m_ClassName, "m_ClassName", kMetaFlagAlignBytes);
        transfer.Transfer(m_NumOfMethods, "m_NumOfMethods");
        transfer.Transfer(m_MethodIndex, "m_MethodIndex", kMetaFlagAlignBytes);
        // Pads the single byte to a word, so the next class in the vector starts aligned.
        transfer.Transfer(m_IsOrvexClass, "m_IsOrvexClass", kMetaFlagAlignBytes);
    }
};

struct StoredStartupMethod
{
    int32_t m_ClassIndex = 0;
    std::string m_MethodName;
    int32_t m_OrderNumber = 0;

    static const char* GetTypeString() { return "ClassMethodInfo"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ClassIndex, "m_ClassIndex");
        transfer.Transfer(m_MethodName, "m_MethodName", kMetaFlagAlignBytes);
        transfer.Transfer(m_OrderNumber, "m_OrderNumber", kMetaFlagAlignBytes);
    }
};

inline constexpr const char kAnalyticsAssembly[] = "OrvexEngine.Analytics.dll";

struct StoredStartupMethods
{
    std::vector<std::string> m_AssemblyNames{kAnalyticsAssembly};
    std::vector<std::string> m_NamespaceNames{"OrvexEngine.Analytics"};
    // Filled by position, so the values must follow the member order of StoredStartupClass:
    // assembly 0, namespace 0, the class name, one method, first method 0, engine class.
    std::vector<StoredStartupClass> m_ClassInfos{{0, 0, "AnalyticsClient", 1, 0, true}};
    std::vector<StoredStartupMethod> m_ClassMethodInfos{{0, "AutoStart", 0}};
    std::vector<int32_t> m_BeforeOrvexMethodExecutionOrders;
    // The braces make a list with one element of value 0; parentheses would make an empty list.
    // The client's method belongs here because its class is marked as an engine class and it runs
    // after the load, so the other three lists stay empty.
    std::vector<int32_t> m_AfterOrvexMethodExecutionOrders{0};
    std::vector<int32_t> m_BeforeMethodExecutionOrders;
    std::vector<int32_t> m_AfterMethodExecutionOrders;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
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
};
