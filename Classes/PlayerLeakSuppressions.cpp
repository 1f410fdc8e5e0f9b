// Leaks the sanitizer build of the player does not report, because they are not the player's:
// the session-bus library that SDL's video start-up loads for a display window keeps a global
// allocation that only its own shutdown frees, and SDL leaves that shutdown to the program's
// other users of the bus.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

// The address sanitizer's guess at the range of a dynamically loaded library's thread-local
// block misreads this C library's malloc'd blocks when one starts 16 bytes past a page, and
// the leak checker then crashes scanning the bogus range at exit; the GLES driver's compiler
// library gets such a block on the main thread wherever the heap places it. The dynamic linker's
// allocations are scanned as roots anyway, so the guess is turned off and leak checking stays on
// (the test programs' start-up does the same).
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
