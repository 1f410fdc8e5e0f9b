#pragma once

#include <cstdint>

class ApiLayerGLES;

// What the debug callback is told about the GL call in progress; handed to GL as the
// callback's user parameter.
struct DebugCallInfoGLES
{
    const char* callName = nullptr;
    const char* file = nullptr;
    int64_t line = 0;
};

struct DebugOutputGLES
{
    ApiLayerGLES* api = nullptr;
    DebugCallInfoGLES call;
};

// The GL debug-message callback: prints one "OPENGL DEBUG:" console line per message.
void DebugMessageCallbackGLES(unsigned source, unsigned type, unsigned id, unsigned severity, int length,
                              const char* message, const void* userParam);
// The words the callback prints for a debug source, type and severity ("" when unknown).
const char* DebugSourceWordGLES(unsigned source);
const char* DebugTypeWordGLES(unsigned type);
const char* DebugSeverityWordGLES(unsigned severity);
