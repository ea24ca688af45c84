// Genitive forms of the constellation names ("Ursa Minor" -> "Ursae
// Minoris"), from the short rule stored with each constellation.
//
// A rule is a sequence of tokens, one per word of the name. A token is an
// optional digit N (drop the last N letters) followed by letters to append,
// as "2um1orum" for "Canes Venatici" -> "Canum Venaticorum". A space or the
// end of the rule in place of a token applies the default rule; a rule that
// begins with "!" keeps only the first word of the name.
#pragma once

#include <string>

// The genitive of constellation n (1..88).
std::string BuildGenitive(int n);
// Rewrites word by the token of rule at pos; returns the position of the next
// token. At a space or the end of the rule the default rule applies: "-a"
// gets "e", "-us" and "-um" become "-i", "-x" becomes "-cis".
int ApplyGenitiveRule(std::string &word, const char *rule, int pos);
