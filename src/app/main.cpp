// The zenotar executable.
#include "app/main_loop.h"

int main(int argc, char **argv) { return ZenotarMain(argc, argv); }
