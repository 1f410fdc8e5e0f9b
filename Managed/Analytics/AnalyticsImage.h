#pragma once

// The analytics library's assembly name, shared by every class description in it.
namespace OrvexEngine
{
constexpr const char* kAnalyticsImageName = "OrvexEngine.Analytics.dll";
}
