#pragma once

// The stored form of the graphics settings (class 30) as far as the player reads it: the
// deferred paths' built-in shaders, named in the built-in resource file (deferred shading for
// setting 0, deferred reflections for setting 1, the light pre-pass's lighting for setting 2).
// The type tree lets every field not stored keep its default.

#include <cstdint>

#include "Runtime/ObjectModel/PPtr.h"
#include "Tools/DataBuilder/StoredShader.h"

struct StoredBuiltinShaderSettings
{
    int32_t m_Mode = 1;
    PPtr<StoredShaderClass> m_Shader;

    static const char* GetTypeString() { return "BuiltinShaderSettings"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Mode, "m_Mode");
        transfer.Transfer(m_Shader, "m_Shader");
    }
};

struct StoredGraphicsSettings
{
    StoredBuiltinShaderSettings m_Deferred;
    StoredBuiltinShaderSettings m_DeferredReflections;
    StoredBuiltinShaderSettings m_LegacyDeferred;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(5);
        transfer.Transfer(m_Deferred, "m_Deferred");
        transfer.Transfer(m_DeferredReflections, "m_DeferredReflections");
        transfer.Transfer(m_LegacyDeferred, "m_LegacyDeferred");
    }
};
