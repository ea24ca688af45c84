// The sky charts at the equator and at polar places, run as a user would:
// every chart prints, ends normally and shows no NaN or infinity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_binary.h"

namespace {

TEST(SkyChartsAtExtremePlaces, NoNanAndNormalEnd) {
  struct Case {
    const char *id;
    const char *latitude;
  } cases[] = {
      {"equator", "0N00"},      {"66.6 north", "66N36"}, {"66.6 south", "66S36"},
      {"80 north", "80N00"},    {"80 south", "80S00"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    for (const char *chart : {"-w", "-Z", "-Z0", "-S", "-l", "-l0", "-L0", "-Ze"}) {
      RunResult r = RunZenotar({"-qa", "Jun", "21", "2024", "12:00", "0", "15E00", c.latitude,
                                chart, "-U", "-u"});
      ASSERT_EQ(r.status, 0) << chart << r.err;
      EXPECT_FALSE(r.out.empty()) << chart;
      for (const char *bad : {"nan", "NaN", "inf"})
        EXPECT_EQ(r.out.find(bad), std::string::npos) << chart << ":\n" << r.out;
    }
  }
}

}  // namespace
