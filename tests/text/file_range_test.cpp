// A range of one file written to streams of every kind the program's output
// can be: a regular file (copied by the kernel), one opened for appending
// and a stream in memory (through the stream), a pipe (sent by the
// kernel, widened), /dev/null, and /dev/full, whose error the stream must
// show. The text the stream held before and what is written after stay in
// order.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "support/run_binary.h"
#include "text/file_range.h"

namespace {

// Bytes of every value in no repeating order, longer than the copy's own
// buffer.
std::string SourceBytes(size_t size) {
  std::string s(size, '\0');
  uint32_t x = 12345;
  for (char &c : s) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 23);
  }
  return s;
}

struct Destination {
  const char *id;
  // Opens the stream; read gives what reached it once close has run.
  std::function<FILE *(const std::string &dir)> open;
  std::function<int(FILE *)> close;
  std::function<std::string(const std::string &dir)> read;
};

TEST(FileRangeTest, EveryKindOfOutputGetsTheBytesInOrder) {
  const std::string dir = MakeTempDir();
  const std::string source = SourceBytes(300000);
  WriteFile(dir + "/source", source);
  const int fd = open((dir + "/source").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);

  char *memory = nullptr;
  size_t memorySize = 0;
  auto fileAt = [](const std::string &name) {
    return [name](const std::string &d) { return ReadFile(d + "/" + name); };
  };
  const Destination destinations[] = {
      {"a regular file", [](const std::string &d) { return std::fopen((d + "/out").c_str(), "w"); },
       std::fclose, fileAt("out")},
      {"a file opened for appending",
       [](const std::string &d) {
         WriteFile(d + "/appended", "old ");
         return std::fopen((d + "/appended").c_str(), "a");
       },
       std::fclose, [](const std::string &d) { return ReadFile(d + "/appended").substr(4); }},
      {"a pipe", [](const std::string &d) { return popen(("cat > " + d + "/piped").c_str(), "w"); },
       pclose, fileAt("piped")},
      {"a stream in memory",
       [&](const std::string &) { return open_memstream(&memory, &memorySize); }, std::fclose,
       [&](const std::string &) { return std::string(memory, memorySize); }},
  };
  for (const Destination &d : destinations) {
    SCOPED_TRACE(d.id);
    FILE *out = d.open(dir);
    ASSERT_NE(out, nullptr);
    std::fputs("before ", out);
    EXPECT_TRUE(WriteFileRange(out, fd, 1000, 250000));
    EXPECT_TRUE(WriteFileRange(out, fd, 5, 0));
    std::fputs(" between ", out);
    EXPECT_TRUE(WriteFileRange(out, fd, 0, 10));
    std::fputs(" after", out);
    EXPECT_FALSE(std::ferror(out));
    // A pipe is widened to a megabyte where the system allows as much.
    const int pipeBytes = fcntl(fileno(out), F_GETPIPE_SZ);
    if (pipeBytes > 0 && std::stoi(ReadFile("/proc/sys/fs/pipe-max-size")) >= (1 << 20)) {
      EXPECT_GE(pipeBytes, 1 << 20);
    }
    ASSERT_EQ(d.close(out), 0);
    const std::string got = d.read(dir);
    EXPECT_TRUE(got == "before " + source.substr(1000, 250000) + " between " +
                           source.substr(0, 10) + " after")
        << got.size() << " bytes";
  }
  std::free(memory);

  // /dev/null takes everything; /dev/full nothing, which the stream says.
  FILE *null = std::fopen("/dev/null", "w");
  ASSERT_NE(null, nullptr);
  EXPECT_TRUE(WriteFileRange(null, fd, 0, source.size()));
  EXPECT_FALSE(std::ferror(null));
  EXPECT_EQ(std::fclose(null), 0);
  FILE *full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  std::fputs("before", full);
  WriteFileRange(full, fd, 0, source.size());
  EXPECT_TRUE(std::ferror(full) || std::fflush(full) != 0);
  std::fclose(full);

  // A range past the end of the file: what is there is written, and the
  // call says the rest was missing.
  FILE *out = std::fopen((dir + "/short").c_str(), "w");
  ASSERT_NE(out, nullptr);
  EXPECT_FALSE(WriteFileRange(out, fd, source.size() - 100, 1000));
  ASSERT_EQ(std::fclose(out), 0);
  EXPECT_TRUE(ReadFile(dir + "/short") == source.substr(source.size() - 100));
  close(fd);
}

}  // namespace
