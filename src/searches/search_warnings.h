// A search casts the chart thousands of times: a warning of the casting (a
// house system undefined at the place, an ephemeris file missing) is passed
// on once per search, not once per cast.
#pragma once

// While one lives, each distinct message reaches the sink that was installed
// before the first of them once; that sink is put back when the last goes.
class OnceWarnings {
 public:
  OnceWarnings();
  ~OnceWarnings();
  OnceWarnings(const OnceWarnings &) = delete;
  OnceWarnings &operator=(const OnceWarnings &) = delete;
};
