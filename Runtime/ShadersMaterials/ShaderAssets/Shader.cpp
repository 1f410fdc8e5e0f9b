#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"

#include <climits>
#include <vector>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShadersMaterials/ShaderAssets/CompressedSubProgramBlob.h"
#include "Runtime/ShadersMaterials/ShaderAssets/StoredFlag.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserShader.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderConstruction.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderErrors.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"
#include "Runtime/ShadersMaterials/Tessarine/TessarineRuntime.h"

namespace
{
// The longest "No valid subshaders" message; a longer shader name is cut.
constexpr size_t kNoSubShadersMessageLength = 254;

void StartShaderSystemOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    Tessarine::SetGlobalMaximumShaderLOD(INT_MAX);
}
}  // namespace

Shader::Shader(MemoryLabel label, ObjectCreationMode mode) : TextAsset(label, mode)
{
    m_RuntimeShader = GetDefaultRuntimeShader();
    if (m_RuntimeShader == nullptr)
        StartShaderSystemOnce();
    if (mode != kCreateObjectFromNonMainThread)
        PostLoad();
}

template <class TransferFunction>
void Shader::TransferSubProgramBlob(TransferFunction& transfer)
{
    uint32_t decompressedSize = transfer.IsReading() ? 0 : m_DecompressedSize;
    transfer.Transfer(decompressedSize, "decompressedSize");
    std::vector<uint8_t> stored;
    if (transfer.IsWriting())
        stored.assign(m_CompressedBlob.begin(), m_CompressedBlob.end());
    transfer.Transfer(stored, "m_SubProgramBlob", kMetaFlagAlignBytes);
    if (!transfer.IsReading() || stored.empty() || decompressedSize == 0)
        return;
    m_CompressedBlob.clear();
    m_CompressedBlob.append(stored.data(), stored.data() + stored.size());
    m_DecompressedSize = decompressedSize;
    if (!DecompressSubProgramBlob(stored.data(), stored.size(), decompressedSize, m_DecompressedBlob))
        ErrorStringObject(FormatString("The compiled programs of shader '%s' are damaged (%u bytes do not decode to "
                                       "%u); its passes are built without them.",
                                       m_Name.c_str(), static_cast<unsigned>(stored.size()), decompressedSize),
                          GetInstanceID());
}

template <class TransferFunction>
void Shader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferSubProgramBlob(transfer);
    std::vector<PPtr<Shader>> dependencies;
    if (!transfer.IsReading())
        for (int32_t instanceID : m_Dependencies)
            dependencies.emplace_back(instanceID);
    transfer.Transfer(dependencies, "m_Dependencies");
    if (transfer.IsReading() || transfer.IsRemapPPtrTransfer())
    {
        m_Dependencies.clear();
        for (const PPtr<Shader>& dependency : dependencies)
            m_Dependencies.push_back(dependency.GetInstanceID());
    }
    // Written as baked: the dependency list written with it already holds every shader the
    // text refers to.
    bool baked = transfer.IsWriting() ? true : m_ShaderIsBaked;
    TransferStoredFlag(transfer, baked, "m_ShaderIsBaked", kMetaFlagAlignBytes);
    if (transfer.IsReading())
        m_ShaderIsBaked = baked;
}

ORVEX_IMPLEMENT_OBJECT_CLASS(Shader)

Shader::~Shader()
{
    ForgetDefaultShader(this);
}

bool Shader::SetScript(const std::string& text, bool)
{
    m_Script = text;
    m_NeedsParsing = true;
    ClearShadowCasterPass();
    ParseIfNeeded();
    return IsSupported();
}

void Shader::SetStoredForm(const std::string& text, const std::vector<uint8_t>& compressedBlob,
                           uint32_t decompressedSize)
{
    m_Script = text;
    m_CompressedBlob.clear();
    m_CompressedBlob.append(compressedBlob.data(), compressedBlob.data() + compressedBlob.size());
    m_DecompressedSize = decompressedSize;
}

void Shader::AfterLoadPrepare()
{
    if (m_RuntimeShader != GetDefaultRuntimeShader())
        return;
    m_RuntimeShader = nullptr;
    ClearShadowCasterPass();
    m_NeedsParsing = true;
}

void Shader::AfterLoad(int mode)
{
    TextAsset::AfterLoad(mode);
    ParseIfNeeded();
}

void Shader::CleanupBeforeDestroy()
{
    DestroyOwnRuntimeShader();
    m_RuntimeShader = nullptr;
    ClearShadowCasterPass();
    TextAsset::CleanupBeforeDestroy();
}

void Shader::ParseIfNeeded()
{
    if (!m_NeedsParsing && m_RuntimeShader != nullptr)
        return;
    Parse();
    PostLoad();
}

void Shader::Parse()
{
    m_NeedsParsing = false;
    DestroyOwnRuntimeShader();
    m_RuntimeShader = nullptr;

    ParserShader* parsed = nullptr;
    ShaderErrors errors;
    m_RuntimeShader = ParseAndCreateRuntimeShader(m_Script.data(), m_Script.size(), m_Dependencies, m_ShaderIsBaked,
                                                  parsed, errors, GetCurrentRendererCode(), this);
    DestroyParserShader(parsed);
    m_DecompressedBlob = dynamic_array<uint8_t>(kMemDynamicArray);
    ClearShadowCasterPass();
    m_ParsedName = GetCurrentShaderName();

    if (m_RuntimeShader == nullptr)
    {
        PrintConsole("WARNING: Shader ");
        PrintConsole("Unsupported: '%s' - Setting to default shader.\n", m_ParsedName.c_str());
        SwitchToDefaultRuntimeShader();
    }
    else if (m_RuntimeShader->GetSubShaderCount() == 0)
    {
        PrintConsole("ERROR: Shader ");
        PrintConsole("%s - Has No SubShaders - Setting to default shader.\n", m_ParsedName.c_str());
        ReportMissingSubShaders();
        Tessarine::RuntimeShader::Destroy(m_RuntimeShader);
        SwitchToDefaultRuntimeShader();
    }
}

void Shader::ReportMissingSubShaders()
{
    char message[kNoSubShadersMessageLength + 1];
    snprintf(message, sizeof(message), "No valid subshaders in '%s'.shader", m_ParsedName.c_str());
    PostLogEntry(message, 0, "", 0, kLogModeError, GetInstanceID());
}

void Shader::SwitchToDefaultRuntimeShader()
{
    m_RuntimeShader = GetDefaultRuntimeShader();
    if (m_RuntimeShader == nullptr && GetDefault() != this)
        ErrorStringObject(FormatString("Shader '%s' cannot be used and there is no error shader to draw it with; "
                                       "it draws nothing.",
                                       m_ParsedName.c_str()),
                          GetInstanceID());
}

void Shader::PostLoad()
{
    if (m_RuntimeShader == nullptr)
    {
        ClearShadowCasterPass();
        return;
    }
    m_RuntimeShader->PostLoad();
    m_ShadowCasterPass = FindShadowCasterPass(*m_RuntimeShader, m_ShadowCasterPassIndex);
}

Tessarine::Pass* Shader::FindShadowCasterPass(const Tessarine::RuntimeShader& runtime, int32_t& passIndex)
{
    passIndex = 0;
    for (int32_t i = 0; i < runtime.GetSubShaderCount(); ++i)
    {
        const Tessarine::SubShader& subShader = *runtime.GetSubShader(i);
        const int32_t found = subShader.FindShadowCasterPass();
        if (found >= 0)
        {
            passIndex = found;
            return subShader.GetPass(found);
        }
    }
    return nullptr;
}

Tessarine::Pass* Shader::GetShadowCasterPass(int32_t subShaderIndex, int32_t& passIndex) const
{
    passIndex = 0;
    if (m_RuntimeShader == nullptr || subShaderIndex < 0 || subShaderIndex >= m_RuntimeShader->GetSubShaderCount())
        return nullptr;
    const Tessarine::SubShader& subShader = *m_RuntimeShader->GetSubShader(subShaderIndex);
    if (!subShader.CastsShadows())
        return nullptr;
    if (subShader.GetShadowCasterPass() < 0)
    {
        passIndex = m_ShadowCasterPassIndex;
        return m_ShadowCasterPass;
    }
    passIndex = subShader.GetShadowCasterPass();
    return subShader.GetPass(passIndex);
}

int32_t Shader::GetActiveSubShaderIndex() const
{
    return m_RuntimeShader != nullptr ? m_RuntimeShader->GetActiveSubShaderIndex() : 0;
}

int32_t Shader::GetSubShaderWithTagValue(int32_t tagNameID, int32_t tagValueID) const
{
    if (m_RuntimeShader == nullptr)
        return -1;
    for (int32_t i = 0; i < m_RuntimeShader->GetSubShaderCount(); ++i)
        if (m_RuntimeShader->GetSubShader(i)->FindTag(tagNameID) == tagValueID && tagValueID != -1)
            return i;
    return -1;
}

bool Shader::IsBatchingDisabled(float lodFade) const
{
    const int32_t mode = m_RuntimeShader != nullptr ? m_RuntimeShader->GetBatchingMode() : 0;
    return mode == 1 || (mode == 2 && lodFade != 0.0f);
}

bool Shader::IsSupported() const { return m_RuntimeShader != GetDefaultRuntimeShader(); }

bool Shader::GetSubProgramData(uint32_t index, const uint8_t*& data, size_t& length) const
{
    return FindSubProgramRecord(m_DecompressedBlob, index, data, length);
}

const ShaderSubProgramSource* Shader::GetSubProgramSource()
{
    m_SubProgramSource.blob = m_DecompressedBlob.empty() ? nullptr : m_DecompressedBlob.data();
    m_SubProgramSource.blobSize = m_DecompressedBlob.size();
    m_SubProgramSource.name = GetCurrentShaderName();
    m_SubProgramSource.instanceID = GetInstanceID();
    return &m_SubProgramSource;
}

int32_t Shader::GetGlobalMaximumLOD() { return Tessarine::GetGlobalMaximumShaderLOD(); }

void Shader::DestroyOwnRuntimeShader()
{
    if (m_RuntimeShader != nullptr && m_RuntimeShader != GetDefaultRuntimeShader())
        Tessarine::RuntimeShader::Destroy(m_RuntimeShader);
}

void Shader::ClearShadowCasterPass()
{
    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
}
