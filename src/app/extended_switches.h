// The extended switch families _Y, _X and _YX.
#pragma once

// Each takes the remaining word count (the switch word included), the vector
// positioned at the switch word, the index of the family letter within the
// word and the prefix bits; returns the words consumed after the switch word,
// or -1 after an error (already reported).
int ApplyYSwitch(int argc, char **argv, int letterIndex, bool set, bool clear, bool toggle);
int ApplyXSwitch(int argc, char **argv, int letterIndex, bool set, bool clear, bool toggle);
int ApplyYXSwitch(int argc, char **argv, int letterIndex, bool set, bool clear, bool toggle);
