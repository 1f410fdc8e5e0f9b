/*
 * Turns GL debug messages into console lines. The callback translates the source, type and
 * severity codes through the three word functions and adds the GL call's name, file and line from
 * the record passed as user parameter. One known message is dropped before printing.
 */
#include "Runtime/GraphicsDevice/GLES/DebugOutputGLES.h"

#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/GLIncludes.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

#include <cstring>

// Unknown codes give an empty string rather than null, here and in the two functions below, so the
// result can go straight to a %s. The strings are literals and need no freeing.
const char* DebugSourceWordGLES(unsigned source)
{
    switch (source)
    {
        case GL_DEBUG_SOURCE_API: return "OpenGL";
        case GL_DEBUG_SOURCE_WINDOW_SYSTEM: return "Windows";
        case GL_DEBUG_SOURCE_SHADER_COMPILER: return "Shader Compiler";
        case GL_DEBUG_SOURCE_THIRD_PARTY: return "Third Party";
        case GL_DEBUG_SOURCE_APPLICATION: return "Application";
        case GL_DEBUG_SOURCE_OTHER: return "Other";
        default: return "";
    }
}

const char* DebugTypeWordGLES(unsigned type)
{
    switch (type)
    {
        case GL_DEBUG_TYPE_ERROR: return "error";
        case GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR: return "deprecated behavior";
        case GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR: return "undefined behavior";
        case GL_DEBUG_TYPE_PORTABILITY: return "portability";
        case GL_DEBUG_TYPE_PERFORMANCE: return "performance";
        case GL_DEBUG_TYPE_OTHER: return "message";
        case GL_DEBUG_TYPE_MARKER: return "marker";
        case GL_DEBUG_TYPE_PUSH_GROUP: return "push group";
        case GL_DEBUG_TYPE_POP_GROUP: return "pop group";
        default: return "";
    }
}

const char* DebugSeverityWordGLES(unsigned severity)
{
    switch (severity)
    {
        case GL_DEBUG_SEVERITY_HIGH: return "high";
        case GL_DEBUG_SEVERITY_MEDIUM: return "medium";
        case GL_DEBUG_SEVERITY_LOW: return "low";
        case GL_DEBUG_SEVERITY_NOTIFICATION: return "notification";
        default: return "";
    }
}

void DebugMessageCallbackGLES(unsigned source, unsigned type, unsigned id, unsigned severity, int length,
                              const char* message, const void* userParam)
{
    const DebugCallInfoGLES* call = static_cast<const DebugCallInfoGLES*>(userParam);
    const char* callName = call != nullptr && call->callName != nullptr ? call->callName : "";
    const char* file = call != nullptr && call->file != nullptr ? call->file : "";
    const long line = call != nullptr ? static_cast<long>(call->line) : 0;
    // A known driver's chatter about clears, repeated every frame and never actionable.
    const ApiLayerGLES* api = GetCurrentApiLayerGLES();
    // All the conditions must hold: the same id from another GL call or another driver is still
    // printed, and so is a message with no current API layer or no call name.
    if (id == 131222 && api != nullptr && api->Caps().gles.isTegra && std::strcmp(callName, "glClear") == 0)
        return;
    PrintConsole("OPENGL DEBUG: %s: %s(%s) %d: %s (%s:%ld, %s)\n", DebugSourceWordGLES(source), DebugTypeWordGLES(type),
                 DebugSeverityWordGLES(severity), static_cast<int>(id), message != nullptr ? message : "", file, line,
                 callName);
}
