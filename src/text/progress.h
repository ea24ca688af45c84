// A progress bar for long work: once the work has run about a second, a
// line on standard error shows how much of it is done and how long the
// rest should take, redrawn in place a few times a second and wiped when
// the work ends. Only a terminal gets it: never a file or a pipe, and never
// the terminal standard output writes to (the lines the work prints there
// show how far it is, and the bar would tear them). Standard output is
// never touched.
#pragma once

// The work of one scope: total units (months) of unitName ("months").
// Scopes inside an open one add nothing: the outermost one counts.
class ProgressScope {
 public:
  ProgressScope(int totalUnits, const char *unitName);
  ~ProgressScope();
  ProgressScope(const ProgressScope &) = delete;
  ProgressScope &operator=(const ProgressScope &) = delete;

 private:
  bool owner_;
};

// units more of the open scope's work are done.
void ProgressAdvance(int units);
// No bar from this process from now on (a search worker, whose parent
// shows the work of all of them).
void ProgressSilence();
