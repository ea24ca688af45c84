// The zenotar executable.
#include "driver/main_loop.h"

int main(int argc, char **argv) { return ZenotarMain(argc, argv); }
