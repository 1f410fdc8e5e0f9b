// Shader text reading over a generated 4 MB text shaped like compiled shaders (state commands,
// comments, sub-programs with keywords, program indexes, bindings and parameter declarations),
// beside two references over the same bytes: counting lines with memchr (the memory floor) and
// a plain tokenising pass with a 256-entry class table that stores nothing.
#include <cstring>
#include <string>

#include <benchmark/benchmark.h>

#include "Runtime/CoreServices/Memory/StackAllocator.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserShader.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderErrors.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTextScanner.h"

namespace
{
// 4,194,304 bytes, as a lower bound: the generator stops after the pass that reaches it, so the
// text ends up slightly longer.
constexpr size_t kTextBytes = 4u << 20;

// The index goes into both the comment and the GpuProgramIndex line, so the blocks differ from one
// another while keeping one shape.
void AppendSubProgram(std::string& text, int index)
{
    text += "    SubProgram \"gles3 \" {\n";
    text += "     // compiled variant " + std::to_string(index) + "\n";
    text += "     Keywords { \"DIRECTIONAL\" \"SHADOWS_OFF\" \"LIGHTMAP_OFF\" }\n";
    text += "     GpuProgramIndex " + std::to_string(index) + "\n";
    text += "     Bind \"vertex\" Vertex\n     Bind \"normal\" Normal\n     Bind \"texcoord\" TexCoord0\n";
    text += "     Vector 0 [_Color]\n     Vector 1 [_MainTex_ST]\n     Vector 2 [_WorldSpaceLightPos0] 3\n";
    text += "     Matrix 4 [_Object2World]\n     Float 8 [_Cutoff]\n";
    text += "     SetTexture 0 [_MainTex] 2D 0\n     SetTexture 1 [_BumpMap] 2D 1\n";
    text += "    }\n";
}

// The counter is taken by reference so that numbering runs on across passes. Each pass uses 16
// numbers: the first gives 0 to 7 to its vp program and 8 to 15 to its fp program, and the second
// starts at 16.
void AppendPass(std::string& text, int& subProgram)
{
    text += "  Pass {\n   Name \"FORWARD\"\n   Tags { \"LIGHTMODE\"=\"ForwardBase\" \"SHADOWSUPPORT\"=\"true\" }\n";
    // This block comment spans two lines, so a reader has to skip across a newline inside it.
    text += "   /* state of the pass,\n      as the compiler writes it */\n";
    text += "   ZWrite Off ZTest LEqual Cull Back\n   Blend SrcAlpha OneMinusSrcAlpha\n   ColorMask RGB\n";
    text += "   Stencil { Ref 2 Comp Always Pass Replace }\n   GpuProgramID 12345\n";
    for (const char* type : {"vp", "fp"})
    {
        text += std::string("   Program \"") + type + "\" {\n";
        for (int i = 0; i < 8; ++i)
            AppendSubProgram(text, subProgram++);
        text += "   }\n";
    }
    text += "  }\n";
}

// The text is made once and shared, so each benchmark here works on identical bytes and the
// megabytes per second can be compared directly.
const std::string& GeneratedShaderText()
{
    static const std::string text = [] {
        std::string made = "Shader \"Benchmark/Compiled\" {\nProperties {\n"
                           " _Color (\"Color\", Color) = (1,1,1,1)\n _MainTex (\"Base\", 2D) = \"white\" {}\n}\n"
                           "SubShader {\n Tags { \"Queue\"=\"Transparent\" \"RenderType\"=\"Transparent\" }\n"
                           " LOD 200\n";
        int subProgram = 0;
        while (made.size() < kTextBytes)
            AppendPass(made, subProgram);
        // The first brace closes the SubShader and the last closes the Shader. Both are opened in
        // the starting text, and without these lines the braces would not balance.
        made += "}\nFallback \"Diffuse\"\n}\n";
        return made;
    }();
    return text;
}

// Starts the runtime on the first call; the static's initialiser runs once however often this is
// called. The comma expression throws away the call's result and stores true, which gives the
// static something to hold. The two reference benchmarks use no engine code and do not call this.
void EnsureRuntime()
{
    static const bool started = (RuntimeInitialize(), true);
    (void)started;
}

void MemchrLineCount(benchmark::State& state)
{
    const std::string& text = GeneratedShaderText();
    for (auto _ : state)
    {
        size_t lines = 0;
        const char* p = text.data();
        const char* end = p + text.size();
        // The length shrinks as p moves past each hit. The text ends in a newline, so after the
        // last hit p equals end, the length is 0 and memchr returns null, which ends the loop.
        while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) != nullptr)
        {
            ++lines;
            ++p;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(MemchrLineCount)->Unit(benchmark::kMillisecond);

// Words, numbers, strings, brackets and single characters, told apart by one table lookup per
// byte: the least a tokeniser of this text must do.
void PlainTokenizer(benchmark::State& state)
{
    enum : uint8_t { kOther = 0, kSpace, kWord, kQuote, kNewline };
    uint8_t classes[256] = {};
    // This loop gives each byte a class first; the assignments after it overwrite the entries for
    // word characters and quotes, so they must come later.
    for (int c = 0; c < 256; ++c)
        classes[c] = (c == ' ' || c == '\t') ? kSpace : (c == '\n' || c == '\r') ? kNewline : kOther;
    for (int c = 'a'; c <= 'z'; ++c)
        classes[c] = classes[c - 32] = kWord;
    for (int c = '0'; c <= '9'; ++c)
        classes[c] = kWord;
    // With these three as word characters, names such as _MainTex_ST are one token. Digits are in
    // the same class, so 2D is one token too.
    classes[static_cast<int>('_')] = classes[static_cast<int>('#')] = classes[static_cast<int>('.')] = kWord;
    classes[static_cast<int>('"')] = kQuote;

    const std::string& text = GeneratedShaderText();
    for (auto _ : state)
    {
        size_t tokens = 0;
        size_t lines = 0;
        const uint8_t* p = reinterpret_cast<const uint8_t*>(text.data());
        const uint8_t* end = p + text.size();
        while (p < end)
        {
            switch (classes[*p])
            {
                case kSpace: ++p; break;
                case kNewline: ++lines; ++p; break;
                case kWord:
                    // The end test comes before the table lookup, so a word that finishes the text
                    // does not read beyond it.
                    while (p < end && classes[*p] == kWord)
                        ++p;
                    ++tokens;
                    break;
                case kQuote:
                    ++p;
                    // A quoted string counts as one token whatever it holds. Newlines inside it
                    // would not be added to lines; the generated strings have none.
                    while (p < end && *p != '"')
                        ++p;
                    ++p;
                    ++tokens;
                    break;
                // Comments get no special treatment here: each slash is a token and the words
                // after it are counted. The line "// compiled variant 0" gives 5 tokens, so this
                // count is not meant to equal the engine scanner's.
                default: ++p; ++tokens; break;
            }
        }
        benchmark::DoNotOptimize(tokens);
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(PlainTokenizer)->Unit(benchmark::kMillisecond);

void ShaderTextScannerTokens(benchmark::State& state)
{
    EnsureRuntime();
    const std::string& text = GeneratedShaderText();
    ShaderErrors errors;
    // Made once outside the loop, so setting it up is not timed. Each iteration's scanner is given
    // a pointer to it, so it has to outlive them.
    StackAllocator texts(32768, kMemTempOverflow, "ALLOC_TEMP_STRINGS");
    for (auto _ : state)
    {
        ShaderTextScanner scanner(errors, &texts);
        scanner.BeginScanning(text.data(), text.size());
        size_t tokens = 0;
        // A token of 0 ends the scan and is not counted.
        while (scanner.NextToken() != 0)
            ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ShaderTextScannerTokens)->Unit(benchmark::kMillisecond);

void ParseShaderTextRecords(benchmark::State& state)
{
    EnsureRuntime();
    const std::string& text = GeneratedShaderText();
    for (auto _ : state)
    {
        // A new error list for each parse keeps messages from one iteration out of the next.
        ShaderErrors errors;
        ParserShader* shader = ParseShaderText(text.data(), text.size(), 16, errors);
        if (shader == nullptr)
            state.SkipWithError("the generated text did not parse");
        // Freeing the records is the caller's work after construction, not the parse's.
        state.PauseTiming();
        DestroyParserShader(shader);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseShaderTextRecords)->Unit(benchmark::kMillisecond);
}  // namespace

// The library's own main does no engine startup, which is why the benchmarks that need the runtime
// call EnsureRuntime themselves.
BENCHMARK_MAIN();
