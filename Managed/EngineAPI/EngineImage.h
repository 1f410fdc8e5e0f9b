#pragma once

// The managed engine library's assembly name, shared by every class description in it.
namespace OrvexEngine
{
constexpr const char* kEngineImageName = "OrvexEngine.dll";
}
