// VORTELLA: one issue of a charts disk magazine. Takes no arguments.
#include "app/program.h"

int main() { return RunProgram(); }
