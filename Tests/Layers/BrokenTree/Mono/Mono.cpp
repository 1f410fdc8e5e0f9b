// Contributes one parameterless function, which returns 0 and keeps no state.
int MonoSymbol() { return 0; }
