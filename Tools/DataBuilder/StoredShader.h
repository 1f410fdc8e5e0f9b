#pragma once

// The stored form of a shader asset, field for field as the player reads it: the text asset's
// name, text and path, the compressed compiled programs, the shaders it depends on and the
// baked flag. References are instance IDs that the file builder maps to (file, path ID).

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"

// Reference type name of the shader class, which this library does not link.
struct StoredShaderClass
{
    static const char* GetPPtrTypeString() { return "PPtr<Shader>"; }
};

struct StoredShader
{
    std::string m_Name;
    std::string m_Script;
    std::string m_PathName;
    uint32_t decompressedSize = 0;
    std::vector<uint8_t> m_SubProgramBlob;
    std::vector<PPtr<StoredShaderClass>> m_Dependencies;
    bool m_ShaderIsBaked = true;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name", kMetaFlagHidden);
        transfer.Transfer(m_Script, "m_Script", kMetaFlagAlignBytes | kMetaFlagHidden);
        transfer.Transfer(m_PathName, "m_PathName", kMetaFlagHidden);
        transfer.Transfer(decompressedSize, "decompressedSize");
        transfer.Transfer(m_SubProgramBlob, "m_SubProgramBlob", kMetaFlagAlignBytes);
        transfer.Transfer(m_Dependencies, "m_Dependencies");
        transfer.Transfer(m_ShaderIsBaked, "m_ShaderIsBaked", kMetaFlagAlignBytes);
    }
};
