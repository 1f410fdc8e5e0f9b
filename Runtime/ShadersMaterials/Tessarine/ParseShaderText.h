#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ShaderErrors;
struct ParserShader;

// The shader text front end, text to parse records:
// - ShaderTextScanner.h: bytes to tokens (keywords by scanner state, ShaderTextKeywordTable.h);
// - ShaderTextParser.h: the grammar (structure in ShaderTextGrammar.cpp, state commands and
//   texture stages in ShaderStateCommands.cpp, program blocks in ShaderProgramBlocks.cpp),
//   building the records of ParserShader.h and ParserPass.h on the states of ParserStateStack.h;
// - ShaderErrors.h: the messages of a parse. Tag texts become IDs through ShaderTagID.h.
//
//     ShaderErrors errors;
//     ParserShader* shader = ParseShaderText(text, length, rendererCode, errors);
//     if (shader != nullptr && !errors.HasErrors()) ... build the runtime shader ...
//     DestroyParserShader(shader);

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
