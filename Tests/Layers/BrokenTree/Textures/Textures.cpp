// Holds a single definition, a function that returns 0.
int TexturesSymbol() { return 0; }
