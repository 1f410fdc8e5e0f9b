#pragma once

// The one managed assembly that holds the UI: its base, its graphics and layout, its events and
// controls. Stored scenes name it through their script assets.
namespace OrvexEngine::UI
{
constexpr const char* kUIImageName = "OrvexEngine.UI.dll";
}
