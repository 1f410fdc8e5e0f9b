#include "Runtime/ShadersMaterials/Tessarine/ParserPass.h"

#include "Runtime/GraphicsDevice/SubProgramRecord.h"

// Out of line so that the owner of a program need not see the record's definition.
ParserProgram::ParserProgram() = default;
ParserProgram::~ParserProgram() = default;
