/*
 * Turns the selected shader programs, matrices and textures into the constants and bindings a
 * Metal draw needs. SetShadersThreadable stores the programs per stage, reserves ring space for
 * their constant blocks and applies the parameter streams; SetShaderPropertiesCopied applies
 * property values to the same stages. BeforeDrawCall then refreshes the world-view product, writes
 * the built-in matrices into the ring and binds each stage's block. The stages share m_Programs
 * and m_Parameters, which DestroyGpuProgram clears along with the cached pipelines naming the
 * program.
 */
#include <cstring>

#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/GraphicsDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GraphicsDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/GraphicsDevice/TessarineSubProgram.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// Loops that start here skip stage 0. Stage 1 is the vertex stage, and BindStageConstants binds
// the others as fragment.
constexpr int kFirstStage = 1;
constexpr int kVertexStage = 1;
constexpr size_t kMatrixBytes = 64;

Matrix4x4f Product(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f result = a;
    result *= b;
    return result;
}

Matrix4x4f Transposed(Matrix4x4f matrix)
{
    matrix.Transpose();
    return matrix;
}

Matrix4x4f AffineInverse(const Matrix4x4f& matrix)
{
    Matrix4x4f inverse;
    inverse.SetIdentity();
    matrix.InvertAffine(inverse);
    return inverse;
}

// Only the first constant block counts. -1 means no block at all and differs from a block of size
// 0: SetShadersThreadable reserves ring space for sizes from 0 up.
int32_t FirstBlockSize(const GpuProgramParameterSet* parameters)
{
    if (parameters == nullptr || parameters->GetConstantBlocks().empty())
        return -1;
    return parameters->GetConstantBlocks()[0].size;
}

// A block the ring cannot hold in one buffer makes the program unusable; said once per program.
bool RefuseOversizeBlock(GpuProgram* program, int32_t blockSize)
{
    if (blockSize <= ConstantBufferRingMetal::kBufferSize)
        return false;
    if (program->IsSupported())
    {
        PrintConsole("Metal: constant buffer of %i bytes exceeds the %i-byte limit; shader not supported\n", blockSize,
                     ConstantBufferRingMetal::kBufferSize);
        program->SetNotSupported();
    }
    return true;
}
}  // namespace

void GfxDeviceMetal::SetShadersThreadable(GpuProgram* const programs[kGpuProgramStageCount],
                                          const GpuProgramParameterSet* const parameters[kGpuProgramStageCount],
                                          const uint8_t* const parameterStreams[kGpuProgramStageCount])
{
    EnsureRenderPass();
    // A layout starts here and takes a Reserve for each stage with a block; FitCheck has to follow
    // the loop, once all stages have reserved.
    m_Ring.BeginLayout();
    for (int stage = kFirstStage; stage < kGpuProgramStageCount; ++stage)
    {
        GpuProgram* program = programs[stage];
        const int32_t blockSize = FirstBlockSize(parameters[stage]);
        // A refused program is stored as null, so later loops skip its stage and IsShaderActive
        // reports it as inactive.
        if (program != nullptr && RefuseOversizeBlock(program, blockSize))
            program = nullptr;
        m_Programs[stage] = program;
        m_Parameters[stage] = program != nullptr ? parameters[stage] : nullptr;
        if (program != nullptr && blockSize >= 0)
            m_Ring.Reserve(stage, blockSize);
    }
    // When the check fails no parameters are applied, though the programs stay selected.
    if (!m_Ring.FitCheck(m_FrameNumber.load(), m_CompletedFrame.load()))
        return;
    for (int stage = kFirstStage; stage < kGpuProgramStageCount; ++stage)
        if (m_Programs[stage] != nullptr && parameterStreams[stage] != nullptr && m_Parameters[stage] != nullptr)
            m_Programs[stage]->ApplyGpuProgram(*m_Parameters[stage], parameterStreams[stage]);
}

void GfxDeviceMetal::SetShaderPropertiesCopied(const ShaderPropertySheet& properties)
{
    for (int stage = kFirstStage; stage < kGpuProgramStageCount; ++stage)
    {
        if (m_Programs[stage] == nullptr || m_Parameters[stage] == nullptr)
            continue;
        // Each stage gets a fresh stream, because the values are written for that stage's own
        // parameter set.
        dynamic_array<uint8_t> stream(kMemTempAlloc);
        WriteSheetValues(const_cast<GpuProgramParameterSet&>(*m_Parameters[stage]), properties, stream);
        m_Programs[stage]->ApplyGpuProgram(*m_Parameters[stage], stream.data());
    }
}

bool GfxDeviceMetal::IsShaderActive(int32_t programType) const
{
    return programType >= 0 && programType < kGpuProgramStageCount && m_Programs[programType] != nullptr;
}

void GfxDeviceMetal::DestroySubProgram(ShaderSubProgram* subProgram) { delete subProgram; }

void GfxDeviceMetal::DestroyGpuProgram(GpuProgram* program)
{
    if (program == nullptr)
        return;
    for (int stage = 0; stage < kGpuProgramStageCount; ++stage)
        if (m_Programs[stage] == program)
            m_Programs[stage] = nullptr, m_Parameters[stage] = nullptr;
    // Pipeline keys hold program addresses: a later program at the same address must not find
    // this one's pipeline.
    m_HasLastPipeline = false;
    for (auto entry = m_PipelineCache.begin(); entry != m_PipelineCache.end();)
    {
        const PipelineKeyMetal& key = entry->first;
        const bool names = static_cast<const GpuProgram*>(key.vertexProgram) == program ||
                           static_cast<const GpuProgram*>(key.fragmentProgram) == program;
        if (names && entry->second.get() == m_CurrentPipeline)
            m_CurrentPipeline = nullptr;
        // erase returns the iterator after the removed entry, so the loop never advances from an
        // erased one. m_CurrentPipeline is compared before this, while the entry still holds its
        // pipeline.
        entry = names ? m_PipelineCache.erase(entry) : std::next(entry);
    }
    delete program;
}

void GfxDeviceMetal::SetGpuProgramName(GpuProgram* program, const char* name)
{
    if (program != nullptr && program->GetImplementationKind() == GpuProgramMetal::kImplementationKind)
        static_cast<GpuProgramMetal*>(program)->SetName(name);
}

void GfxDeviceMetal::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_World = matrix;
    m_WorldViewStale |= 1;
}

// Setting the view also resets the world to identity, so SetWorldMatrix has to come after
// SetViewMatrix or its matrix is lost.
void GfxDeviceMetal::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_View = matrix;
    m_WorldViewStale |= 3;
    m_ViewProjection = Product(m_DeviceProjection, m_View);
    m_World.SetIdentity();
}

void GfxDeviceMetal::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    // m_Projection keeps the matrix as given; m_DeviceProjection is the copy adjusted in place,
    // and it is the one multiplied into the matrices written for shaders.
    m_Projection = matrix;
    m_DeviceProjection = matrix;
    CalculateDeviceProjectionMatrix(m_DeviceProjection, GetGraphicsCaps().usesOpenGLConventions, m_InvertProjection);
}

// Any stale bit triggers the product, and all bits are cleared together. WriteBuiltinMatrices
// reads m_WorldView directly, which is why BeforeDrawCall calls this first and drops the result.
Matrix4x4f GfxDeviceMetal::GetWorldViewMatrix()
{
    if (m_WorldViewStale != 0)
    {
        m_WorldView = Product(m_View, m_World);
        m_WorldViewStale = 0;
    }
    return m_WorldView;
}

void GfxDeviceMetal::WriteBuiltinMatrices(int32_t stage)
{
    const BuiltinMatrixBinding* bindings = m_Parameters[stage] != nullptr
                                               ? m_Parameters[stage]->GetBuiltinMatrixBindings()
                                               : m_EmptyInstanceMatrixBindings;
    m_InstanceMatrixBindings[stage] = bindings;
    uint8_t* base = m_Ring.StageData(stage);
    const int32_t capacity = m_Ring.StageSize(stage);
    if (base == nullptr)
        return;
    for (int row = 0; row < kBuiltinInstanceMatrixParamCount; ++row)
    {
        const int32_t offset = bindings[row].offset;
        // A matrix with a negative offset has no place in the block. The sum is taken in 64 bits
        // so it cannot overflow; with a capacity of 128, offset 64 is written (64 + 64 = 128) and
        // offset 68 is skipped.
        if (offset < 0 || static_cast<int64_t>(offset) + static_cast<int64_t>(kMatrixBytes) > capacity)
            continue;
        Matrix4x4f value;
        switch (row)
        {
            case 0: value = Product(m_DeviceProjection, m_WorldView); break;
            case 1: value = m_WorldView; break;
            case 2: value = m_World; break;
            case 3: value = AffineInverse(m_World); break;
            case 4: value = Transposed(m_WorldView); break;
            default: value = Transposed(AffineInverse(m_WorldView)); break;
        }
        std::memcpy(base + offset, value.GetPtr(), kMatrixBytes);
    }
}

void GfxDeviceMetal::BindStageConstants(int32_t stage)
{
    MTLBuffer* buffer = m_Ring.Buffer();
    if (m_Encoder == nullptr || buffer == nullptr)
        return;
    // The offset is the block's start plus the stage's place in it: start 512 and stage offset 256
    // give 768. The stages share one buffer, and index 0 is kept for constants.
    const uint32_t offset = static_cast<uint32_t>(m_Ring.BlockStart() + m_Ring.StageOffset(stage));
    if (stage == kVertexStage)
        m_Encoder->SetVertexBuffer(buffer, offset, 0);
    else
        m_Encoder->SetFragmentBuffer(buffer, offset, 0);
}

void GfxDeviceMetal::BeforeDrawCall()
{
    GetWorldViewMatrix();
    EnsureRenderPass();
    for (int stage = kFirstStage; stage < kGpuProgramStageCount; ++stage)
    {
        if (m_Programs[stage] == nullptr)
            continue;
        WriteBuiltinMatrices(stage);
        BindStageConstants(stage);
    }
    // Runs after the loop: the writes and binds above use the ring's present position, which must
    // not move between stages.
    m_Ring.AfterDraw(m_FrameNumber.load(), m_CompletedFrame.load());
}

void GfxDeviceMetal::SetTextures(int32_t programType, int32_t count, const GfxTextureBinding* textures)
{
    if (programType < 0 || programType >= kGpuProgramStageCount || textures == nullptr)
        return;
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t unit = textures[i].unit;
        // Units outside 0 to 31 are dropped one by one; the valid entries of the same call still
        // take effect.
        if (unit < 0 || unit >= 32)
            continue;
        m_BoundTextures[programType][unit] = textures[i].textureID;
        m_TexturesDirty = true;
    }
}

void GfxDeviceMetal::BindDirtyTextures()
{
    // With no encoder the dirty flag survives, so the bindings can go out once a pass is open.
    if (!m_TexturesDirty || m_Encoder == nullptr)
        return;
    m_TexturesDirty = false;
    for (int stage = 0; stage < kGpuProgramStageCount; ++stage)
        for (uint32_t unit = 0; unit < 32; ++unit)
        {
            const int32_t textureID = m_BoundTextures[stage][unit];
            TextureRecordMetal* record = textureID != -1 ? FindTextureRecord(textureID) : nullptr;
            if (record == nullptr)
                continue;
            m_Encoder->SetFragmentTexture(record->texture.get(), unit);
            m_Encoder->SetFragmentSamplerState(GetSamplerState(record->sampler), unit);
        }
}
