// Defines one free function, without includes, that returns 0.
int Band_HighSymbol() { return 0; }
