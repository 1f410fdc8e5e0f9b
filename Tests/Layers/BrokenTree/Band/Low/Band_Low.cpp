// Holds one function with no dependencies; its result is 0.
int Band_LowSymbol() { return 0; }
