// Provides one externally linked function whose result is constantly 0.
int BindingsSymbol() { return 0; }
