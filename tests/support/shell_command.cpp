/*
 * Runs the command in a subshell, so the redirection covers every part of a compound command; a
 * failed popen yields empty text.
 */
#include "support/shell_command.h"

#include <cstdio>

std::string Shell(const std::string &dir, const std::string &command) {
  const std::string full = "cd '" + dir + "' && ( " + command + " ) 2>&1";
  FILE *p = popen(full.c_str(), "r");
  std::string out;
  if (p == nullptr) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}
