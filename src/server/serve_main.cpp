// zenotar-serve, the HTTP server the program runs for `zenotar serve`:
// zenotar-serve PROGRAM [OPTION...], PROGRAM the zenotar the workers run.
#include <cstdio>

#include "server/serve_command.h"

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "zenotar-serve is run by zenotar serve\n");
    return 2;
  }
  return ServeMain(argc - 2, argv + 2, argv[1]);
}
