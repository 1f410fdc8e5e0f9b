#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/ShadersMaterials/Tessarine/ShaderTextToken.h"

class ShaderErrors;
class ShaderTextKeywordTable;
class StackAllocator;

// Turns shader text into tokens. Keywords match in any case; a keyword with one more letter or
// digit is an identifier. Some keywords move the scanner into a state where other words are
// keywords (inside `SetTexture`, `Fog`, `Stencil` blocks, after `ZTest`, `Bind`, `ColorMask`
// ...), as ShaderTextKeywordTable.h lists. White space, `//` and nested `/* */` comments are
// skipped; `#LINE n` sets the line counter, `#warning` and `#error` add their line's text to the
// error list. Problems end the token stream with a "Parse error: ..." message; the scanner
// itself never stops the process.
//
//     ShaderTextScanner scanner(errors, &tempStrings);
//     scanner.BeginScanning(text, length);
//     while (int32_t token = scanner.NextToken()) ...
class ShaderTextScanner
{
public:
    enum State : int32_t
    {
        kInitial = 0,
        kTextureBlock,
        kFogBlock,
        kColorMaterialMode,
        kStencilBlock,
        kTexGenMode,
        kChannelName,
        kComparisonName,
        kColorMaskValue,
        kStateCount
    };

    // Token texts are copied into `textAllocator` and given back when the next token is read.
    ShaderTextScanner(ShaderErrors& errors, StackAllocator* textAllocator);
    ~ShaderTextScanner();
    ShaderTextScanner(const ShaderTextScanner&) = delete;
    ShaderTextScanner& operator=(const ShaderTextScanner&) = delete;

    // Copies the text; false (with a parse error) when no buffer could be had.
    bool BeginScanning(const char* text, size_t length);
    // The next token code and its value; 0 at the end of input and after a scanner error.
    int32_t NextToken();
    void EndScanning();

    const ShaderTextTokenValue& Value() const { return m_Value; }
    int32_t GetLine() const { return m_Line; }
    State GetState() const { return m_State; }

    // "Parse error: <message>" as an error at the current line.
    void ReportParseError(const char* message);

private:
    int32_t ScanWord(const char* start);
    int32_t ScanDigitOrDot(const char* start);
    int32_t ScanString(const char* start);
    int32_t ScanReference(const char* start);
    int32_t ScanColorMaterialMode();
    bool SkipBlockComment();
    bool ReadLineDirective();
    bool ReadMessageDirective(bool isError);
    int32_t SingleCharacter(const char* start);
    int32_t TextToken(int32_t token, const char* text, size_t length);
    void ReleaseText();
    void CountLines(size_t count);

    ShaderErrors& m_Errors;
    StackAllocator* m_TextAllocator;
    const ShaderTextKeywordTable* m_Keywords;  // one per state
    char* m_Buffer = nullptr;
    const char* m_Position = nullptr;
    const char* m_End = nullptr;
    int32_t m_Line = 1;
    State m_State = kInitial;
    bool m_Finished = true;
    ShaderTextTokenValue m_Value;
    char* m_Text = nullptr;
};
