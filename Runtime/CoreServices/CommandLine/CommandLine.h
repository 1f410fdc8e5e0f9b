#pragma once

#include <string>
#include <vector>

// The program's arguments as the entry point received them (not copied: they must outlive
// every query) and the engine options read from them. Options are "-" + name, matched
// ignoring ASCII case; unknown options are ignored.
void ParseCommandLine(int argc, const char* const* argv);

bool HasCommandLineArgument(const char* name);
// The arguments after the first "-name" up to the next argument that begins with "-".
std::vector<std::string> GetCommandLineArgumentValues(const char* name);
// The first of those values, or "".
std::string GetCommandLineArgumentValue(const char* name);

// Neither -batchmode nor -automated.
bool IsInteractiveRun();
bool ShouldRunNativeTests();
