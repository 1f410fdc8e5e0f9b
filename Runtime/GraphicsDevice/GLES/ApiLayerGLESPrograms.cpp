// Shader objects and program linking through the API layer.
#include <string>
#include <vector>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/EnumTablesGLES.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// Two values count as nothing to delete: 0, which GL never gives to an object, and kUnset, which
// the delete methods write back into the caller's variable. Deleting through the same variable
// twice is therefore harmless.
bool IsLiveHandle(GLuint handle)
{
    return handle != 0 && handle != ApiLayerGLES::kUnset;
}
}

// The length of -1 reaches GL as a null length array, which makes it read the source up to its
// terminating zero.
GLuint ApiLayerGLES::CompileShader(int stage, const char* source) { return CompileShader(stage, source, -1); }

GLuint ApiLayerGLES::CompileShader(int stage, const char* source, int32_t length)
{
    // The stage indexes kShaderStages, so it has to be 0 to 5. The 0 returned otherwise is a value
    // CreateGraphicsProgram skips when attaching.
    if (stage < 0 || stage > 5 || source == nullptr)
        return 0;
    const GLuint shader = glCreateShader(TranslateGLES::kShaderStages[stage]);
    const GLint sourceLength = length;
    glShaderSource(shader, 1, &source, length < 0 ? nullptr : &sourceLength);
    // The result is not looked at here; CheckShader queries the status later and handles a
    // failure.
    glCompileShader(shader);
    return shader;
}

void ApiLayerGLES::ReportShaderCompileFailure(GLuint shader, GLint logLength)
{
    // One extra zeroed char keeps the text terminated whatever the driver writes.
    std::vector<char> log(static_cast<size_t>(logLength) + 1, '\0');
    glGetShaderInfoLog(shader, logLength, nullptr, log.data());
    GLint sourceLength = 0;
    glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &sourceLength);
    if (sourceLength < 1)
        return;
    std::vector<char> source(static_cast<size_t>(sourceLength) + 1, '\0');
    glGetShaderSource(shader, sourceLength, nullptr, source.data());
    GLint type = 0;
    glGetShaderiv(shader, GL_SHADER_TYPE, &type);
    const uint32_t stage = TranslateGLES::ShaderStageIndex(static_cast<uint32_t>(type));
    PrintConsole("-------- Shader compilation failed\n");
    PrintConsoleLines(source.data(), 1024);
    PrintConsole("-------- failed compiling:\n");
    // A shader type that maps to no known stage gives an index of 6 or more and prints an empty
    // name instead of reading past the table.
    PrintConsole("%s\n", stage < 6 ? TranslateGLES::kShaderStageNames[stage] : "");
    // The driver's own words say what is wrong with the source just shown.
    PrintConsoleLines(log.data(), 1024);
}

// Takes the handle by reference because a failed shader is reported and then deleted, which leaves
// kUnset in the caller's variable. After false the handle must not be used.
bool ApiLayerGLES::CheckShader(GLuint& shader)
{
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return true;
    GLint logLength = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength == 0)
        PostLogEntry("GLSL compilation failed, no infolog provided", 0, "", __LINE__, kLogModeError);
    else
        ReportShaderCompileFailure(shader, logLength);
    DeleteShader(shader);
    return false;
}

void ApiLayerGLES::DeleteShader(GLuint& shader)
{
    if (!IsLiveHandle(shader))
        return;
    glDeleteShader(shader);
    shader = kUnset;
}

GLuint ApiLayerGLES::CreateProgram()
{
    return glCreateProgram();
}

// Attaches the stages but does not link. LinkProgram has to follow, and CheckProgram after it,
// because the retrievable hint set here takes effect at the next link.
GLuint ApiLayerGLES::CreateGraphicsProgram(GLuint vertex, GLuint tessControl, GLuint tessEvaluation, GLuint geometry,
                                           GLuint fragment)
{
    const GLuint program = glCreateProgram();
    if (m_Caps != nullptr && m_Caps->gles.hasProgramBinaryRetrievableHint && glProgramParameteri != nullptr)
        glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    for (GLuint shader : {vertex, tessControl, tessEvaluation, geometry, fragment})
        if (shader != 0)
            glAttachShader(program, shader);
    return program;
}

// Links at once, unlike CreateGraphicsProgram, so CheckProgram can be called straight on the
// result.
GLuint ApiLayerGLES::CreateComputeProgram(GLuint compute)
{
    const GLuint program = glCreateProgram();
    glAttachShader(program, compute);
    glLinkProgram(program);
    return program;
}

void ApiLayerGLES::LinkProgram(GLuint program)
{
    glLinkProgram(program);
}

// GL keeps a deleted program alive while it is in use, and its name can later be given to a new
// one. Clearing the cached name stops BindProgram from mistaking that new program for the current
// one.
void ApiLayerGLES::UnbindIfCurrent(GLuint program)
{
    if (program != m_CurrentProgram)
        return;
    m_CurrentProgram = 0;
    m_ProgramUsesPatches = 0;
    glUseProgram(0);
}

// Works like CheckShader: on failure the link log is posted, the program is deleted and the
// caller's handle becomes kUnset.
bool ApiLayerGLES::CheckProgram(GLuint& program)
{
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE)
        return true;
    GLint logLength = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength != 0)
    {
        std::vector<char> log(static_cast<size_t>(logLength) + 1, '\0');
        glGetProgramInfoLog(program, logLength, nullptr, log.data());
        PostLogEntry(FormatString("-------- GLSL link error: %s\n\n", log.data()).c_str(), 0, "", __LINE__, kLogModeError);
    }
    else
        PostLogEntry("-------- GLSL link failed, no info log provided.", 0, "", __LINE__, kLogModeError);
    DeleteProgram(program);
    return false;
}

void ApiLayerGLES::DeleteProgram(GLuint& program)
{
    if (!IsLiveHandle(program))
        return;
    // This has to run while the variable still holds the real name, which is compared with
    // m_CurrentProgram.
    UnbindIfCurrent(program);
    glDeleteProgram(program);
    program = kUnset;
}
