// Runs the real zenotar binary as a user would: arguments, environment,
// working directory and standard input in; standard output, standard error
// and exit status out.
#pragma once

#include <map>
#include <string>
#include <vector>

struct RunResult {
  std::string out;   // standard output
  std::string err;   // standard error
  int status = -1;   // exit status; 128 + signal when killed by a signal
};

struct RunOptions {
  std::string input;                          // fed to standard input
  bool noInput = false;                       // standard input at end of file from /dev/null
  std::map<std::string, std::string> env;     // added to the environment
  std::string cwd;                            // working directory; "" = a fresh empty one
  int timeoutSeconds = 60;                    // killed after this long
  bool throughPipe = false;                   // standard output and error are pipes, not files
  std::string binary;                         // the program to run; "" = the build's zenotar
  bool emptyEnvironment = false;              // run with no environment variables but env
  bool errorsIntoOutput = false;              // with throughPipe: standard error into the
                                              // output's pipe (2>&1); err stays empty
};

// ZENO*, ZENOTAR* variables of the caller's environment are removed so that a
// developer's own settings never leak into a test.
RunResult RunZenotar(const std::vector<std::string> &args, const RunOptions &options = {});

// The words of a command line written with single spaces between them, as
// RunZenotar and ApplySwitches take them: split at each space, runs of spaces
// giving no empty words, no quoting.
std::vector<std::string> Words(const std::string &line);

// The program on a terminal (its standard input and output), in a fresh
// empty directory, with the keys typed given at once; the terminal neither
// echoes nor translates newlines. out holds everything the terminal showed.
// env is added to the environment.
RunResult RunOnTerminal(const std::vector<std::string> &args, const std::string &typed,
                        const std::map<std::string, std::string> &env = {});

// The program with its standard error on a terminal and its standard
// output into a file, standard input from /dev/null, in a fresh empty
// directory with env added to the environment: out holds the file, err
// everything the terminal showed.
RunResult RunWithErrorsOnTerminal(const std::vector<std::string> &args,
                                  const std::map<std::string, std::string> &env = {});

// A fresh empty directory under the system temporary directory, removed with
// its contents when the test program ends.
std::string MakeTempDir();
// Writes a file (creating it), returns its path.
std::string WriteFile(const std::string &path, const std::string &contents);
std::string ReadFile(const std::string &path);
