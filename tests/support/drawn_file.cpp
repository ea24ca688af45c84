/*
 * Runs a drawing and returns just the bytes it added to gd.file, measured from the file position
 * before and after.
 */
#include "support/drawn_file.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "graphics/engine/device.h"

std::string WrittenAfterOpening(const std::function<void()> &draw,
                                const std::function<void()> &finish) {
  const long start = std::ftell(gd.file);
  draw();
  finish();
  std::string s(static_cast<size_t>(std::ftell(gd.file) - start), '\0');
  // Besides going back to the start, the seek is what C requires between writing and reading one
  // stream.
  std::fseek(gd.file, start, SEEK_SET);
  EXPECT_EQ(std::fread(&s[0], 1, s.size(), gd.file), s.size());
  std::fclose(gd.file);
  gd = GraphicsDevice{};
  return s;
}
