#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ShaderErrors;
struct ParserShader;

// Reads one shader text (a leading UTF-8 byte order mark is skipped) into its parse records.
// Null after a syntax or scanner error, with the messages in `errors`; otherwise the caller
// owns the result (DestroyParserShader). Warnings and errors that do not stop the parse
// (`#error`, program-block errors) are in `errors` too. One parse at a time per process.
ParserShader* ParseShaderText(const char* text, size_t length, int32_t rendererCode, ShaderErrors& errors);

// The name after `Shader` in the text parsed last; messages about fallbacks, dependencies and
// unsupported passes name the shader with it.
const std::string& GetCurrentShaderName();
void SetCurrentShaderName(const std::string& name);
void ResetCurrentShaderName();
