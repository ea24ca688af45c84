// Blocks of storage for the large tables (the aspect grid and its like).
#pragma once

// A new block of storage, or null; with a purpose a failure is warned about
// (through ReportWarning). Sizes are 32-bit: a negative size or one beyond
// 4 GB fails. large is kept for the callers: there is one flat address
// space. Release with FreeBlock.
void *AllocateBlock(long sizeBytes, bool large, const char *purpose);
void FreeBlock(void *block);
