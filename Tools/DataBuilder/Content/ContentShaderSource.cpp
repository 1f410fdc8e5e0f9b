#include "Tools/DataBuilder/Content/ContentShaderSource.h"

#include <algorithm>
#include <cctype>

#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserShader.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderErrors.h"
#include "Tools/DataBuilder/Content/ContentDescription.h"

namespace
{
constexpr char kBlockStart[] = "GLSLPROGRAM";
constexpr char kBlockEnd[] = "ENDGLSL";

// The declarations of both stages on one line, followed by as many line ends as the block
// held, so that the parser's line numbers stay those of the source.
std::string ProgramDeclarations(size_t index, const std::string& block)
{
    const std::string program = "{ SubProgram \"gles3 \" { GpuProgramIndex " + std::to_string(index) + " } }";
    return "Program \"vp\" " + program + " Program \"fp\" " + program +
           std::string(size_t(std::count(block.begin(), block.end(), '\n')), '\n');
}

int LineOf(const std::string& text, size_t offset)
{
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
        line += text[i] == '\n';
    return line;
}

bool IsWordBoundary(const std::string& text, size_t at)
{
    if (at >= text.size())
        return true;
    const char c = text[at];
    return !(std::isalnum(static_cast<unsigned char>(c)) || c == '_');
}

// Whether only blanks stand between the line's start and `at`.
bool StartsItsLine(const std::string& text, size_t at)
{
    while (at > 0 && (text[at - 1] == ' ' || text[at - 1] == '\t'))
        --at;
    return at == 0 || text[at - 1] == '\n';
}

// The first occurrence of word at or after `from` that is the first word of its line, so that
// the markers may be named in comments and inside programs.
size_t FindMarker(const std::string& text, const char* word, size_t from)
{
    const size_t length = std::char_traits<char>::length(word);
    for (size_t at = text.find(word, from); at != std::string::npos; at = text.find(word, at + 1))
        if (StartsItsLine(text, at) && IsWordBoundary(text, at + length))
            return at;
    return std::string::npos;
}

bool CheckParses(const ContentShaderSource& prepared, const std::string& path, std::string& error)
{
    ShaderErrors errors;
    ParserShader* parsed = ParseShaderText(prepared.text.data(), prepared.text.size(), kGfxRendererOpenGLES3x, errors);
    const bool good = parsed != nullptr && !errors.HasErrors();
    if (!good)
    {
        error = path + ": the shader text does not parse";
        for (const ShaderErrorRecord& record : errors.GetErrors())
            if (!record.warning)
            {
                error = ContentMessage(path, record.line, record.message);
                break;
            }
    }
    DestroyParserShader(parsed);
    return good;
}
}  // namespace

bool PrepareContentShader(const std::string& source, const std::string& path, ContentShaderSource& prepared,
                          std::string& error)
{
    prepared = ContentShaderSource();
    size_t copied = 0;
    for (size_t start = FindMarker(source, kBlockStart, 0); start != std::string::npos;
         start = FindMarker(source, kBlockStart, copied))
    {
        const size_t bodyStart = start + sizeof(kBlockStart) - 1;
        const size_t end = FindMarker(source, kBlockEnd, bodyStart);
        if (end == std::string::npos)
        {
            error = ContentMessage(path, LineOf(source, start), "GLSLPROGRAM without ENDGLSL");
            return false;
        }
        std::string program = source.substr(bodyStart, end - bodyStart);
        const size_t firstText = program.find_first_not_of(" \r\n");
        if (firstText == std::string::npos)
        {
            error = ContentMessage(path, LineOf(source, start), "empty GLSLPROGRAM block");
            return false;
        }
        // "#version" must open the program's text.
        program.erase(0, program.rfind('\n', firstText) == std::string::npos ? 0 : program.rfind('\n', firstText) + 1);
        size_t indent = program.find_first_not_of(' ');
        program.erase(0, indent);
        prepared.text += source.substr(copied, start - copied);
        prepared.text += ProgramDeclarations(prepared.programs.size(), source.substr(start, end - start));
        prepared.programs.push_back(std::move(program));
        copied = end + sizeof(kBlockEnd) - 1;
    }
    prepared.text += source.substr(copied);
    return CheckParses(prepared, path, error);
}
