// The serve command: `zenotar serve [--bind ADDR] [--port N] [--workers N]
// [--time-limit SECONDS]`, the program as an HTTP server. The program runs
// the helper zenotar-serve for it (the HTTP library is a shared library,
// which the program itself does not link); the helper starts the program
// again for each of its workers.
#pragma once

// Runs the server; args are the words after "serve", program the path of
// the zenotar executable the workers run. Returns the exit status.
int ServeMain(int argc, char **argv, const char *program);
