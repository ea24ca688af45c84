// The sentences of the time searches' events (_I with _d, _t, _T): each made
// from the numbers of one event alone (and the phrase tables and the first
// person's name), so that whoever prints an event can interpret it.
#pragma once

#include <optional>

#include "meaning/sentences.h"

// Kinds of a daily search event besides an aspect number 1..11.
constexpr int kSentenceSignChange = -1;  // value: the new sign 1..12
constexpr int kSentenceDirection = -2;   // value: 1 turning retrograde, 0 direct

// One event of the daily search: object obj making aspect `kind` to object
// `value`, entering sign `value`, or changing direction. Nothing for the
// aspects 12..18, for objects past 41 and for cusps without a phrase.
std::optional<Sentence> eventInterpretation(int obj, int kind, int value);
// One transit: the moving object `transiting` making `aspect` 1..11 to the
// natal object `natal`, both 0..20.
std::optional<Sentence> transitInterpretation(int transiting, int aspect, int natal);
