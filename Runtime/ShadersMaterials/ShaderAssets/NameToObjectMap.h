#pragma once

#include <map>
#include <string>

#include "Runtime/ObjectModel/PPtr.h"

class Shader;

// Shaders by name: the stored map from shader to name, and an index from name to shader
// derived from it (equal names in ascending instance-ID order).
class NameToObjectMap
{
public:
    using ObjectToName = std::map<PPtr<Shader>, std::string>;

    static const char* GetTypeString() { return "NameToObjectMap"; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ObjectToName, "m_ObjectToName");
        if (transfer.IsReading())
            RebuildNameIndex();
    }

    // The last shader of that name that resolves and is not a built-in hidden object; the
    // first that resolves when all are hidden; null when none resolves.
    Shader* FindByName(const char* name) const;
    // Keeps the name already given to a shader.
    void Add(Shader* shader, const std::string& name);
    void RebuildNameIndex();
    const ObjectToName& GetObjectToName() const { return m_ObjectToName; }

private:
    ObjectToName m_ObjectToName;
    std::multimap<std::string, PPtr<Shader>> m_NameIndex;
};
