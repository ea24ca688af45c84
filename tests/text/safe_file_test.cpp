// Files written whole: a new file takes the permissions the process's
// creation mask gives, and the mask is learnt without ever being changed,
// since a change, however brief, reaches every thread of the process (the
// Python module writes files from several threads at once).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "text/safe_file.h"

namespace {
// Every mask the process was given while a test watched.
std::vector<unsigned> masksSet;
bool watching = false;
}  // namespace

// The C library's umask, seen by the program's code linked into this test.
extern "C" mode_t umask(mode_t mask) {
  if (watching) masksSet.push_back(mask);
  return static_cast<mode_t>(syscall(SYS_umask, mask));
}

namespace {

TEST(SafeFileTest, NewFileTakesTheMaskWithoutChangingIt) {
  char dir[] = "/tmp/zenotar-safe-file-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  for (unsigned mask : {022u, 027u, 077u, 002u}) {
    const mode_t before = static_cast<mode_t>(syscall(SYS_umask, mask));
    const std::string path = std::string(dir) + "/chart" + std::to_string(mask) + ".dat";
    SafeFile file;
    std::string reason;
    masksSet.clear();
    watching = true;
    const bool opened = OpenSafeFile(path.c_str(), false, &file, &reason);
    if (opened) std::fputs("@0102  ; Zenotar chart file.\n", file.stream);
    const bool committed = opened && CommitSafeFile(&file, &reason);
    watching = false;
    syscall(SYS_umask, before);
    ASSERT_TRUE(committed) << reason;
    EXPECT_TRUE(masksSet.empty()) << "mask " << std::oct << mask << " was set to " << masksSet.front();
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << "mask " << std::oct << mask;
    unlink(path.c_str());
  }
  rmdir(dir);
}

}  // namespace
