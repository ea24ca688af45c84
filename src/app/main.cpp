// The zenotar executable: the program, or with "serve" its HTTP server.
#include <cstring>

#include "app/main_loop.h"
#include "server/serve_launch.h"

int main(int argc, char **argv) {
  if (argc >= 2 && std::strcmp(argv[1], "serve") == 0) return LaunchServe(argc - 2, argv + 2);
  return ZenotarMain(argc, argv);
}
