// Defines one function that returns 0 and calls nothing.
int LowerSymbol() { return 0; }
