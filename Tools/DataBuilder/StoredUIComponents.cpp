#include "Tools/DataBuilder/StoredUIComponents.h"

#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
constexpr int kUIMonoScriptClassID = 115;
}

void AddUIScriptAsset(SerializedFileBuilder& file, int64_t pathID, const char* className)
{
    StoredMonoScript script;
    script.m_Name = className;
    script.m_ClassName = className;
    script.m_Namespace = kUIEventSystemsNamespace;
    script.m_AssemblyName = kUIAssemblyName;
    file.AddValue(pathID, kUIMonoScriptClassID, script, "MonoScript");
}
