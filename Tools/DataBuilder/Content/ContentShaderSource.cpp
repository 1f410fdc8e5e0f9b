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

constexpr char kVariantsPragma[] = "#pragma variants";

// The keyword sets of a block's "#pragma variants A B, C, ..." line (comma-separated sets of
// blank-separated keywords); one empty set without the line. The line itself is blanked.
std::vector<std::vector<std::string>> TakeVariants(std::string& program)
{
    std::vector<std::vector<std::string>> variants;
    const size_t at = program.find(kVariantsPragma);
    if (at == std::string::npos)
        return {{}};
    const size_t lineEnd = std::min(program.find('\n', at), program.size());
    const std::string list = program.substr(at + sizeof(kVariantsPragma) - 1, lineEnd - at - (sizeof(kVariantsPragma) - 1));
    program.replace(at, lineEnd - at, "");
    variants.emplace_back();
    std::string word;
    for (char c : list + ",")
    {
        if (c == ',' || c == ' ' || c == '\t' || c == '\r')
        {
            if (!word.empty())
                variants.back().push_back(word);
            word.clear();
            if (c == ',')
                variants.emplace_back();
            continue;
        }
        word += c;
    }
    variants.pop_back();
    return variants;
}

// The variant's program: its keywords defined right after the "#version" line.
std::string VariantProgram(const std::string& program, const std::vector<std::string>& keywords)
{
    if (keywords.empty())
        return program;
    const size_t versionEnd = program.find('\n');
    std::string defines;
    for (const std::string& keyword : keywords)
        defines += "#define " + keyword + " 1\n";
    if (versionEnd == std::string::npos)
        return program + "\n" + defines;
    return program.substr(0, versionEnd + 1) + defines + program.substr(versionEnd + 1);
}

// The declarations of both stages on one line, one sub-program per variant naming its keywords
// and compiled program, followed by as many line ends as the block held, so that the parser's
// line numbers stay those of the source.
std::string ProgramDeclarations(size_t firstIndex, const std::vector<std::vector<std::string>>& variants,
                                const std::string& block)
{
    std::string program = "{";
    for (size_t v = 0; v < variants.size(); ++v)
    {
        program += " SubProgram \"gles3 \" {";
        if (!variants[v].empty())
        {
            program += " Keywords {";
            for (const std::string& keyword : variants[v])
                program += " \"" + keyword + "\"";
            program += " }";
        }
        program += " GpuProgramIndex " + std::to_string(firstIndex + v) + " }";
    }
    program += " }";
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
        const std::vector<std::vector<std::string>> variants = TakeVariants(program);
        prepared.text += ProgramDeclarations(prepared.programs.size(), variants, source.substr(start, end - start));
        for (const std::vector<std::string>& keywords : variants)
        {
            prepared.programs.push_back(VariantProgram(program, keywords));
            prepared.programKeywords.push_back(keywords);
        }
        copied = end + sizeof(kBlockEnd) - 1;
    }
    prepared.text += source.substr(copied);
    return CheckParses(prepared, path, error);
}
