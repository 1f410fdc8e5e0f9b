// Defines one function that reads no state and returns 0.
int ShellInterfaceSymbol() { return 0; }
