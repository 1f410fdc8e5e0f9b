#pragma once

#include <string>
#include <vector>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class Shader;
class ScriptMapper;

// Shader assets for tests: run-time objects whose text is given, a script mapper in the
// manager context, and fixture blobs compressed with LZ4.
namespace ShaderAssetTest
{
// A drawable pass on the test device (one sub-program per stage); `body` goes in front.
std::string DrawablePass(const std::string& name, const std::string& body = "");
std::string ShaderText(const std::string& name, const std::string& body);
// A shader of one sub-shader holding `passes`.
std::string OneSubShader(const std::string& name, const std::string& passes, const std::string& tail = "");

Shader* NewShader(const std::string& text, uint32_t hideFlags = 0);
void DestroyShader(Shader* shader);
// The mapper of the manager context, created on first use and emptied by Reset.
ScriptMapper& Mapper();
void ResetMapper();
void MapShader(Shader* shader, const std::string& name);

std::vector<uint8_t> CompressLZ4(const std::vector<uint8_t>& bytes);
}  // namespace ShaderAssetTest
