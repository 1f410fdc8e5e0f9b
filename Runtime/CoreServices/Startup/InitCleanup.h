#pragma once

// Start-up work registered from static initialisers as init/cleanup pairs with an order.
// The runtime start-up runs the init functions sorted by ascending order (equal orders in no
// promised order); the shutdown runs the cleanup functions in the reverse of that order.
using InitCleanupFunction = void (*)(void* userData);

void RegisterInitCleanupPair(InitCleanupFunction init, InitCleanupFunction cleanup, int order, void* userData);
// Runs the entries not yet initialised, sorted by order. Entries that an init function
// registers run in the same pass. Asking again runs only what was registered since.
void RunRegisteredInitializers();
// Runs every cleanup function present, last entry first, whether or not its init ran.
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

// The table behind the functions above: fixed storage, so registering never allocates.
// Registration, initialisation and cleanup all happen on the main thread (or before any
// other thread exists); the table has no lock.
class InitCleanupRegistry
{
public:
    static constexpr int kMaxEntries = 350;

    constexpr InitCleanupRegistry() = default;
    InitCleanupRegistry(const InitCleanupRegistry&) = delete;
    InitCleanupRegistry& operator=(const InitCleanupRegistry&) = delete;

    // Stops the process when the table is full: its capacity must cover every module.
    void Register(InitCleanupFunction init, InitCleanupFunction cleanup, int order, void* userData);
    void RunInitializers();
    void RunCleanups();
    int Count() const { return m_Count; }

private:
    struct Entry
    {
        int order;
        void* userData;
        InitCleanupFunction init;
        InitCleanupFunction cleanup;
        bool initialized;
    };

    void SortByOrder();

    Entry m_Entries[kMaxEntries] = {};
    int m_Count = 0;
};

// The registry that start-up and shutdown run.
InitCleanupRegistry& GlobalInitCleanupRegistry();
