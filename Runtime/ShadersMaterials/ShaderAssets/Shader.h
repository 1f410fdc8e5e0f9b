#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/CreateSubProgram.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderAssetServices.h"

namespace Tessarine
{
class Pass;
class RuntimeShader;
}  // namespace Tessarine

// One shader asset: its text, its compiled sub-programs as one compressed blob and the shaders
// it depends on. Loading parses the text into a runtime shader; a shader whose text gives none
// runs with the error shader's runtime shader (the default runtime shader), which is shared and
// never destroyed by another Shader. Main thread only.
class Shader : public TextAsset
{
    ORVEX_DECLARE_OBJECT_CLASS(Shader, TextAsset, 48)
public:
    Shader(MemoryLabel label, ObjectCreationMode mode);
    ~Shader() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // The error shader, loaded from the built-in resources on first success; null when absent.
    static Shader* GetDefault();
    static void LoadDefaultShaders();
    // Takes an already loaded shader as the error shader, for tools and tests that run without
    // the built-in resource file; null forgets it.
    static void SetDefault(Shader* shader);
    static Shader* GetClearShader();
    // The runtime shader failed shaders use; null while the error shader is not loaded.
    static Tessarine::RuntimeShader* GetDefaultRuntimeShader();
    static void UnloadDefaultShader();
    static void ShutdownShaders();

    // Pending repairs, applied at the end of a frame (instance ID 0 for null).
    static void QueueForErrorShader(const Shader* shader);
    static void QueueForSubShaderCheck(const Shader* shader);
    static void ProcessQueuedShaders();
    static void ClearQueuedShaders();

    static int32_t GetGlobalMaximumLOD();
    static Tessarine::Pass* FindShadowCasterPass(const Tessarine::RuntimeShader& runtime, int32_t& passIndex);

    // For tools that write shader assets: the text and its compressed compiled programs, kept
    // as given; nothing is parsed until a player loads the shader.
    void SetStoredForm(const std::string& text, const std::vector<uint8_t>& compressedBlob, uint32_t decompressedSize);

    const char* GetName() const override { return m_ParsedName.c_str(); }
    bool SetScript(const std::string& text, bool flag) override;
    using TextAsset::SetScript;
    void AfterLoadPrepare() override;
    void AfterLoad(int mode) override;
    void CleanupBeforeDestroy() override;

    void ParseIfNeeded();
    bool NeedsParsing() const { return m_NeedsParsing; }
    bool IsSupported() const;
    Tessarine::RuntimeShader* GetRuntimeShader() const { return m_RuntimeShader; }
    Tessarine::Pass* GetShadowCasterPass(int32_t subShaderIndex, int32_t& passIndex) const;
    Tessarine::Pass* GetFallbackShadowCasterPass() const { return m_ShadowCasterPass; }
    int32_t GetActiveSubShaderIndex() const;
    int32_t GetSubShaderWithTagValue(int32_t tagNameID, int32_t tagValueID) const;
    bool IsBatchingDisabled(float lodFade) const;

    // Record `index` of the decompressed sub-program blob; false, null and 0 unless it lies
    // wholly inside the blob.
    bool GetSubProgramData(uint32_t index, const uint8_t*& data, size_t& length) const;
    // What program creation reads of this shader during its parse.
    const ShaderSubProgramSource* GetSubProgramSource();

    ShaderDependencyList& GetDependencies() { return m_Dependencies; }
    bool IsBaked() const { return m_ShaderIsBaked; }
    void SetBaked(bool baked) { m_ShaderIsBaked = baked; }

private:
    // The destructor's part: the next GetDefault loads the error shader again.
    static void ForgetDefaultShader(const Shader* shader);
    void Parse();
    void PostLoad();
    void ReportMissingSubShaders();
    void DestroyOwnRuntimeShader();
    void SwitchToDefaultRuntimeShader();
    void ClearShadowCasterPass();
    template <class TransferFunction>
    void TransferSubProgramBlob(TransferFunction& transfer);

    Tessarine::RuntimeShader* m_RuntimeShader = nullptr;
    Tessarine::Pass* m_ShadowCasterPass = nullptr;
    int32_t m_ShadowCasterPassIndex = 0;
    std::string m_ParsedName;
    dynamic_array<uint8_t> m_DecompressedBlob{kMemDynamicArray};
    // The blob as it was stored, so that writing the shader again (cloning) keeps its programs.
    dynamic_array<uint8_t> m_CompressedBlob{kMemShader};
    uint32_t m_DecompressedSize = 0;
    ShaderDependencyList m_Dependencies;
    bool m_ShaderIsBaked = false;
    bool m_NeedsParsing = false;
    ShaderSubProgramSource m_SubProgramSource;
};
