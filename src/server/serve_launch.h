// The program's side of `zenotar serve`: a worker when the server starts
// one, else the server helper zenotar-serve run in the program's place.
#pragma once

// args are the words after "serve". Returns the exit status (when the helper
// cannot be started or the worker ends).
int LaunchServe(int argc, char **argv);
