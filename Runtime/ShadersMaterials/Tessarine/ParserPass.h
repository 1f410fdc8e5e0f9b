#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Strings/LabelledString.h"
#include "Runtime/ShadersMaterials/Tessarine/ParserShaderState.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTagID.h"

struct SubProgramRecord;

// The sub-programs of one `Program` block, in text order.
struct ParserProgram
{
    ParserProgram();
    ~ParserProgram();
    ParserProgram(const ParserProgram&) = delete;
    ParserProgram& operator=(const ParserProgram&) = delete;

    std::vector<std::unique_ptr<SubProgramRecord>> subPrograms;
};

// Program slots of a pass: 0 is never filled, then one per stage.
enum ParserProgramSlot : int32_t
{
    kParserProgramVertex = 1,
    kParserProgramFragment = 2,
    kParserProgramGeometry = 3,
    kParserProgramHull = 4,
    kParserProgramDomain = 5,
    kParserProgramSlotCount = 6,
};

namespace Tessarine
{
// A pass as the shader text gives it; what kind tells which of the three it is.
class ParserBasePass
{
public:
    enum Kind : int32_t
    {
        kNormal = 0,
        kUsePass = 1,
        kGrabPass = 2,
    };

    explicit ParserBasePass(int32_t passKind) : kind(passKind) {}
    virtual ~ParserBasePass() = default;
    ParserBasePass(const ParserBasePass&) = delete;
    ParserBasePass& operator=(const ParserBasePass&) = delete;

    int32_t kind;
};

class ParserPass final : public ParserBasePass
{
public:
    ParserPass() : ParserBasePass(kNormal) {}

    LabelledString name;
    ParserRenderState renderState;
    ShaderTagMap tags;
    std::vector<ParserTextureStage> textureStages;
    std::unique_ptr<ParserProgram> programs[kParserProgramSlotCount];
};

// "ShaderName/PASSNAME": the passes of that name of another shader.
class ParserUsePass final : public ParserBasePass
{
public:
    explicit ParserUsePass(const LabelledString& text) : ParserBasePass(kUsePass), name(text) {}

    LabelledString name;
};

// Copies the screen into a texture: the named one (`textureName`), or one per grab when unnamed.
class ParserGrabPass final : public ParserBasePass
{
public:
    ParserGrabPass() : ParserBasePass(kGrabPass) {}

    LabelledString name;
    std::string textureName;
    ShaderTagMap tags;
};
}  // namespace Tessarine
