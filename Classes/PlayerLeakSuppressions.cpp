// Leaks the sanitizer build of the player does not report, because they are not the player's:
// the session-bus library that SDL's video start-up loads for a display window keeps a global
// allocation that only its own shutdown frees, and SDL leaves that shutdown to the program's
// other users of the bus.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
