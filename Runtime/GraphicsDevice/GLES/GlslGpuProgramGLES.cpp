/*
 * Turns one combined GLSL text into a linked GL program. The constructor drives everything in
 * order: the text is cut into stage texts, each stage is compiled, attribute locations are bound,
 * the program is linked, and then its parameters and uniform cache are filled from it. A failed
 * step ends construction early with the program still marked as not supported. The API layer given
 * at install time is shared by the programs that the constructor callback makes, and each program
 * keeps a reference to it for deleting its GL objects.
 */
#include "Runtime/GraphicsDevice/GLES/GlslGpuProgramGLES.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/GLSLParametersGLES.h"
#include "Runtime/GraphicsDevice/GLSLStageBlocks.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// Indexes the five stage texts only. The slots of m_Shaders and the stage numbers given to
// CompileShader follow other orders: the hull text is entry 3, its shader goes to slot 4 and it
// compiles as stage 1.
enum StageText : int
{
    kVertexText = 0,
    kFragmentText,
    kGeometryText,
    kHullText,
    kDomainText,
};

// One vertex input under its two possible spellings. Both are looked up, so a text may use either
// one.
struct AttributeName
{
    const char* glesName;
    const char* crossCompiledName;
    // A location of -1 means that nothing is bound for the row. After that row the location is the
    // slot minus 1: slot 4 has location 3.
    int32_t location;
    int32_t channel;  // -1: the slot records no channel
};
// Slot k of the vertex inputs is row k.
const AttributeName kAttributes[12] = {
    {"_glesVertex", "in_POSITION0", 0, 0},
    {"_glesColor", "in_COLOR0", 1, 2},
    {"_glesNormal", "in_NORMAL0", 2, 1},
    {"_gles_unused__", "_gles_unused__", -1, -1},
    {"_glesMultiTexCoord0", "in_TEXCOORD0", 3, 3},
    {"_glesMultiTexCoord1", "in_TEXCOORD1", 4, 4},
    {"_glesMultiTexCoord2", "in_TEXCOORD2", 5, 5},
    {"_glesMultiTexCoord3", "in_TEXCOORD3", 6, 6},
    {"_glesMultiTexCoord4", "in_TEXCOORD4", 7, -1},
    {"_glesMultiTexCoord5", "in_TEXCOORD5", 8, -1},
    {"_glesMultiTexCoord6", "in_TEXCOORD6", 9, -1},
    {"_glesMultiTexCoord7", "in_TEXCOORD7", 10, -1},
};

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// True when `part` occurs and occurs again after its first occurrence (a declaration and a use).
bool OccursTwice(const std::string& text, const char* part)
{
    // The second search starts one character after the first hit, so a name that is declared but
    // not used again gives false.
    const size_t first = text.find(part);
    return first != std::string::npos && text.find(part, first + 1) != std::string::npos;
}

// Text made only of these characters becomes empty, which the compile step reads as an absent
// stage.
std::string Trim(const std::string& text)
{
    const char* kSpace = " \n\t";
    const size_t begin = text.find_first_not_of(kSpace);
    if (begin == std::string::npos)
        return std::string();
    return text.substr(begin, text.find_last_not_of(kSpace) - begin + 1);
}

// Relies on the ES levels being contiguous in GLESLevel, from ES2 to ES31AEP.
bool IsES(GLESLevel level) { return level >= kGLESLevelES2 && level <= kGLESLevelES31AEP; }

// Gives the engine's topology number. 0 is a valid result (triangles), so callers must test for a
// negative value; adjacency inputs end up there.
int32_t TopologyOfGeometryInput(GLint type)
{
    switch (type)
    {
        case GL_POINTS: return 5;
        case GL_LINES: return 3;
        case GL_LINE_STRIP: return 4;
        case GL_TRIANGLES: return 0;
        case GL_TRIANGLE_STRIP: return 1;
        default: return -1;
    }
}

// The layer set by InstallGlslProgramConstructorGLES. While it is null, the current layer is
// looked up at each construction instead.
ApiLayerGLES* gConstructorApi = nullptr;

GpuProgram* ConstructGlslProgram(int32_t dialect, const uint8_t* source, size_t size, GpuProgramOutputs& outputs)
{
    (void)dialect;
    ApiLayerGLES* api = gConstructorApi != nullptr ? gConstructorApi : GetCurrentApiLayerGLES();
    if (api == nullptr)
        return nullptr;
    return new GlslGpuProgramGLES(*api, reinterpret_cast<const char*>(source), size, outputs);
}
}  // namespace

// Scans white space and whole "#" lines and stops at the first other character, so a "//" line
// also ends the head. For "#version 300 es\nin vec4 a;" the head is the first 16 characters and
// the rest starts at "in". Empty text leaves both outputs untouched.
void SplitLeadingDirectives(const std::string& text, std::string& head, std::string& rest)
{
    if (text.empty())
        return;
    size_t position = 0;
    while (position < text.size())
    {
        const char c = text[position];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f')
            ++position;
        else if (c == '#')
        {
            const size_t end = text.find('\n', position);
            position = end == std::string::npos ? text.size() : end + 1;
        }
        else
            break;
    }
    head = text.substr(0, position);
    rest = text.substr(position);
}

bool AddAdrenoES3Define(const ApiLayerGLES& api, const std::string& text, std::string& out)
{
    // On false, out is not written, so callers must go on with their own text.
    if (!api.Caps().gles.isAdreno || api.Level() != kGLESLevelES3)
        return false;
    std::string head;
    std::string rest;
    SplitLeadingDirectives(text, head, rest);
    // GLSL wants #version ahead of other code, so the define goes behind the leading directives
    // and not at the very start.
    out = head + "#define ORVEX_ADRENO_ES3 1\n" + rest;
    return true;
}

void InstallGlslProgramConstructorGLES(ApiLayerGLES* api)
{
    // Null clears both the stored layer and the registered constructor.
    gConstructorApi = api;
    SetGLSLProgramConstructor(api != nullptr ? &ConstructGlslProgram : nullptr);
}

GlslGpuProgramGLES::GlslGpuProgramGLES(ApiLayerGLES& api, const char* text, size_t length, GpuProgramOutputs& outputs)
    : m_Api(api)
{
    m_ImplementationKind = kKindGLSL;
    if (text == nullptr || length == 0)
        return;
    // Marked up front so that each early return below leaves the program unsupported; only the
    // last statement of the constructor clears the mark.
    SetNotSupported();
    const char* shaderName = outputs.shaderName != nullptr && outputs.shaderName[0] != '\0' ? outputs.shaderName
                                                                                             : "<unknown>";
    VertexInputBindings& bindings = outputs.CreateVertexInputBindings();
    // The text may carry a terminator or stop early at one.
    const std::string source(text, strnlen(text, length));
    if (!BuildGLSLProgram(source, bindings))
    {
        PrintConsole("Note: Creation of internal variant of shader '%s' failed.\n", shaderName);
        return;
    }
    // Needs the linked program, so it comes after the build. The uniform cache is in turn laid out
    // from the filled parameter set.
    GpuProgramParameterSet& parameters = outputs.CreateParameterSet();
    FillGLSLParameters(*this, parameters, outputs.usedProperties);
    m_UniformCache.Build(parameters);
    // Using exactly the limit is allowed: with 16 units, 16 textures pass and 17 do not. The
    // linked program is kept until the destructor deletes it.
    if (parameters.GetTextureParams().size() > static_cast<size_t>(m_Api.Caps().maxTextureImageUnits))
    {
        PrintConsole("Warning: Shader '%s' exceeds the number of texture image units, marking as unsupported.\n",
                     shaderName);
        return;
    }
    m_NotSupported = 0;
}

GlslGpuProgramGLES::~GlslGpuProgramGLES()
{
    // Slots of absent stages hold 0 and are skipped. Shaders are kept after linking and after a
    // failed compile, so this is where they are released.
    for (uint32_t& shader : m_Shaders)
        if (shader != 0 && shader != ApiLayerGLES::kUnset)
            m_Api.DeleteShader(shader);
    if (m_Program != 0 && m_Program != ApiLayerGLES::kUnset)
        m_Api.DeleteProgram(m_Program);
}

// Each extraction works on what the one before left over, so after the fifth call only the text
// outside the stage blocks remains, and that is the common part.
bool GlslGpuProgramGLES::BuildGLSLProgram(const std::string& text, VertexInputBindings& bindings)
{
    std::string r1, r2, r3, r4, common;
    std::string texts[5];
    texts[kVertexText] = ExtractDefineBlocks("VERTEX", text, &r1);
    texts[kFragmentText] = ExtractDefineBlocks("FRAGMENT", r1, &r2);
    texts[kGeometryText] = ExtractDefineBlocks("GEOMETRY", r2, &r3);
    texts[kDomainText] = ExtractDefineBlocks("DOMAIN", r3, &r4);
    texts[kHullText] = ExtractDefineBlocks("HULL", r4, &common);
    texts[kVertexText] = common + texts[kVertexText];
    texts[kFragmentText] = common + texts[kFragmentText];
    // The optional stages get the common text only if they have a body. Otherwise an absent
    // geometry block, say a lone newline, would become non-empty and be compiled as a stage.
    for (int stage : {kGeometryText, kHullText, kDomainText})
        if (texts[stage].size() > 2)
            texts[stage] = common + texts[stage];
    for (std::string& stageText : texts)
        stageText = Trim(stageText);
    return CompileAndLinkStages(texts, bindings);
}

// Compiles the stages present into fixed slots of m_Shaders: 1 vertex, 2 fragment, 3 geometry, 4
// hull, 5 domain. A slot left at 0 means that the stage takes no part.
bool GlslGpuProgramGLES::CompileAndLinkStages(const std::string texts[5], VertexInputBindings& bindings)
{
    const GraphicsCaps& caps = m_Api.Caps();
    const std::string& vertex = texts[kVertexText];
    if (!vertex.empty())
    {
        if (!caps.gles.hasVertexTextureFetch && (Contains(vertex, "texture2D") || Contains(vertex, "tex2D")))
            PostLogEntry("GLES20: vprog textures are used, but not supported.\n", 0, "", 0, kLogModeError);
        else
        {
            // Declared outside the call because the pointer from c_str must stay valid while
            // CompileShader runs.
            std::string patched;
            m_Shaders[1] = m_Api.CompileShader(0, AddAdrenoES3Define(m_Api, vertex, patched) ? patched.c_str()
                                                                                              : vertex.c_str());
        }
    }
    if (!texts[kFragmentText].empty())
        m_Shaders[2] = PatchFragmentText(texts[kFragmentText], false);
    if (!texts[kGeometryText].empty() && caps.gles.hasGeometryShaders)
        m_Shaders[3] = m_Api.CompileShader(3, texts[kGeometryText].c_str());
    if (caps.gles.hasTessellationShaders)
    {
        if (!texts[kHullText].empty())
            m_Shaders[4] = m_Api.CompileShader(1, texts[kHullText].c_str());
        if (!texts[kDomainText].empty())
            m_Shaders[5] = m_Api.CompileShader(2, texts[kDomainText].c_str());
    }
    bool compiled = true;
    // There is no early exit, so each compiled stage is checked even when an earlier one failed.
    for (uint32_t& shader : m_Shaders)
        if (shader != 0 && !m_Api.CheckShader(shader))
            compiled = false;
    if (!compiled)
        return false;

    // The arguments follow pipeline order, not slot order: vertex, hull, domain, geometry,
    // fragment.
    m_Program = m_Api.CreateGraphicsProgram(m_Shaders[1], m_Shaders[4], m_Shaders[5], m_Shaders[3], m_Shaders[2]);
    // GL applies attribute locations at the next link, so binding them after LinkProgram would
    // have no effect on this program.
    BindAttributeLocations(vertex, bindings);
    m_Api.LinkProgram(m_Program);
    if (!m_Api.CheckProgram(m_Program))
    {
        m_Program = 0;
        return false;
    }
    return ReadLinkedStageInfo(texts);
}

bool GlslGpuProgramGLES::ReadLinkedStageInfo(const std::string texts[5])
{
    m_HasHullStage = !texts[kHullText].empty();
    m_HasDomainStage = !texts[kDomainText].empty();
    m_HasGeometryStage = !texts[kGeometryText].empty();
    // GL reports an error for this query on a program without a tessellation control stage, hence
    // the guard. The geometry query below is guarded for the same reason.
    if (m_HasHullStage)
        m_Api.glGetProgramiv(m_Program, GL_TESS_CONTROL_OUTPUT_VERTICES, &m_PatchVertices);
    if (!m_HasGeometryStage)
        return true;
    GLint inputType = 0;
    m_Api.glGetProgramiv(m_Program, GL_GEOMETRY_INPUT_TYPE, &inputType);
    m_GeometryInputTopology = TopologyOfGeometryInput(inputType);
    if (m_GeometryInputTopology >= 0)
        return true;
    PostLogEntry("GLSL shader program has a geometry shader with unsupported primitive input type", 0, "", 0,
                 kLogModeErrorNoStackTrace);
    // The name is cleared after the delete so that the destructor does not delete it again.
    m_Api.DeleteProgram(m_Program);
    m_Program = 0;
    return false;
}

// Finds the inputs by searching the vertex text for their names. A text with "in_COLOR0" gets
// location 1 for that name, and channel 2 is recorded for slot 1. Rows without a channel still get
// their location.
bool GlslGpuProgramGLES::BindAttributeLocations(const std::string& vertexText, VertexInputBindings& bindings)
{
    const int32_t maxAttributes = m_Api.Caps().gles.maxVertexAttributes;
    for (int slot = 0; slot < 12; ++slot)
    {
        const AttributeName& attribute = kAttributes[slot];
        for (const char* name : {attribute.glesName, attribute.crossCompiledName})
        {
            if (!Contains(vertexText, name))
                continue;
            // Locations count from 0: a limit of 8 admits 0 to 7, and a shader naming
            // _glesMultiTexCoord5, at location 8, is stopped here.
            if (attribute.location >= maxAttributes)
            {
                PostLogEntry("Shader uses too many vertex attributes for this platform", 0, "", 0, kLogModeError);
                return false;
            }
            // The unused row has no location: it names a slot but binds nothing.
            if (attribute.location >= 0)
                m_Api.glBindAttribLocation(m_Program, static_cast<GLuint>(attribute.location), name);
            if (attribute.channel >= 0)
                bindings.Bind(attribute.channel, slot);
        }
    }
    // The tessellation position stands in for the ordinary one, taking the same channel 0, slot 0
    // and location 0.
    if (OccursTwice(vertexText, "INTERNALTESSPOS"))
    {
        bindings.Bind(0, 0);
        m_Api.glBindAttribLocation(m_Program, 0,
                                   Contains(vertexText, "in_INTERNALTESSPOS0") ? "in_INTERNALTESSPOS0"
                                                                               : "_glesInternalTessPos");
    }
    // Tangents have no row of their own and take the first slot from 6 up with no channel, so this
    // must follow the table loop. If texture coordinate 2 holds slot 6 and slot 7 is free, the
    // tangent gets slot 7 and location 6.
    if (OccursTwice(vertexText, "TANGENT"))
    {
        int freeSlot = -1;
        for (int slot = 6; slot <= 26 && freeSlot < 0; ++slot)
            if (bindings.channelOfSlot[slot] == -1)
                freeSlot = slot;
        if (freeSlot < 0)
            return true;
        bindings.Bind(7, freeSlot);
        m_Api.glBindAttribLocation(m_Program, static_cast<GLuint>(freeSlot - 1),
                                   Contains(vertexText, "in_TANGENT0") ? "in_TANGENT0" : "_glesTANGENT");
    }
    return true;
}

// GLSL ES has no default float precision in fragment shaders, so a text that states none gets one
// here. At other levels the text is compiled unchanged.
uint32_t GlslGpuProgramGLES::PatchFragmentText(const std::string& text, bool retry)
{
    (void)retry;
    std::string patched = text;
    if (IsES(m_Api.Level()))
    {
        if (!Contains(text, "precision highp float") && !Contains(text, "precision mediump float"))
        {
            std::string head;
            std::string rest;
            SplitLeadingDirectives(text, head, rest);
            patched = head +
                      (m_Api.Caps().gles.hasHighPrecisionFragment ? "precision highp float;\n"
                                                                  : "precision mediump float;\n") +
                      rest;
        }
        // Runs on the text that already has its precision line. That line ends the leading
        // directives, so the define lands between them and the precision statement.
        std::string withDefine;
        if (AddAdrenoES3Define(m_Api, patched, withDefine))
            patched = withDefine;
    }
    return m_Api.CompileShader(4, patched.c_str());
}
