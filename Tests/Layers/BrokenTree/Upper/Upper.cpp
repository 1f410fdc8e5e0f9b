// Defines one function, free of side effects, that returns 0.
int UpperSymbol() { return 0; }
