// Ordering of the events a search finds within one day.
#pragma once

#include <cstddef>
#include <vector>

// Sorts events[from..] by their minutes, keeping events of equal time in the
// order they were found (an insertion sort: a day holds few events).
template <typename Event>
void SortByTime(std::vector<Event> *events, size_t from) {
  for (size_t i = from + 1; i < events->size(); i++) {
    Event e = (*events)[i];
    size_t j = i;
    while (j > from && (*events)[j - 1].minutes > e.minutes) {
      (*events)[j] = (*events)[j - 1];
      j--;
    }
    (*events)[j] = e;
  }
}
