/*
 * Applies shader passes under chosen keyword sets and draws a zero-sized triangle with them, so
 * that the device meets those variants before real rendering does. A WarmupScope comes first: it
 * prepares the frame, the vertex chunk and the matrices that the draws share, and its destructor
 * puts the device state back. One entry point walks the loaded shaders and enumerates variants
 * through WarmPass, the other looks up the passes a collection asks for; both end in ApplyAndDraw.
 * That function overwrites the keywords in the shared pass globals, so both entry points save them
 * first and restore them afterwards.
 */
#include "Runtime/ShadersMaterials/ShaderWarmup/ShaderWarmup.h"

#include <cstring>
#include <set>
#include <vector>

#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/DynamicVBO.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/TessarineProgram.h"
#include "Runtime/GraphicsDevice/TessarineSubProgram.h"
#include "Runtime/GraphicsDevice/VertexChannelLayout.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/PlatformIOS/MonotonicClock.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/ShaderWarmup/ShaderVariantCollection.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"

namespace
{
constexpr int kShaderClassID = 48;
// The tangent starts at byte 44 and holds four floats, so a vertex ends at 44 + 16 = 60. Change
// this together with kWarmupChannels.
constexpr uint32_t kWarmupVertexStride = 60;
constexpr uint32_t kWarmupVertexCount = 3;
// Inclusive: a collection entry with pass type 11 is warmed, one with 12 is skipped.
constexpr int32_t kLastWarmedPassType = 11;
constexpr int kVertexStage = 1;
constexpr int kFragmentStage = 2;

// The warm-up vertex: position, normal, colour, two texture coordinates and a tangent, 60 bytes.
const VertexChannelDescriptor kWarmupChannels[kVertexChannelCount] = {
    {0, 0, kVertexFormatFloat, 3},  {0, 12, kVertexFormatFloat, 3}, {0, 24, kVertexFormatColor, 4},
    {0, 28, kVertexFormatFloat, 2}, {0, 36, kVertexFormatFloat, 2}, {0, 0, 0, 0},
    {0, 0, 0, 0},                   {0, 44, kVertexFormatFloat, 4}};

// Brackets a warm-up: a frame when none is open, the triangle in the dynamic vertex buffer and
// the device matrices, all restored when it goes.
class WarmupScope
{
public:
    WarmupScope() : m_Device(GetGfxDevice())
    {
        if (m_Device == nullptr)
            return;
        if (!m_Device->IsInsideFrame())
        {
            m_Device->BeginFrame();
            // Recorded before the validity check, so the destructor ends the frame even when the
            // constructor gives up just below.
            m_BegunFrame = true;
            if (!m_Device->IsValidState())
                return;
        }
        m_Valid = true;
        // A null device leaves the scope valid but without a vertex buffer, so CanDraw() is false.
        if (m_Device->GetRenderer() == kGfxRendererNull)
            return;
        m_VBO = m_Device->GetDynamicVBO();
        if (m_VBO == nullptr || !m_VBO->GetChunk(kWarmupVertexStride, kWarmupVertexCount, 0, kPrimitiveTriangles, m_Chunk))
        {
            m_VBO = nullptr;
            return;
        }
        // All three vertices get the same zero position, so the triangle covers no pixels.
        if (m_Chunk.vertexData != nullptr)
            std::memset(m_Chunk.vertexData, 0, kWarmupVertexStride * kWarmupVertexCount);
        // The chunk is filled and released once; DrawTriangle then reuses its handle for every
        // variant.
        m_VBO->ReleaseChunk(m_Chunk, kWarmupVertexCount, 0);
        m_World = m_Device->GetWorldMatrix();
        m_View = m_Device->GetViewMatrix();
        m_Projection = m_Device->GetProjectionMatrix();
        Matrix4x4f ortho;
        ortho.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
        m_Device->SetProjectionMatrix(ortho);
        Matrix4x4f identity;
        identity.SetIdentity();
        m_Device->SetViewMatrix(identity);
        // Set last, so the destructor never restores matrices that an early return left unsaved.
        m_RestoreMatrices = true;
    }
    ~WarmupScope()
    {
        if (m_RestoreMatrices)
        {
            m_Device->SetProjectionMatrix(m_Projection);
            m_Device->SetViewMatrix(m_View);
            m_Device->SetWorldMatrix(m_World);
        }
        if (m_BegunFrame)
            m_Device->EndFrame();
    }
    // A copy would restore the matrices and end the frame a second time.
    WarmupScope(const WarmupScope&) = delete;
    WarmupScope& operator=(const WarmupScope&) = delete;

    // Whether warm-up runs at all: a device in a valid state.
    bool IsValid() const { return m_Valid; }
    // Whether there is a triangle to draw: not on the null device, nor without a dynamic buffer.
    bool CanDraw() const { return m_VBO != nullptr; }

    void DrawTriangle(const VertexInputBindings& bindings)
    {
        if (m_VBO == nullptr)
            return;
        VertexChannelLayout layout;
        std::memset(&layout, 0, sizeof(layout));
        uint32_t channelMask = 0;
        // A channel enters the layout only if the bindings use it and the warm-up vertex supplies
        // it. With channels 0 and 5 used, channel 5 has dimension 0, so the mask becomes 1.
        for (int channel = 0; channel < kVertexChannelCount; ++channel)
            if ((bindings.usedChannels & (1u << channel)) != 0 && kWarmupChannels[channel].dimension != 0)
            {
                layout.channels[channel] = kWarmupChannels[channel];
                channelMask |= 1u << channel;
            }
        const DynamicVBODrawRange range{kWarmupVertexStride, 0, kWarmupVertexCount, 0, 0};
        m_VBO->DrawChunk(m_Chunk, bindings, channelMask, m_Device->GetVertexDeclaration(layout), &range, 1);
    }

private:
    GfxDevice* m_Device;
    DynamicVBO* m_VBO = nullptr;
    DynamicVBOChunkHandle m_Chunk;
    Matrix4x4f m_World, m_View, m_Projection;
    bool m_BegunFrame = false;
    bool m_Valid = false;
    bool m_RestoreMatrices = false;
};

// The keywords go into the globals before ApplyPass receives them, and they stay there on return,
// so the caller has to restore them. Null bindings mean that nothing is drawn.
void ApplyAndDraw(Tessarine::Pass& pass, const ShaderKeywordMask& keywords, Shader& shader, PassGlobals& globals,
                  WarmupScope& scope)
{
    globals.keywords = keywords;
    const VertexInputBindings* bindings =
        pass.ApplyPass(0, shader.GetRuntimeShader()->GetProperties(), globals, &shader);
    if (bindings != nullptr)
        scope.DrawTriangle(*bindings);
}

// The stage program whose variants cover the pass: the one with more sub-programs, the
// fragment program when both have as many.
Tessarine::Program* ProgramToEnumerate(const Tessarine::Pass& pass)
{
    Tessarine::Program* vertex = pass.GetState().GetStageProgram(kVertexStage);
    Tessarine::Program* fragment = pass.GetState().GetStageProgram(kFragmentStage);
    // With one stage missing the other is used; with both missing the result is null, which
    // WarmPass handles.
    if (vertex == nullptr || fragment == nullptr)
        return vertex != nullptr ? vertex : fragment;
    return vertex->GetSubProgramCount() > fragment->GetSubProgramCount() ? vertex : fragment;
}

// What one WarmupAllShaders call has visited so far, compared by address, and the total it prints.
struct WarmupCounts
{
    std::set<const Tessarine::Pass*> passes;
    std::set<const Tessarine::Program*> programs;
    int32_t combinations = 0;
};

void WarmPass(Tessarine::Pass& pass, Shader& shader, PassGlobals& globals, WarmupScope& scope, WarmupCounts& counts)
{
    // insert() reports false for a pass seen before, as when several sub-shaders share one. Grab
    // passes are skipped without being recorded.
    if (pass.GetType() == Tessarine::Pass::kGrab || !counts.passes.insert(&pass).second)
        return;
    Tessarine::Program* program = ProgramToEnumerate(pass);
    // A pass with neither program adds one combination but draws nothing.
    if (program == nullptr)
    {
        ++counts.combinations;
        return;
    }
    // When two passes share this program, the first warms its variants and the second adds neither
    // draws nor combinations.
    if (!counts.programs.insert(program).second)
        return;
    for (size_t i = 0; i < program->GetSubProgramCount(); ++i)
    {
        ApplyAndDraw(pass, program->GetSubProgram(i)->GetKeywords(), shader, globals, scope);
        ++counts.combinations;
    }
}

// The first pass of the pass type in the first sub-shader within the LOD limit that has one.
Tessarine::Pass* FindPassOfType(const Tessarine::RuntimeShader& runtime, int32_t passType)
{
    const int32_t maximumLOD = Shader::GetGlobalMaximumLOD();
    for (int32_t s = 0; s < runtime.GetSubShaderCount(); ++s)
    {
        const Tessarine::SubShader* subShader = runtime.GetSubShader(s);
        // A sub-shader whose LOD equals the limit still qualifies. One without a matching pass
        // does not end the search.
        if (subShader->GetLOD() > maximumLOD)
            continue;
        for (int32_t p = 0; p < subShader->GetPassCount(); ++p)
            if (subShader->GetPass(p)->GetState().GetLightMode() == passType)
                return subShader->GetPass(p);
    }
    return nullptr;
}
}  // namespace

void WarmupAllShaders()
{
    PassGlobals* globals = GetPassGlobals();
    if (globals == nullptr)
        return;
    WarmupScope scope;
    if (!scope.IsValid() || !scope.CanDraw())
        return;
    const double start = GetMonotonicSeconds();
    std::vector<Object*> objects;
    Object::FindObjectsOfType(kShaderClassID, objects, false);
    WarmupCounts counts;
    int32_t shaderCount = 0;
    for (Object* object : objects)
    {
        // The cast is unchecked and relies on the search by class ID yielding only shaders.
        auto* shader = static_cast<Shader*>(object);
        Tessarine::RuntimeShader* runtime = shader->GetRuntimeShader();
        if (runtime == nullptr)
            continue;
        const ShaderKeywordMask remembered = globals->keywords;
        ++shaderCount;
        for (int32_t s = 0; s < runtime->GetSubShaderCount(); ++s)
        {
            Tessarine::SubShader* subShader = runtime->GetSubShader(s);
            for (int32_t p = 0; p < subShader->GetPassCount(); ++p)
                WarmPass(*subShader->GetPass(p), *shader, *globals, scope, counts);
        }
        globals->keywords = remembered;
    }
    PrintConsole("Shader warmup: %i shaders %i combinations %.3fs\n", shaderCount, counts.combinations,
                 GetMonotonicSeconds() - start);
}

void WarmupShaderVariantCollection(ShaderVariantCollection& collection)
{
    if (collection.warmedUp)
        return;
    // Set before the checks below, so a call that finds no globals or nothing to draw with still
    // uses up the one warm-up.
    collection.warmedUp = true;
    PassGlobals* globals = GetPassGlobals();
    if (collection.shaders.empty() || globals == nullptr)
        return;
    WarmupScope scope;
    if (!scope.IsValid() || !scope.CanDraw())
        return;
    const ShaderKeywordMask remembered = globals->keywords;
    for (const auto& [reference, variants] : collection.shaders)
    {
        Shader* shader = reference;
        if (shader == nullptr || shader->GetRuntimeShader() == nullptr)
            continue;
        for (const ShaderVariantCollection::Variant& variant : variants)
        {
            if (variant.passType > kLastWarmedPassType)
                continue;
            Tessarine::Pass* pass = FindPassOfType(*shader->GetRuntimeShader(), variant.passType);
            // A missing pass type is skipped quietly, and so is a match that is not a normal pass,
            // such as a grab pass.
            if (pass != nullptr && pass->GetType() == Tessarine::Pass::kNormal)
                ApplyAndDraw(*pass, variant.keywords, *shader, *globals, scope);
        }
    }
    globals->keywords = remembered;
}
