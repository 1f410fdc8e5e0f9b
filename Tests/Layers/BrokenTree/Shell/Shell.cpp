// Supplies one linkable function that returns 0 without any includes.
int ShellSymbol() { return 0; }
