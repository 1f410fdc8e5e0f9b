#pragma once

#include <cstdint>
#include <memory>

#include "Runtime/ShadersMaterials/Tessarine/ParserPass.h"

class ShaderErrors;
class ShaderTextScanner;
struct ParserShader;

// What one parse shares between the driver, the grammar and its actions. Process-wide: one
// parse at a time. The driver fills it before the tokens are read and empties it after.
struct ShaderParseContext
{
    ParserShader* shader = nullptr;
    ShaderErrors* errors = nullptr;
    ShaderTextScanner* scanner = nullptr;
    int32_t rendererCode = 0;
    // The programs of the pass being read, handed to the pass at its "}".
    std::unique_ptr<ParserProgram> pendingPrograms[kParserProgramSlotCount];
    // Set while the sub-program being read is for another platform.
    bool skipSubProgram = false;

    void ClearPendingPrograms()
    {
        for (std::unique_ptr<ParserProgram>& program : pendingPrograms)
            program.reset();
    }
};

ShaderParseContext& GetShaderParseContext();

enum ShaderParseResult : int32_t
{
    kShaderParseComplete = 0,
    kShaderParseSyntaxError = 1,
    kShaderParseStackExhausted = 2,
};

// Reads the tokens of the context's scanner into the context's shader.
int32_t ParseShaderTokens();
// "Parse error: <message>" as an error at the scanner's current line.
void ReportParseError(const char* message);
// A copy of the current state (name, render state, tags, LOD) becomes the current state.
void PushParserState();
void PopParserState();
