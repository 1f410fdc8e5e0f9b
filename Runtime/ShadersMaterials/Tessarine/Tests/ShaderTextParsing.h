/*
 * Helpers for parser tests: a text goes through ParseShaderText once, and the messages and the
 * resulting shader stay together for the checks. The shader is owned by a unique_ptr whose deleter
 * hands it to DestroyParserShader.
 */
#pragma once

#include <memory>
#include <string>

#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserShader.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderErrors.h"

struct ParserShaderDeleter
{
    void operator()(ParserShader* shader) const { DestroyParserShader(shader); }
};
using ParserShaderPtr = std::unique_ptr<ParserShader, ParserShaderDeleter>;

// One parse of a text with its messages.
struct ShaderTextParse
{
    // Declared before `shader`, because members are initialised in this order and the parse writes
    // into `errors`.
    ShaderErrors errors;
    ParserShaderPtr shader;

    explicit ShaderTextParse(const std::string& text, int32_t rendererCode = 16)
        : shader(ParseShaderText(text.data(), text.size(), rendererCode, errors))
    {
    }

    bool Has(const std::string& message, bool warning) const
    {
        for (const ShaderErrorRecord& record : errors.GetErrors())
            if (record.message == message && record.warning == warning)
                return true;
        return false;
    }
    int32_t LineOf(const std::string& message) const
    {
        for (const ShaderErrorRecord& record : errors.GetErrors())
            if (record.message == message)
                return record.line;
        return -100;
    }
    // Needs a parse that gave a shader; an index out of range throws from `at`.
    const Tessarine::ParserPass& Pass(size_t subShader = 0, size_t pass = 0) const
    {
        return static_cast<const Tessarine::ParserPass&>(*shader->subShaders.at(subShader)->passes.at(pass));
    }
};

// A shader with one sub-shader of one pass holding `passBody`.
inline std::string ShaderWithPass(const std::string& passBody)
{
    return "Shader \"Test/Pass\" {\n SubShader {\n  Pass {\n" + passBody + "\n  }\n }\n}\n";
}
