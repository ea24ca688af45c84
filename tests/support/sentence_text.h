// Sentences of the interpretations as one text, for comparing with a
// sentence worked out by hand.
#pragma once

#include <optional>
#include <string>

#include "meaning/sentences.h"

// The sentence's pieces joined by one blank; "(none)" when there is none.
std::string Joined(const std::optional<Sentence> &s);
