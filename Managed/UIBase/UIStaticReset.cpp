/*
 * Keeps one process-wide list of reset functions and runs them in the order they were registered.
 */
#include "Managed/UIBase/UIStaticReset.h"

#include <algorithm>
#include <vector>

namespace OrvexEngine::UI
{
namespace
{
std::vector<UIStaticResetFunction>& UIStaticResetFunctions()
{
    // Built on first use, so a registration made during static initialisation of another source
    // file still finds a constructed list.
    static std::vector<UIStaticResetFunction> functions;
    return functions;
}
}

void RegisterUIStaticReset(UIStaticResetFunction reset)
{
    std::vector<UIStaticResetFunction>& functions = UIStaticResetFunctions();
    if (std::find(functions.begin(), functions.end(), reset) == functions.end())
        functions.push_back(reset);
}

void ResetUIStatics()
{
    for (UIStaticResetFunction reset : UIStaticResetFunctions())
        reset();
}
}
