// Extended switches (placeholder: every word is unknown).
#include "driver/extended_switches.h"

#include "driver/text_output.h"

// All three entry points report argv[0] as the unknown word, so argv must hold one; the -1 is
// reached only if that report returns.
int ApplyYSwitch(int, char **argv, int, bool, bool, bool) {
  ReportUnknownSwitch(argv[0]);
  return -1;
}

int ApplyXSwitch(int, char **argv, int, bool, bool, bool) {
  ReportUnknownSwitch(argv[0]);
  return -1;
}

int ApplyYXSwitch(int, char **argv, int, bool, bool, bool) {
  ReportUnknownSwitch(argv[0]);
  return -1;
}
