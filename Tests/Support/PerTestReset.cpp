#include "Tests/Support/PerTestReset.h"

#include <algorithm>
#include <vector>

namespace
{
std::vector<PerTestResetFunction>& PerTestResetFunctions()
{
    static std::vector<PerTestResetFunction> functions;
    return functions;
}
}

void RegisterPerTestReset(PerTestResetFunction reset)
{
    std::vector<PerTestResetFunction>& functions = PerTestResetFunctions();
    if (std::find(functions.begin(), functions.end(), reset) == functions.end())
        functions.push_back(reset);
}

void RunPerTestResets()
{
    for (PerTestResetFunction reset : PerTestResetFunctions())
        reset();
}
