/*
 * Wraps malloc and free behind a 32-bit size limit and warns of a failure when the caller names a
 * purpose.
 */
#include "core/memory.h"

#include <cstdlib>

#include "core/reporting.h"
#include "core/settings.h"

namespace {

constexpr char kMsgNoMemory[] = "%s: Not enough memory for %s (%ld bytes).";
constexpr long kLargestBlock = 0xFFFFFFFFL;  // block sizes are 32-bit

}  // namespace

void *AllocateBlock(long sizeBytes, bool /*large: one flat address space here*/,
                    const char *purpose) {
  void *block = nullptr;
  // A size of 0 still requests one byte, so null means failure rather than an empty block.
  if (sizeBytes >= 0 && sizeBytes <= kLargestBlock)
    block = std::malloc(sizeBytes > 0 ? static_cast<size_t>(sizeBytes) : 1);
  if (!block && purpose) ReportWarningF(kMsgNoMemory, kProgramName, purpose, sizeBytes);
  return block;
}

void FreeBlock(void *block) { std::free(block); }
