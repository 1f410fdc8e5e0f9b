// Defines one self-contained function that simply returns the constant 0.
int OutsideSymbol() { return 0; }
