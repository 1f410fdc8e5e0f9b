#pragma once

// Start-up work registered from static initialisers as init/cleanup pairs with an order.
using InitCleanupFunction = void (*)(void* userData);

void RegisterInitCleanupPair(InitCleanupFunction init, InitCleanupFunction cleanup, int order, void* userData);
// Runs the entries not yet initialised, sorted by order.
void RunRegisteredInitializers();
// Runs the cleanups of initialised entries in reverse order.
void RunRegisteredCleanups();

// Placed in a static initialiser: `static InitCleanupRegistrar s_Reg(Init, Cleanup, 0, nullptr);`
class InitCleanupRegistrar
{
public:
    InitCleanupRegistrar(InitCleanupFunction init, InitCleanupFunction cleanup, int order, void* userData)
    {
        RegisterInitCleanupPair(init, cleanup, order, userData);
    }
};
