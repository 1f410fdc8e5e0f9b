/*
 * Reflects a linked GL program into a GpuProgramParameterSet and later replays a packed value
 * stream against that set. EnumerateGLSLUniforms drives the reflection: ReadUniform gathers one
 * uniform, its GL type picks the helper that records it, and atomic counters are held back until
 * AddStorageBlocks can pair them with their buffers. ApplyGLSLProgram finds each value by its
 * position in the lists built here, so stream and set must belong to the same program. The program
 * must be bound before reflection, because sampler units are written to the current program.
 */
#include "Runtime/GraphicsDevice/GLES/GLSLParametersGLES.h"

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/ConstantBuffersGLES.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GraphicsDevice/GLSLStageBlocks.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
constexpr GLsizei kMaxNameLength = 1024;
// Elements past this count are not registered. An array of 120 logs an error in ReadUniform and
// still yields entries 0 to 98.
constexpr int kMaxArrayElements = 99;

struct BuiltinUniformName
{
    const char* glslName;
    const char* propertyName;
};
// Names are compared whole, index included, so each light needs its own row; a light index of 4
// would keep its GLSL name.
const BuiltinUniformName kBuiltinUniformNames[] = {
    {"_glesLightSource[0].diffuse", "orvex_LightColor0"},
    {"_glesLightSource[1].diffuse", "orvex_LightColor1"},
    {"_glesLightSource[2].diffuse", "orvex_LightColor2"},
    {"_glesLightSource[3].diffuse", "orvex_LightColor3"},
    {"_glesLightSource[0].position", "orvex_LightPosition0"},
    {"_glesLightSource[1].position", "orvex_LightPosition1"},
    {"_glesLightSource[2].position", "orvex_LightPosition2"},
    {"_glesLightSource[3].position", "orvex_LightPosition3"},
    {"_glesLightSource[0].spotDirection", "orvex_SpotDirection0"},
    {"_glesLightSource[1].spotDirection", "orvex_SpotDirection1"},
    {"_glesLightSource[2].spotDirection", "orvex_SpotDirection2"},
    {"_glesLightSource[3].spotDirection", "orvex_SpotDirection3"},
    {"_glesLightSource[0].atten", "orvex_LightAtten0"},
    {"_glesLightSource[1].atten", "orvex_LightAtten1"},
    {"_glesLightSource[2].atten", "orvex_LightAtten2"},
    {"_glesLightSource[3].atten", "orvex_LightAtten3"},
    {"_glesLightModel.ambient", "glstate_lightmodel_ambient"},
};

// Maps a GL scalar or vector type to its component type and width. Matrices, samplers and images
// are left out on purpose, since a failed lookup is what sends them to the later branches of
// EnumerateGLSLUniforms.
struct ValueType
{
    GLenum glType;
    int32_t baseType;
    int32_t columns;
};
const ValueType kValueTypes[] = {
    {GL_FLOAT, kGpuValueFloat, 1},     {GL_FLOAT_VEC2, kGpuValueFloat, 2}, {GL_FLOAT_VEC3, kGpuValueFloat, 3},
    {GL_FLOAT_VEC4, kGpuValueFloat, 4}, {GL_INT, kGpuValueInt, 1},         {GL_INT_VEC2, kGpuValueInt, 2},
    {GL_INT_VEC3, kGpuValueInt, 3},     {GL_INT_VEC4, kGpuValueInt, 4},    {GL_BOOL, kGpuValueBool, 1},
    {GL_BOOL_VEC2, kGpuValueBool, 2},   {GL_BOOL_VEC3, kGpuValueBool, 3},  {GL_BOOL_VEC4, kGpuValueBool, 4},
    {GL_UNSIGNED_INT, kGpuValueUInt, 1}, {GL_UNSIGNED_INT_VEC2, kGpuValueUInt, 2},
    {GL_UNSIGNED_INT_VEC3, kGpuValueUInt, 3}, {GL_UNSIGNED_INT_VEC4, kGpuValueUInt, 4},
};

const ValueType* FindValueType(GLenum type)
{
    for (const ValueType& entry : kValueTypes)
        if (entry.glType == type)
            return &entry;
    return nullptr;
}

// Zero means "not a matrix handled here" and doubles as the caller's test. Only square 3x3 and 4x4
// float matrices are recorded.
int32_t MatrixSize(GLenum type) { return type == GL_FLOAT_MAT3 ? 3 : type == GL_FLOAT_MAT4 ? 4 : 0; }

// Cube maps report 4, which keeps them apart from 3D textures at 3. Zero again tells the caller to
// try the next category.
int32_t SamplerDimension(GLenum type)
{
    switch (type)
    {
        case GL_SAMPLER_2D:
        case GL_SAMPLER_2D_SHADOW:
        case GL_INT_SAMPLER_2D: return 2;
        case GL_SAMPLER_3D:
        case GL_INT_SAMPLER_3D: return 3;
        case GL_SAMPLER_CUBE:
        case GL_SAMPLER_CUBE_SHADOW:
        case GL_INT_SAMPLER_CUBE: return 4;
        default: return 0;
    }
}

// One active uniform as the reflection sees it.
struct UniformInfo
{
    // The engine's name if the uniform has one, else the GLSL name as reported, so an array can
    // still carry its "[0]" here.
    std::string propertyName;
    std::string baseName;  // the name without a trailing "[0]"
    // A uniform location for plain uniforms, but a byte offset for block members and atomic
    // counters, which have no location.
    GLint location;
    // The uniform block index, or for an atomic counter the index of its counter buffer; -1 for a
    // plain uniform.
    GLint block;
    GLint size;
    GLenum type;
    bool isArray;
};

// The block index doubles as the binding point, so block 2 reads from uniform buffer binding 2.
// Without the explicit glUniformBlockBinding, blocks that declare no binding would all share
// binding 0. This runs before the uniforms are added because their block field refers to these
// indices.
void ReadUniformBlocks(ApiLayerGLES& api, GLuint program, GpuProgramParameterSet& parameters)
{
    GLint blockCount = 0;
    api.glGetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &blockCount);
    for (GLint i = 0; i < blockCount; ++i)
    {
        char name[kMaxNameLength] = {};
        GLsizei length = 0;
        api.glGetActiveUniformBlockName(program, static_cast<GLuint>(i), kMaxNameLength, &length, name);
        GLint size = 0;
        api.glGetActiveUniformBlockiv(program, static_cast<GLuint>(i), GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        parameters.AddConstantBlock(name, size, i);
        api.glUniformBlockBinding(program, static_cast<GLuint>(i), static_cast<GLuint>(i));
    }
}

// Records a scalar or vector uniform. An array gets one entry for the whole, under its base name,
// and one per element with the index appended: "_Weights[0]" of size 3 gives "_Weights",
// "_Weights0", "_Weights1" and "_Weights2".
void AddValueUniform(ApiLayerGLES& api, GLuint program, const UniformInfo& uniform, const ValueType& type,
                     GpuProgramParameterSet& parameters, UsedPropertyList* usedProperties)
{
    if (!uniform.isArray)
    {
        parameters.AddVectorParam(uniform.location, type.baseType, type.columns, uniform.propertyName.c_str(),
                                  uniform.block, usedProperties);
        return;
    }
    // GL gives no location to members of uniform blocks, so a negative answer marks the array as a
    // block member and the byte offset found by ReadUniform is used instead.
    GLint baseLocation = api.glGetUniformLocation(program, uniform.baseName.c_str());
    const bool inBlock = baseLocation < 0;
    if (inBlock)
        baseLocation = uniform.location;
    // Zero columns marks the whole-array entry. ApplyGLSLProgram writes such a vector entry as
    // four floats inside a block and sends nothing for it outside one.
    parameters.AddVectorParam(baseLocation, type.baseType, 0, uniform.baseName.c_str(), uniform.block,
                              usedProperties);
    const int count = uniform.size > kMaxArrayElements ? kMaxArrayElements : uniform.size;
    for (int i = 0; i < count; ++i)
    {
        const std::string element = uniform.baseName + std::to_string(i);
        const std::string indexed = uniform.baseName + "[" + std::to_string(i) + "]";
        // In the std140 layout, arrays of scalars and vectors have a stride of 16 bytes whatever
        // the element width, so with the array at offset 32, element 2 lies at 32 + 16 * 2 = 64.
        // Outside a block the locations are asked for by name instead of being computed.
        const GLint location = inBlock ? baseLocation + 16 * i : api.glGetUniformLocation(program, indexed.c_str());
        parameters.AddVectorParam(location, type.baseType, type.columns, element.c_str(), uniform.block,
                                  usedProperties);
    }
}

// Unlike AddValueUniform, this makes no entry for a whole array, only one per element. The size is
// passed as both rows and columns, which ApplyGLSLProgram later uses to choose between the 3x3 and
// 4x4 upload.
void AddMatrixUniform(ApiLayerGLES& api, GLuint program, const UniformInfo& uniform, int32_t size,
                      GpuProgramParameterSet& parameters, UsedPropertyList* usedProperties)
{
    if (!uniform.isArray)
    {
        parameters.AddMatrixParam(uniform.location, kGpuValueFloat, uniform.propertyName.c_str(), size, size,
                                  uniform.block, usedProperties);
        return;
    }
    const int count = uniform.size > kMaxArrayElements ? kMaxArrayElements : uniform.size;
    for (int i = 0; i < count; ++i)
    {
        const std::string element = uniform.baseName + std::to_string(i);
        const std::string indexed = uniform.baseName + "[" + std::to_string(i) + "]";
        parameters.AddMatrixParam(api.glGetUniformLocation(program, indexed.c_str()), kGpuValueFloat,
                                  element.c_str(), size, size, uniform.block, usedProperties);
    }
}

// An atomic counter of a storage buffer, named after the buffer with "_counter" appended.
struct CounterRecord
{
    // The ID of the buffer's name with the suffix already removed, so it compares directly with a
    // storage block's ID.
    int32_t propertyID;
    // The GL binding point, not the counter buffer's index; -1 if that index could not be
    // resolved.
    int32_t binding;
    int32_t offset;
};

// The result is indexed by counter buffer index, the number ReadUniform stores in
// UniformInfo::block for a counter. Index and binding differ: the first counter buffer may well
// sit at binding 3.
std::vector<GLint> ReadAtomicCounterBufferBindings(ApiLayerGLES& api, GLuint program)
{
    GLint count = 0;
    api.glGetProgramInterfaceiv(program, GL_ATOMIC_COUNTER_BUFFER, GL_ACTIVE_RESOURCES, &count);
    // A negative count is clamped because its conversion to size_t would request an enormous
    // vector. Entries start at -1, so a query that writes nothing leaves "no binding".
    std::vector<GLint> bindings(static_cast<size_t>(count > 0 ? count : 0), -1);
    const GLenum property = GL_BUFFER_BINDING;
    for (GLint i = 0; i < count; ++i)
        api.glGetProgramResourceiv(program, GL_ATOMIC_COUNTER_BUFFER, static_cast<GLuint>(i), 1, &property, 1, nullptr,
                                   &bindings[static_cast<size_t>(i)]);
    return bindings;
}

// Keeps a counter only if its name is a buffer name plus the suffix. "_Particles_counter" with
// block 0, offset 4 and counterBindings {3} is stored as the ID of "_Particles", binding 3, offset
// 4.
void AddCounter(const UniformInfo& uniform, const std::vector<GLint>& counterBindings,
                std::vector<CounterRecord>& counters)
{
    static const char kSuffix[] = "_counter";
    constexpr size_t kSuffixLength = sizeof(kSuffix) - 1;
    const std::string& name = uniform.propertyName;
    // The length test comes first so the unsigned subtraction cannot wrap. A name consisting of
    // the suffix alone is refused too, as it would leave an empty buffer name.
    if (name.size() <= kSuffixLength || name.compare(name.size() - kSuffixLength, kSuffixLength, kSuffix) != 0)
        return;
    const std::string buffer = name.substr(0, name.size() - kSuffixLength);
    // The sign is tested before the cast, since -1 as size_t would be a huge index.
    const int32_t binding = uniform.block >= 0 && static_cast<size_t>(uniform.block) < counterBindings.size()
                                ? counterBindings[static_cast<size_t>(uniform.block)]
                                : -1;
    counters.push_back({FastPropertyName(buffer.c_str()).index, binding, uniform.location});
}

// Storage blocks become buffer parameters at their bindings, each with the counter named after it.
void AddStorageBlocks(ApiLayerGLES& api, GLuint program, std::vector<CounterRecord>& counters,
                      GpuProgramParameterSet& parameters, UsedPropertyList* usedProperties)
{
    GLint count = 0;
    api.glGetProgramInterfaceiv(program, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &count);
    const GLenum property = GL_BUFFER_BINDING;
    for (GLint i = 0; i < count; ++i)
    {
        char name[kMaxNameLength] = {};
        GLsizei length = 0;
        api.glGetProgramResourceName(program, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(i), kMaxNameLength, &length,
                                     name);
        // The binding is read back from the program here, whereas ReadUniformBlocks assigns its
        // own.
        GLint binding = -1;
        api.glGetProgramResourceiv(program, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(i), 1, &property, 1, nullptr,
                                   &binding);
        const int32_t id = FastPropertyName(name).index;
        // These defaults stay in place for a buffer without a counter.
        int32_t counterBinding = -1;
        int32_t counterOffset = 0;
        for (auto counter = counters.begin(); counter != counters.end(); ++counter)
        {
            if (counter->propertyID != id)
                continue;
            counterBinding = counter->binding;
            counterOffset = counter->offset;
            // A used counter is removed so later blocks do not search it again. The loop must end
            // right after, because erase invalidates the iterator.
            counters.erase(counter);
            break;
        }
        parameters.AddBufferParam(binding, name, usedProperties, counterBinding, counterOffset);
    }
}

// Fills the record for one active uniform; false tells the caller to skip it. Location and block
// change meaning with the kind of uniform, so the steps run from the plain case to block members
// and then to atomic counters.
bool ReadUniform(ApiLayerGLES& api, GLuint program, GLuint index, UniformInfo& uniform)
{
    char name[kMaxNameLength] = {};
    GLsizei length = 0;
    api.glGetActiveUniform(program, index, kMaxNameLength, &length, &uniform.size, &uniform.type, name);
    // The "gl_" prefix is reserved for GLSL's own variables, which are not set through uniform
    // calls.
    if (std::strncmp(name, "gl_", 3) == 0)
        return false;
    const char* builtin = LookupBuiltinUniformName(name);
    uniform.propertyName = builtin != nullptr ? builtin : name;
    uniform.location = api.glGetUniformLocation(program, name);
    uniform.block = -1;
    // No location means a block member or an atomic counter, so the byte offset takes the
    // location's place.
    if (uniform.location == -1 && api.Caps().gles.hasUniformBuffers)
    {
        api.glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &uniform.location);
        api.glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &uniform.block);
        // An atomic counter belongs to no uniform block, so the block query leaves a negative
        // index. The same field then takes the counter buffer index that AddCounter looks up.
        if (uniform.block < 0 && api.Caps().hasComputeShaders)
        {
            const GLenum property = GL_ATOMIC_COUNTER_BUFFER_INDEX;
            api.glGetProgramResourceiv(program, GL_UNIFORM, index, 1, &property, 1, nullptr, &uniform.block);
        }
    }
    bool endsWithSuffix = false;
    uniform.isArray = IsArrayUniformName(name, static_cast<int32_t>(std::strlen(name)), uniform.size, &endsWithSuffix);
    // Drops the three characters of "[0]": "_Weights[0]" has 11 characters and keeps the first 8.
    // The GLSL name is used rather than the property name because the element locations are
    // queried with it.
    uniform.baseName = endsWithSuffix ? std::string(name, std::strlen(name) - 3) : std::string(name);
    if (uniform.isArray && uniform.size > kMaxArrayElements)
        PostLogEntry("GLSL: array sizes larger than 99 not supported", 0, "", 0, kLogModeError);
    return true;
}
}  // namespace

// Tries the exact table first, then strips a fixed prefix, so "hlslcc_zcmp_ShadowMap" gives
// "_ShadowMap". In that second case the result points into the caller's string and must not
// outlive it; ReadUniform copies it into a std::string at once.
const char* LookupBuiltinUniformName(const char* name)
{
    for (const BuiltinUniformName& entry : kBuiltinUniformNames)
        if (std::strcmp(entry.glslName, name) == 0)
            return entry.propertyName;
    constexpr size_t kComparePrefixLength = 11;
    if (std::strncmp(name, "hlslcc_zcmp", kComparePrefixLength) == 0)
        return name + kComparePrefixLength;
    return nullptr;
}

namespace
{
// Images are kept apart from samplers because OpenGL ES does not let glUniform1i change an image
// unit. The caller therefore reads the unit instead of assigning one.
bool IsImageUniformType(GLenum type)
{
    switch (type)
    {
        case GL_IMAGE_2D:
        case GL_IMAGE_3D:
        case GL_IMAGE_CUBE:
        case GL_IMAGE_2D_ARRAY:
        case GL_INT_IMAGE_2D:
        case GL_INT_IMAGE_3D:
        case GL_INT_IMAGE_CUBE:
        case GL_INT_IMAGE_2D_ARRAY:
        case GL_UNSIGNED_INT_IMAGE_2D:
        case GL_UNSIGNED_INT_IMAGE_3D:
        case GL_UNSIGNED_INT_IMAGE_CUBE:
        case GL_UNSIGNED_INT_IMAGE_2D_ARRAY: return true;
        default: return false;
    }
}
}  // namespace

void EnumerateGLSLUniforms(ApiLayerGLES& api, uint32_t program, GpuProgramParameterSet& parameters,
                           UsedPropertyList* usedProperties)
{
    const bool compute = api.Caps().hasComputeShaders;
    if (api.Caps().gles.hasUniformBuffers)
        ReadUniformBlocks(api, program, parameters);
    // The bindings are fetched once, before the loop, since AddCounter may need them for several
    // counters.
    const std::vector<GLint> counterBindings = compute ? ReadAtomicCounterBufferBindings(api, program) : std::vector<GLint>();
    std::vector<CounterRecord> counters;
    GLint uniformCount = 0;
    api.glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniformCount);
    int32_t textureCount = 0;
    for (GLint i = 0; i < uniformCount; ++i)
    {
        UniformInfo uniform;
        if (!ReadUniform(api, program, static_cast<GLuint>(i), uniform))
            continue;
        // The type groups do not overlap, and each lookup answers null or zero for a type it does
        // not know, which passes the uniform on to the next branch. A type that no branch accepts
        // adds no parameter.
        if (const ValueType* type = FindValueType(uniform.type))
            AddValueUniform(api, program, uniform, *type, parameters, usedProperties);
        else if (const int32_t size = MatrixSize(uniform.type))
            AddMatrixUniform(api, program, uniform, size, parameters, usedProperties);
        else if (const int32_t dimension = SamplerDimension(uniform.type))
        {
            // Units follow the order in which the driver reports the samplers.
            api.glUniform1i(uniform.location, textureCount);
            // The parameter records the same unit that was just written to the sampler. Only
            // samplers advance the count, so a sampler, a float and another sampler give units 0
            // and 1.
            parameters.AddTextureParam(textureCount, -1, uniform.propertyName.c_str(), dimension, usedProperties);
            ++textureCount;
        }
        else if (IsImageUniformType(uniform.type))
        {
            // The unit is the one the shader declared; the driver reports it as the value.
            GLint unit = -1;
            api.glGetUniformiv(program, uniform.location, &unit);
            parameters.AddRandomWriteTextureParam(unit, uniform.propertyName.c_str(), usedProperties);
        }
        else if (uniform.type == GL_UNSIGNED_INT_ATOMIC_COUNTER && compute)
            AddCounter(uniform, counterBindings, counters);
    }
    // This has to follow the loop: counters can turn up anywhere among the uniforms, and a storage
    // block can only find its counter once all have been collected.
    if (compute)
        AddStorageBlocks(api, program, counters, parameters, usedProperties);
}

// Without a current API layer the set is left untouched. Otherwise the order matters: bind,
// enumerate, register the constant blocks that enumeration found, then build the index over the
// finished lists.
void FillGLSLParameters(GlslGpuProgramGLES& program, GpuProgramParameterSet& parameters,
                        UsedPropertyList* usedProperties)
{
    ApiLayerGLES* api = GetCurrentApiLayerGLES();
    if (api == nullptr)
        return;
    api->BindProgram(program.GetProgramName(), program.HasHullStage() ? program.GetPatchVertices() : 0);
    EnumerateGLSLUniforms(*api, program.GetProgramName(), parameters, usedProperties);
    if (GfxDeviceGLES* device = GetCurrentGfxDeviceGLES())
        for (const GpuConstantBlock& block : parameters.GetConstantBlocks())
            device->RegisterConstantBuffer(block.propertyID, block.size);
    parameters.BuildPropertyIndex();
}

// The stream holds one group for the globals and then one per constant block, in block order. A
// group is a run of entries, each a 4-byte index followed by 16 or 64 bytes of data, closed by a
// negative index; one vector entry thus takes 4 + 16 + 4 = 24 bytes, and an empty group still
// takes 4. A program without a GL name gets its stream back unread.
const uint8_t* ApplyGLSLProgram(ApiLayerGLES& api, GlslGpuProgramGLES& program,
                                const GpuProgramParameterSet& parameters, const uint8_t* stream,
                                ConstantBuffersGLES* constantBuffers)
{
    if (program.GetProgramName() == 0)
        return stream;
    api.BindProgram(program.GetProgramName(), program.HasHullStage() ? program.GetPatchVertices() : 0);
    // The set belongs to the program; building its index is part of applying it.
    const_cast<GpuProgramParameterSet&>(parameters).EnsurePropertyIndex();
    // The program is already bound at this point, so a null stream serves to bind without setting
    // values.
    if (stream == nullptr)
        return nullptr;

    const std::vector<GpuConstantBlock>& blocks = parameters.GetConstantBlocks();
    // Runs one time more than there are blocks: with two blocks, group 0 is the globals and groups
    // 1 and 2 are blocks[0] and blocks[1].
    for (size_t group = 0; group <= blocks.size(); ++group)
    {
        const dynamic_array<GpuValueBinding>& list = group == 0 ? parameters.GetValueParams() : blocks[group - 1].members;
        // At -1 the group's values are still read but not stored, which keeps the stream position
        // right for the groups after it.
        int bufferIndex = -1;
        if (group > 0 && constantBuffers != nullptr)
            bufferIndex = constantBuffers->Find(blocks[group - 1].propertyID, blocks[group - 1].bindIndex,
                                                blocks[group - 1].size);
        while (true)
        {
            int32_t index = -1;
            // Copying with memcpy puts no alignment demand on the stream pointer.
            std::memcpy(&index, stream, 4);
            stream += 4;
            if (index < 0)
                break;
            if (static_cast<size_t>(index) >= list.size())
                return nullptr;  // a stream written for another program: nothing after it is readable
            const GpuValueBinding& value = list[static_cast<size_t>(index)];
            // Entries with more than one array element use the 64-byte form as well, so this test
            // must agree with the writer of the stream or all later reads shift.
            const bool matrix = value.isMatrix || value.arraySize > 1;
            const size_t bytes = matrix ? 64 : 16;
            alignas(16) float data[16];
            std::memcpy(data, stream, bytes);
            stream += bytes;
            if (group > 0)
            {
                // Here the entry's index is a byte offset in the buffer. Only the bytes the value
                // owns are written: a three-column vector writes 12, since std140 may place a
                // scalar in the remaining 4, and a matrix with 3 rows writes 48.
                if (bufferIndex >= 0)
                    constantBuffers->SetData(bufferIndex, value.index, data,
                                             matrix ? 16 * value.rows : 4 * (value.columns == 0 ? 4 : value.columns));
                // Block members must not reach the uniform calls below, which would take their
                // byte offset for a location.
                continue;
            }
            if (matrix && value.rows == 3 && value.columns == 3)
            {
                // The stream carries a full 4x4 matrix, while glUniformMatrix3fv expects nine
                // packed floats. Elements 3, 7 and 11 and the last four are dropped.
                const float upperLeft[9] = {data[0], data[1], data[2], data[4], data[5], data[6], data[8], data[9], data[10]};
                api.glUniformMatrix3fv(value.index, 1, GL_FALSE, upperLeft);
            }
            else if (matrix)
                api.glUniformMatrix4fv(value.index, 1, GL_FALSE, data);
            else if (value.columns >= 1 && value.columns <= 4)
                program.GetUniformCache().Set(api, value.columns, value.baseType != kGpuValueFloat, value.index, data);
        }
    }
    return stream;
}
