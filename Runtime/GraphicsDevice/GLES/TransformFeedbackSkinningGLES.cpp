/*
 * Skins meshes on the GPU by drawing their vertices as points and capturing the vertex shader's
 * outputs in a buffer. A pose buffer's Update picks a TFMethod by bone capacity and hands it the
 * matrix rows through Prepare and Commit. SkinOnGPU finds or builds a program matching that
 * capacity and method and queues a job; a flush runs the whole queue with rasterisation off. For
 * each job the method's Bind comes before the draw and AfterDraw follows it. Shader text,
 * attribute locations and binding points are fixed here in several places that must agree.
 */
#include "Runtime/GraphicsDevice/GLES/EnumTablesGLES.h"
#include "Runtime/GraphicsDevice/GLES/TransformFeedbackSkinningGLES.h"

#include <algorithm>
#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/DataBufferGLES.h"
#include "Runtime/GraphicsDevice/GLES/DataBufferPoolGLES.h"
#include "Runtime/GraphicsDevice/GLES/DrawBufferGLES.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
constexpr int32_t kUsageUniform = 8;
constexpr int32_t kRowRGBA32F = 25;
constexpr int kTopologyPoints = 5;
constexpr int kAttributeFloat = 0;
constexpr int kAttributeInteger = 2;
constexpr int kFormatFloat = 0;
constexpr int kFormatUnsignedInt = 4;
// Three rows of four floats. At 4 bytes each this is the 48 bytes by which the uniform block size
// is divided, and the three vec4 per bone in the shader's array.
constexpr uint32_t kFloatsPerBone = 12;

const GraphicsCaps& Caps() { return GetCurrentApiLayerGLES()->Caps(); }

// ((maxVertexUniforms / 4) - 10) / 3 bones fit beside the shader's other uniforms.
uint32_t UniformBoneLimit()
{
    // With 1024 components: 1024 / 4 = 256, less 10 is 246, and 246 / 3 gives 82. A small count
    // can turn negative, which becomes 0, and then no capacity passes the strict comparisons made
    // with it.
    const int32_t limit = ((Caps().gles.maxVertexUniforms / 4) - 10) / 3;
    return limit > 0 ? static_cast<uint32_t>(limit) : 0;
}

// Relies on the ES levels being contiguous in the enumeration.
bool IsESLevel(GLESLevel level) { return level >= kGLESLevelES2 && level <= kGLESLevelES31AEP; }
}  // namespace

// Looked up on each call and not stored, so the texture method needs a current layer even in its
// constructor and destructor.
ApiLayerGLES& TFMethod::Api() const { return *GetCurrentApiLayerGLES(); }

float* UniformTFMethod::Prepare(uint32_t count)
{
    // Sized to exactly count, because Bind derives the number of vec4 from the array's size.
    m_Values.resize(count);
    return m_Values.data();
}

void UniformTFMethod::Bind(GLint location)
{
    // Plain uniforms belong to the bound program, so the upload waits until RunJob has bound it. A
    // capacity of 8 bones is 96 floats, sent as 24 vec4, which matches bones[max_bone_count*3].
    Api().glUniform4fv(location, static_cast<GLsizei>(m_Values.size() / 4), m_Values.data());
}

bool UniformTFMethod::CanHandle(uint32_t capacity) const { return capacity < UniformBoneLimit(); }

UniformBufferTFMethod::~UniformBufferTFMethod()
{
    if (m_Buffer == nullptr)
        return;
    // Still mapped when a Prepare was never followed by Commit; the mapping has to end before the
    // buffer is given up.
    if (m_Mapped)
        m_Buffer->Unmap();
    m_Buffer->Release();
}

// A fresh pooled buffer per update, so an update never waits for a draw reading the last one.
float* UniformBufferTFMethod::Prepare(uint32_t count)
{
    if (m_Buffer != nullptr)
    {
        if (m_Mapped)
            m_Buffer->Unmap();
        m_Buffer->Release();
    }
    m_Mapped = false;
    const int32_t bytes = static_cast<int32_t>(count * sizeof(float));
    m_Buffer = GetDataBufferPool().Acquire(bytes, kUsageUniform, false);
    if (m_Buffer == nullptr)
        return nullptr;
    m_Buffer->EnsureCapacity(bytes);
    // Invalidating drops the old contents, so only what the caller writes through the pointer is
    // defined.
    float* mapped = static_cast<float*>(m_Buffer->Map(0, bytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
    // Remembered so that Commit, the next Prepare and the destructor unmap only a buffer that is
    // really mapped.
    m_Mapped = mapped != nullptr;
    return mapped;
}

void UniformBufferTFMethod::Commit()
{
    if (m_Buffer == nullptr || !m_Mapped)
        return;
    m_Buffer->Unmap();
    m_Mapped = false;
    m_Buffer->MarkModified();
}

// The location is not needed: FindOrBuildProgram ties the program's block to binding point 0, the
// one used here.
void UniformBufferTFMethod::Bind(GLint location)
{
    (void)location;
    if (m_Buffer != nullptr)
        Api().BindUniformBuffer(0, m_Buffer->Name());
}

void UniformBufferTFMethod::AfterDraw()
{
    if (m_Buffer != nullptr)
        m_Buffer->MarkUsed();
}

bool UniformBufferTFMethod::CanHandle(uint32_t capacity) const
{
    const GraphicsCaps& caps = Caps();
    // 48 bytes per bone: a 16384 byte block holds 341 bones, so the largest capacity, a multiple
    // of 8, is 336.
    return caps.gles.hasUniformBuffersForSkinning && static_cast<uint32_t>(std::max(caps.gles.maxUniformBlockSize, 0)) / 48 >= capacity;
}

TextureTFMethod::TextureTFMethod() : TFMethod(kTexture)
{
    for (GLuint& texture : m_Textures)
        texture = Api().GenTexture();
}

TextureTFMethod::~TextureTFMethod()
{
    for (GLuint& texture : m_Textures)
        Api().DeleteTexture(texture);
}

float* TextureTFMethod::Prepare(uint32_t count)
{
    // Commit sizes its upload by this and not by the array, which only grows and may hold more
    // than the current bones.
    m_Rows = count / kFloatsPerBone;
    if (m_Values.size() < count)
        m_Values.resize(count);
    return m_Values.data();
}

// One row of three RGBA float texels per bone; a texture is recreated only when the rows grew.
void TextureTFMethod::Commit()
{
    ApiLayerGLES& api = Api();
    GLuint& texture = m_Textures[m_Current];
    if (m_Heights[m_Current] < m_Rows)
    {
        api.DeleteTexture(texture);
        texture = api.CreateTexture(TextureCodeGLES::kDimension2D, kRowRGBA32F, 1, 3, static_cast<int32_t>(m_Rows), 1);
        m_Heights[m_Current] = m_Rows;
    }
    api.UploadTextureSubLevel(texture, TextureCodeGLES::kDimension2D, kRowRGBA32F, 0, 0, 0, 0, 3,
                              static_cast<int32_t>(m_Rows), 1,
                              static_cast<GLsizei>(m_Rows * kFloatsPerBone * sizeof(float)), m_Values.data());
}

void TextureTFMethod::Bind(GLint location)
{
    (void)location;
    // Unit 0 is the one the sampler was set to when the program was built.
    m_Bound = m_Textures[m_Current];
    Api().ActiveTextureAndBind(0, m_Bound, TextureCodeGLES::kDimension2D);
}

void TextureTFMethod::AfterDraw()
{
    Api().ActiveTextureAndBind(0, 0, TextureCodeGLES::kDimension2D);
    // The index moves on only after the draw, since Commit and Bind must meet on the same texture.
    m_Current = (m_Current + 1) % 3;
}

bool TextureTFMethod::CanHandle(uint32_t capacity) const
{
    // Each bone takes one row, so the limit on texture height is the limit on bones.
    return capacity <= static_cast<uint32_t>(std::max(Caps().maxTextureSize, 0));
}

TransformFeedbackSkinPoseBuffer::~TransformFeedbackSkinPoseBuffer() { DeleteLabeled(m_Method, kMemGfxDevice); }

bool TransformFeedbackSkinPoseBuffer::Update(const Matrix4x4f* bones, uint32_t count)
{
    // The bound keeps the rounded capacity below 2^31, so the addition cannot wrap.
    if (bones == nullptr || count > 0x7FFFFFF0u)
        return false;
    // 17 to 24 bones all give 24. The capacity is compiled into the shader, so rounding lets
    // meshes of similar size share a program.
    const uint32_t capacity = (count + 7) & ~7u;
    // A method that can still hold the new capacity is kept, even if a fresh choice would pick
    // another one.
    if (capacity != m_Capacity && m_Method != nullptr && !m_Method->CanHandle(capacity))
    {
        DeleteLabeled(m_Method, kMemGfxDevice);
        m_Method = nullptr;
    }
    m_Capacity = capacity;
    // Tries plain uniforms, then a uniform block, then a texture. The tests repeat those in each
    // class's CanHandle, so a changed limit must be changed in both places.
    if (m_Method == nullptr)
    {
        // The texture method holds the most; past its limit nothing does.
        if (capacity < UniformBoneLimit())
            m_Method = NewLabeled<UniformTFMethod>(kMemGfxDevice);
        else if (Caps().gles.hasUniformBuffersForSkinning &&
                 static_cast<uint32_t>(std::max(Caps().gles.maxUniformBlockSize, 0)) / 48 >= capacity)
            m_Method = NewLabeled<UniformBufferTFMethod>(kMemGfxDevice);
        else if (capacity <= static_cast<uint32_t>(std::max(Caps().maxTextureSize, 0)))
            m_Method = NewLabeled<TextureTFMethod>(kMemGfxDevice);
    }
    // The method stays null here, and SkinOnGPU queues nothing for such a pose.
    if (m_Method == nullptr)
    {
        PostLogEntry(FormatString("GPU skinning cannot hold %u bones; the mesh is not skinned", count).c_str(), 0, "",
                     __LINE__, kLogModeError);
        m_Capacity = 0;
        return false;
    }
    // Null when the uniform buffer could not be acquired or mapped; the method is kept, so a later
    // Update can try again.
    float* rows = m_Method->Prepare(kFloatsPerBone * capacity);
    if (rows == nullptr)
        return false;
    const uint32_t written = std::min(capacity, count);
    for (uint32_t bone = 0; bone < written; ++bone)
    {
        const float* m = bones[bone].GetPtr();
        float* out = rows + bone * kFloatsPerBone;
        // Transposes while copying: the source is stored by columns, the output by rows. The
        // translation in m[12], m[13] and m[14] lands in out[3], out[7] and out[11], and the
        // fourth row is dropped because the shader supplies it.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                out[r * 4 + c] = m[c * 4 + r];
    }
    m_Method->Commit();
    return true;
}

// Its colour is never seen, as rasterisation is off during skinning, but an ES program needs a
// fragment stage to link. ES also gives fragment floats no default precision, hence the extra
// line.
std::string BuildSkinningFragmentShaderSource(bool esLevel)
{
    std::string text = "#version ";
    text += esLevel ? "300 es" : "150";
    text += "\n\n";
    if (esLevel)
        text += "precision lowp float;\n";
    text += "out vec4 outcol;\n";
    text += "void main(void) { outcol = vec4(1.0, 1.0, 1.0, 1.0); }\n";
    return text;
}

// Assembles the text from the channels, the bones per vertex and the method. The attribute
// locations must match those RunJob sets, and the names out_pos, out_normal, out_tangent, MtxBlock
// and bones are looked up by FindOrBuildProgram.
std::string BuildSkinningVertexShaderSource(bool esLevel, uint32_t capacity, int32_t bonesPerVertex,
                                            uint32_t channelMask, TFMethod::Kind kind)
{
    const bool normals = (channelMask & TransformFeedbackSkinningGLES::kChannelNormal) != 0;
    const bool tangents = (channelMask & TransformFeedbackSkinningGLES::kChannelTangent) != 0;
    const char* P = esLevel ? " highp " : " ";
    std::string t = "#version ";
    t += esLevel ? "300 es\n" : "150\n";
    // GLSL 1.50 has no layout(location) on vertex inputs without this extension.
    if (!esLevel)
        t += "#extension GL_ARB_explicit_attrib_location : enable\n";
    t += "const int max_bone_count = " + std::to_string(capacity) + ";\nconst" + P +
         "float max_bone_count_inv = 1.0 / float(max_bone_count); \nconst" + P +
         "float half_texel = 0.5 * max_bone_count_inv; \nlayout(location=0) in vec3 in_vertex;\n";
    if (normals)
        t += "layout(location=2) in vec3 in_normal;\n";
    if (tangents)
        t += "layout(location=3) in vec4 in_tangent;\n";
    if (bonesPerVertex == 2)
        t += "layout(location=4) in ivec2 in_boneIndices;\nlayout(location=5) in vec2  in_boneWeights;\n";
    else if (bonesPerVertex == 4)
        t += "layout(location=4) in ivec4 in_boneIndices;\nlayout(location=5) in vec4  in_boneWeights;\n";
    else
        t += "layout(location=4) in int in_boneIndices;\n";
    t += "out vec3 out_pos;\n";
    if (normals)
        t += "out vec3 out_normal;\n";
    if (tangents)
        t += "out vec4 out_tangent;\n";
    t += "\n";
    switch (kind)
    {
    case TFMethod::kUniformBuffer: t += "uniform MtxBlock { vec4 bones[max_bone_count*3]; } Matrices;\n"; break;
    // A vertex-stage sampler defaults to low precision on ES, which would round every bone
    // to half floats.
    case TFMethod::kTexture: t += esLevel ? "uniform highp sampler2D bones;\n" : "uniform sampler2D bones;\n"; break;
    case TFMethod::kUniforms: t += "uniform vec4 bones[max_bone_count*3];\n"; break;
    }
    t += "#define GET_MATRIX(idx) ";
    switch (kind)
    {
    case TFMethod::kUniformBuffer:
        t += "mat4( Matrices.bones[int(idx)*3 + 0], Matrices.bones[int(idx)*3 + 1], Matrices.bones[int(idx)*3 + 2]";
        break;
    case TFMethod::kTexture:
        // The three x values fall in the three texels of a row, and half_texel moves y to a row's
        // centre. With 8 rows, bone 2 reads at 2/8 + 1/16 = 0.3125, which is 2.5/8. textureLod is
        // used because a vertex stage has no derivatives to choose a level.
        t += "mat4(";
        t += "textureLod(bones, vec2(0.166, (float(idx) * max_bone_count_inv) + half_texel), 0.0), ";
        t += "textureLod(bones, vec2(0.5, (float(idx) * max_bone_count_inv) + half_texel), 0.0), ";
        t += "textureLod(bones, vec2(0.833, (float(idx) * max_bone_count_inv) + half_texel), 0.0) ";
        break;
    case TFMethod::kUniforms:
        t += "mat4( bones[int(idx)*3 + 0], bones[int(idx)*3 + 1], bones[int(idx)*3 + 2]";
        break;
    }
    // Each mat4 column holds a row of the bone matrix, with the constant fourth row added last.
    // That is why the vector stands on the left of the multiplication below: each result component
    // is a dot product with one row.
    t += ", vec4(0.0, 0.0, 0.0, 1.0))\n\nvoid main(void)\n{\n\tvec4 inpos = vec4(in_vertex.xyz, 1.0);\n";
    if (bonesPerVertex == 2 || bonesPerVertex == 4)
    {
        // The first bone is applied whatever its weight; the others are fetched only when their
        // weight is above zero.
        t += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices.x) * in_boneWeights[0];\n";
        t += "\tif(in_boneWeights[1] > 0.0)\n";
        t += "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.y) * in_boneWeights[1] ;\n ";
        if (bonesPerVertex == 4)
        {
            t += "\tif(in_boneWeights[2] > 0.0)\n";
            t += "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.z) * in_boneWeights[2] ;\n ";
            t += "\tif(in_boneWeights[3] > 0.0)\n";
            t += "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.w) * in_boneWeights[3] ;\n ";
        }
    }
    else
        t += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices);\n";
    t += "\tout_pos = (inpos * localToWorldMatrix).xyz;\n\tgl_Position = vec4(out_pos.xyz, 1.0);\n";
    // A w of 0 leaves out the translation. The result's w is then 0 too, so normalising the vec4
    // equals normalising its xyz.
    if (normals)
        t += "\tout_normal = normalize( ( vec4(in_normal.xyz, 0.0) * localToWorldMatrix)).xyz;\n";
    // The tangent's w is passed through as it came, not transformed.
    if (tangents)
        t += "\tout_tangent = vec4( normalize( ( vec4(in_tangent.xyz, 0.0) * localToWorldMatrix)).xyz, in_tangent.w);\n";
    t += "}\n";
    return t;
}

TransformFeedbackSkinningGLES::~TransformFeedbackSkinningGLES() { ReleasePrograms(); }

void TransformFeedbackSkinningGLES::ReleasePrograms()
{
    m_Api.DeleteShader(m_FragmentShader);
    m_FragmentShader = 0;
    for (auto& entry : m_Programs)
    {
        m_Api.DeleteProgram(entry.second.program);
        m_Api.DeleteShader(entry.second.vertexShader);
    }
    // Queued jobs point into the program map, so the queue has to be emptied along with it.
    m_Programs.clear();
    m_Queue.clear();
}

const TransformFeedbackSkinningGLES::Program* TransformFeedbackSkinningGLES::FindOrBuildProgram(
    uint32_t capacity, int32_t bonesPerVertex, uint32_t channelMask, TFMethod::Kind kind)
{
    // The fields do not overlap: channels in the low bits, bones per vertex (1, 2 or 4) from bit
    // 16, method from bit 19, capacity from bit 25. Capacity 8, 4 bones, mask 0x83 and method 1
    // give 0x100C0083.
    const uint64_t key = (static_cast<uint64_t>(bonesPerVertex) << 16) + channelMask +
                         (static_cast<uint64_t>(capacity) << 25) + (static_cast<uint64_t>(kind) << 19);
    const auto found = m_Programs.find(key);
    if (found != m_Programs.end())
        return &found->second;

    const bool es = IsESLevel(m_Api.Level());
    // Compiled with the first program and then shared by the later ones.
    if (m_FragmentShader == 0 || m_FragmentShader == ApiLayerGLES::kUnset)
    {
        m_FragmentShader = m_Api.CompileShader(4, BuildSkinningFragmentShaderSource(es).c_str());
        if (!m_Api.CheckShader(m_FragmentShader))
            PrintConsole("ERROR: Unable to compile Transform Feedback fragment shader!\n");
    }
    GLuint vertex = m_Api.CompileShader(0, BuildSkinningVertexShaderSource(es, capacity, bonesPerVertex, channelMask, kind).c_str());
    if (!m_Api.CheckShader(vertex))
    {
        PrintConsole("ERROR: Unable to compile Transform Feedback vertex shader!\n");
        return nullptr;
    }
    GLuint program = m_Api.CreateProgram();
    m_Api.glAttachShader(program, vertex);
    if (m_FragmentShader != 0 && m_FragmentShader != ApiLayerGLES::kUnset)
        m_Api.glAttachShader(program, m_FragmentShader);
    // The order here is the layout of each output vertex. All three channels give 12 + 12 + 16 =
    // 40 bytes, with the normal at 12 and the tangent at 24.
    const char* varyings[3];
    GLsizei count = 0;
    if ((channelMask & kChannelPosition) != 0)
        varyings[count++] = "out_pos";
    if ((channelMask & kChannelNormal) != 0)
        varyings[count++] = "out_normal";
    if ((channelMask & kChannelTangent) != 0)
        varyings[count++] = "out_tangent";
    // GL applies the varyings at the next link, so this must come before LinkProgram.
    m_Api.glTransformFeedbackVaryings(program, count, varyings, GL_INTERLEAVED_ATTRIBS);
    m_Api.LinkProgram(program);
    if (!m_Api.CheckProgram(program))
    {
        PrintConsole("ERROR: Unable to link Transform Feedback shader!\n");
        m_Api.DeleteShader(vertex);
        return nullptr;
    }
    Program entry;
    entry.program = program;
    entry.vertexShader = vertex;
    if (kind == TFMethod::kUniformBuffer)
    {
        entry.bones = static_cast<GLint>(m_Api.glGetUniformBlockIndex(program, "MtxBlock"));
        m_Api.glUniformBlockBinding(program, static_cast<GLuint>(entry.bones), 0);
    }
    else
    {
        entry.bones = m_Api.glGetUniformLocation(program, "bones");
        if (kind == TFMethod::kTexture)
        {
            // glUniform1i acts on the bound program, hence the bind. The unit never changes, so
            // setting it once is enough.
            m_Api.BindProgram(program, 0);
            m_Api.glUniform1i(entry.bones, 0);
        }
    }
    // Map nodes do not move on later insertions, so jobs may hold this pointer until
    // ReleasePrograms.
    return &m_Programs.emplace(key, entry).first->second;
}

void TransformFeedbackSkinningGLES::SkinOnGPU(const VertexStreamSource& source, VertexBuffer* boneData,
                                             TransformFeedbackSkinPoseBuffer* pose, VertexBuffer* destination,
                                             int32_t vertexCount, int32_t bonesPerVertex, uint32_t channelMask,
                                             bool flush)
{
    // A request that fails these checks is dropped, but its flush still runs the jobs queued
    // earlier.
    if (pose != nullptr && pose->GetMethod() != nullptr && source.buffer != nullptr && boneData != nullptr &&
        destination != nullptr && vertexCount > 0)
    {
        const Program* program =
            FindOrBuildProgram(pose->GetBoneCapacity(), bonesPerVertex, channelMask, pose->GetMethod()->GetKind());
        // Keyed by program name, so jobs sharing a program run one after another. The job holds
        // plain pointers: the buffers and the pose must live until the flush.
        if (program != nullptr)
            m_Queue.emplace(program->program, Job{source, program, destination, pose, boneData, vertexCount,
                                                  bonesPerVertex, channelMask});
    }
    if (flush)
        RunQueue();
}

void TransformFeedbackSkinningGLES::RunQueue()
{
    if (m_Queue.empty())
        return;
    m_Api.Enable(kGLCapRasterizerDiscard);
    for (const auto& entry : m_Queue)
        RunJob(entry.second);
    m_Queue.clear();
    m_Api.Disable(kGLCapRasterizerDiscard);
    // Skipped where the device reports no uniform buffer bindings.
    if (m_Api.Caps().gles.maxUniformBufferBindings > 0)
        m_Api.BindUniformBuffer(0, 0);
    m_Api.BindTransformFeedbackBuffer(0, 0);
}

void TransformFeedbackSkinningGLES::RunJob(const Job& job)
{
    DrawBufferStorageGLES& output = GetDrawBufferStorage(*job.destination);
    constexpr int32_t kModeStorageFirst = 3;
    // Storage is created, or enlarged, without data because the draw fills it.
    if (output.GetDataBuffer() == nullptr || output.GetSize() < job.destination->GetSize())
        output.Update(kModeStorageFirst, job.destination->GetSize(), nullptr);
    DataBufferGLES* outputBuffer = output.GetDataBuffer();
    DataBufferGLES* sourceBuffer = GetDrawBufferStorage(*job.source.buffer).GetDataBuffer();
    DataBufferGLES* boneBuffer = GetDrawBufferStorage(*job.boneData).GetDataBuffer();
    // A job lacking any of its buffers is skipped without drawing.
    if (outputBuffer == nullptr || sourceBuffer == nullptr || boneBuffer == nullptr)
        return;
    outputBuffer->EnsureCapacity(static_cast<int32_t>(job.destination->GetSize()));
    m_Api.BindTransformFeedbackBuffer(0, outputBuffer->Name());
    m_Api.BindProgram(job.program->program, 0);
    TFMethod* method = job.pose->GetMethod();
    method->Bind(job.program->bones);

    const GLsizei stride = static_cast<GLsizei>(job.source.stride);
    const uintptr_t base = job.source.offset;
    const bool normals = (job.channelMask & kChannelNormal) != 0;
    const bool tangents = (job.channelMask & kChannelTangent) != 0;
    m_Api.SetVertexAttribute(0, sourceBuffer->Name(), kAttributeFloat, 3, kFormatFloat, stride, base);
    if (normals)
        m_Api.SetVertexAttribute(2, sourceBuffer->Name(), kAttributeFloat, 3, kFormatFloat, stride, base + 12);
    // The source packs position, normal and tangent in that order, so without normals the tangent
    // moves from byte 24 to byte 12.
    if (tangents)
        m_Api.SetVertexAttribute(3, sourceBuffer->Name(), kAttributeFloat, 4, kFormatFloat, stride,
                                 base + (normals ? 24 : 12));
    const GLuint bones = boneBuffer->Name();
    // Weights come first and indices after them: four of each make 32 bytes with the indices at
    // 16, two of each make 16 bytes with the indices at 8. A single bone has an index alone and no
    // weight.
    switch (job.bonesPerVertex)
    {
    case 4:
        m_Api.SetVertexAttribute(4, bones, kAttributeInteger, 4, kFormatUnsignedInt, 32, 16);
        m_Api.SetVertexAttribute(5, bones, kAttributeFloat, 4, kFormatFloat, 32, 0);
        break;
    case 2:
        m_Api.SetVertexAttribute(4, bones, kAttributeInteger, 2, kFormatUnsignedInt, 16, 8);
        m_Api.SetVertexAttribute(5, bones, kAttributeFloat, 2, kFormatFloat, 16, 0);
        break;
    default:
        m_Api.SetVertexAttribute(4, bones, kAttributeInteger, 1, kFormatUnsignedInt, 4, 0);
        m_Api.DisableVertexAttribute(5);
        break;
    }
    // An array left enabled by an earlier draw would still be fetched from its old buffer, so the
    // locations this shader does not read are turned off.
    if (!normals)
        m_Api.DisableVertexAttribute(2);
    if (!tangents)
        m_Api.DisableVertexAttribute(3);
    m_Api.DisableVertexAttribute(1);
    // Points give one captured vertex per input vertex, in the same order.
    m_Api.DrawTransformFeedback(kTopologyPoints, job.vertexCount);
    method->AfterDraw();
    outputBuffer->MarkModified();
}
