// Ordering of the events a search finds within one day or month.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// Sorts events[from..] by their minutes, keeping events of equal time in the
// order they were found. A month of transits with wide orbs or many objects
// holds thousands of events, so this is a merge sort, not an insertion sort.
// The minutes are finite: the searches never record an event without a time.
template <typename Event>
void SortByTime(std::vector<Event> *events, size_t from) {
  if (events->size() <= from + 1) return;
  std::stable_sort(events->begin() + static_cast<std::ptrdiff_t>(from), events->end(),
                   [](const Event &a, const Event &b) { return a.minutes < b.minutes; });
}
