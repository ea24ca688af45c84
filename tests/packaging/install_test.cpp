// Installing and packaging, tried as a user would: `cmake --install` into a
// staging directory and `cpack -G DEB`, then the installed program run from
// another directory with no environment at all. It must find its data
// directory and the ephemeris files by itself. Also the manual page and the
// example files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/run_binary.h"

namespace {

// Runs a shell command line, returns its exit status; its output is
// appended to *output when given.
int Shell(const std::string &command, std::string *output = nullptr) {
  FILE *p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
    if (output) output->append(buf, n);
  int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool IsFile(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void RemoveTree(const std::string &dir) { EXPECT_EQ(Shell("rm -rf '" + dir + "'"), 0); }

// The build's program with the source tree's data directory: what the
// installed program must print.
RunResult RunFromBuild(const std::vector<std::string> &args) {
  RunOptions o;
  o.noInput = true;
  o.env["ZENOTAR"] = std::string(ZENOTAR_SOURCE_DIR) + "/data";
  return RunZenotar(args, o);
}

// The installed program at binary, from a fresh directory (or cwd), with no
// environment variables.
RunResult RunInstalled(const std::string &binary, const std::vector<std::string> &args,
                       const std::string &cwd = "") {
  RunOptions o;
  o.noInput = true;
  o.binary = binary;
  o.emptyEnvironment = true;
  o.cwd = cwd;
  return RunZenotar(args, o);
}

// The example chart with the positions to the second and the fixed stars:
// the seconds and the star names come only with the ephemeris files.
const std::vector<std::string> kExampleChart = {"-i", "seattle-1995.dat", "=b0", "-v", "-U"};

// Checks a tree installed under root + prefix.
void CheckInstalledTree(const std::string &root, const std::string &prefix) {
  const std::string base = root + prefix;
  for (const char *file :
       {"/bin/zenotar", "/libexec/zenotar/zenotar-zones", "/libexec/zenotar/zenotar-window",
        "/libexec/zenotar/zenotar-render", "/libexec/zenotar/zenotar-serve",
        "/share/zenotar/seattle-1995.dat",
        "/share/man/man1/zenotar.1.gz",
        "/share/doc/zenotar/examples/zenotar.dat", "/share/doc/zenotar/examples/report.dat",
        "/share/doc/zenotar/README.md", "/share/doc/zenotar/LICENSE",
        "/share/doc/zenotar/copyright", "/share/doc/zenotar/changelog.gz"})
    EXPECT_TRUE(IsFile(base + file)) << base + file;

  RunResult installed = RunInstalled(base + "/bin/zenotar", kExampleChart);
  RunResult built = RunFromBuild(kExampleChart);
  EXPECT_EQ(installed.status, 0) << installed.err;
  EXPECT_EQ(installed.err, "");
  EXPECT_EQ(built.status, 0) << built.err;
  EXPECT_NE(installed.out.find("Example chart"), std::string::npos);
  EXPECT_TRUE(installed.out == built.out) << installed.out;
  // Without the files the same chart reads differently: the files were used.
  std::vector<std::string> filesOff = kExampleChart;
  filesOff.push_back("-b");
  EXPECT_NE(RunInstalled(base + "/bin/zenotar", filesOff).out, installed.out);

  // A zone name is read by the installed helper: Paris kept double summer
  // time on 1 July 1945.
  const std::vector<std::string> paris = {"-qa", "Jul", "1", "1945", "12:00", "Europe/Paris",
                                          "2E20", "48N52", "-v"};
  RunResult zone = RunInstalled(base + "/bin/zenotar", paris);
  EXPECT_EQ(zone.status, 0) << zone.err;
  EXPECT_EQ(zone.err, "");
  EXPECT_NE(zone.out.find("(DT +1:00 GMT)"), std::string::npos) << zone.out;
  EXPECT_TRUE(zone.out == RunFromBuild(paris).out);

  // The place table is installed with the data and found beside the
  // installed program.
  const std::vector<std::string> seattle = {"--place", "Seattle", "--at", "1995-08-20T20:30",
                                            "-v"};
  RunResult place = RunInstalled(base + "/bin/zenotar", seattle);
  EXPECT_EQ(place.status, 0) << place.err;
  EXPECT_EQ(place.err, "");
  EXPECT_NE(place.out.find("Seattle, Washington, United States 122:20W 47:36N"),
            std::string::npos)
      << place.out;
  EXPECT_TRUE(place.out == RunFromBuild(seattle).out);

  // The chart window is opened by the installed window program: on a
  // display that is not there, it is the one that says so.
  RunOptions window;
  window.binary = base + "/bin/zenotar";
  window.emptyEnvironment = true;
  window.env = {{"DISPLAY", ":59999"}};
  window.noInput = true;
  RunResult shown = RunZenotar({"-qa", "Jul", "1", "1945", "12:00", "-2", "2E20", "48N52", "-X"},
                               window);
  EXPECT_EQ(shown.status, 1);
  EXPECT_NE(shown.err.find("the display could not be opened"), std::string::npos) << shown.err;

  // The example command file, run from the examples directory, loads the
  // example chart from the data directory.
  RunResult report = RunInstalled(base + "/bin/zenotar", {"-i", "report.dat"},
                                  base + "/share/doc/zenotar/examples");
  EXPECT_EQ(report.status, 0) << report.err;
  EXPECT_EQ(report.err, "");
  EXPECT_TRUE(report.out == RunFromBuild({"-i", "seattle-1995.dat", "-v", "-g", "-a"}).out);
  EXPECT_GT(report.out.size(), 3000u);

  // The example interpretation texts are read from the data directory by
  // the report of the example chart: a star's and the Sun's.
  RunResult texts = RunInstalled(base + "/bin/zenotar", {"-i", "seattle-1995.dat", "-U", "-Ib"});
  EXPECT_EQ(texts.status, 0) << texts.err;
  EXPECT_EQ(texts.err, "");
  EXPECT_NE(texts.out.find("\nRegulus, the heart of the Lion:"), std::string::npos) << texts.out;
  EXPECT_NE(texts.out.find("\nThe Sun stands for the centre of the self:"), std::string::npos);

  // The compressed manual page is the source.
  std::string page;
  EXPECT_EQ(Shell("gzip -dc '" + base + "/share/man/man1/zenotar.1.gz' | cmp - '" +
                      ZENOTAR_SOURCE_DIR "/doc/zenotar.1'",
                  &page),
            0)
      << page;
}


// cpack's Debian packages of this build, made in dir: cpack's exit status.
int BuildDebianPackages(const std::string &dir, std::string *log) {
  return Shell("'" ZENOTAR_CPACK_COMMAND "' -G DEB --config '" ZENOTAR_BUILD_DIR
               "/CPackConfig.cmake' -B '" + dir + "'",
               log);
}
TEST(Install, IntoAStagingDirectoryTheProgramFindsItsDataAndTheEphemerisFiles) {
  struct {
    const char *id;
    const char *prefix;
  } cases[] = {
      {"the Debian prefix", "/usr"},
      {"another prefix", "/opt/zenotar-test"},
  };
  for (const auto &c : cases) {
    std::string root = MakeTempDir();
    std::string log;
    int status = Shell("DESTDIR='" + root + "' '" ZENOTAR_CMAKE_COMMAND "' --install '" +
                           ZENOTAR_BUILD_DIR "' --prefix '" + c.prefix + "'",
                       &log);
    ASSERT_EQ(status, 0) << c.id << "\n" << log;
    SCOPED_TRACE(c.id);
    CheckInstalledTree(root, c.prefix);
    RemoveTree(root);
  }
}

TEST(Install, TheDebianPackageHoldsTheTreeAndNamesItsDependencies) {
  std::string dir = MakeTempDir();
  std::string log;
  ASSERT_EQ(BuildDebianPackages(dir, &log), 0) << log;
  std::string deb;
  ASSERT_EQ(Shell("ls '" + dir + "'/zenotar_*.deb", &deb), 0) << deb;
  deb = deb.substr(0, deb.find('\n'));

  std::string info;
  EXPECT_EQ(Shell("dpkg-deb -I '" + deb + "'", &info), 0) << info;
  EXPECT_NE(info.find(" Package: zenotar\n"), std::string::npos) << info;
  EXPECT_NE(info.find(" Version: 5.41\n"), std::string::npos) << info;
  // The ephemeris files; and the C library unless the program is linked
  // without any shared library.
  size_t depends = info.find(" Depends: ");
  ASSERT_NE(depends, std::string::npos) << info;
  std::string line = info.substr(depends, info.find('\n', depends) - depends);
  EXPECT_NE(line.find("swe-basic-data"), std::string::npos) << line;
  // Zone names: the date/tz library (found by the shared library check) and
  // the zone database it reads.
  EXPECT_NE(line.find("libdate-tz3"), std::string::npos) << line;
  EXPECT_NE(line.find("tzdata"), std::string::npos) << line;

  std::string contents;
  EXPECT_EQ(Shell("dpkg-deb -c '" + deb + "'", &contents), 0);
  for (const char *file : {"./usr/bin/zenotar", "./usr/libexec/zenotar/zenotar-zones",
                           "./usr/libexec/zenotar/zenotar-window",
                           "./usr/libexec/zenotar/zenotar-render",
                           "./usr/libexec/zenotar/zenotar-serve",
                           "./usr/share/zenotar/seattle-1995.dat",
                           "./usr/share/man/man1/zenotar.1.gz",
                           "./usr/share/doc/zenotar/examples/zenotar.dat"})
    EXPECT_NE(contents.find(file), std::string::npos) << file << "\n" << contents;
  // The library's files are in zenotar-dev, which needs the development
  // packages they refer to (a fresh machine with the program package alone
  // had the headers, but find_package and pkg-config failed).
  EXPECT_EQ(contents.find("./usr/include/"), std::string::npos) << contents;
  EXPECT_EQ(contents.find("libzenocalc"), std::string::npos) << contents;

  std::string dev;
  ASSERT_EQ(Shell("ls '" + dir + "'/zenotar-dev_*.deb", &dev), 0) << dev;
  dev = dev.substr(0, dev.find('\n'));
  std::string devInfo;
  EXPECT_EQ(Shell("dpkg-deb -I '" + dev + "'", &devInfo), 0) << devInfo;
  EXPECT_NE(devInfo.find(" Package: zenotar-dev\n"), std::string::npos) << devInfo;
  size_t devDepends = devInfo.find(" Depends: ");
  ASSERT_NE(devDepends, std::string::npos) << devInfo;
  std::string devLine = devInfo.substr(devDepends, devInfo.find('\n', devDepends) - devDepends);
  EXPECT_NE(devLine.find("libswe-dev"), std::string::npos) << devLine;
  EXPECT_NE(devLine.find("libhowardhinnant-date-dev"), std::string::npos) << devLine;
  std::string devContents;
  EXPECT_EQ(Shell("dpkg-deb -c '" + dev + "'", &devContents), 0);
  for (const char *file : {"./usr/lib/libzenocalc.a", "./usr/include/zenotar/calc/casting.h",
                           "./usr/lib/cmake/Zenocalc/ZenocalcConfig.cmake"})
    EXPECT_NE(devContents.find(file), std::string::npos) << file << "\n" << devContents;
  // The .pc file lies in the first directory under /usr that pkg-config
  // searches: on a multiarch system the architecture's own.
  std::string searched;
  ASSERT_EQ(Shell("pkg-config --variable pc_path pkg-config", &searched), 0) << searched;
  size_t usr = searched.find("/usr/lib/");
  ASSERT_NE(usr, std::string::npos) << searched;
  std::string pcDir = searched.substr(usr, searched.find_first_of(":\n", usr) - usr);
  EXPECT_NE(devContents.find(" ." + pcDir + "/zenocalc.pc\n"), std::string::npos)
      << pcDir << "\n" << devContents;
  EXPECT_EQ(devContents.find("./usr/bin/"), std::string::npos) << devContents;

  // Each package has its copyright file and the changelog, whose latest
  // entry is the packages' version (Debian reads it from there).
  for (const std::string &package : {deb, dev}) {
    std::string docDir = package == deb ? "./usr/share/doc/zenotar/" : "./usr/share/doc/zenotar-dev/";
    std::string copyright;
    EXPECT_EQ(Shell("dpkg-deb --fsys-tarfile '" + package + "' | tar -xOf - '" + docDir +
                        "copyright'",
                    &copyright),
              0)
        << copyright;
    EXPECT_EQ(copyright.rfind(
                  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0),
              0u)
        << copyright;
    EXPECT_NE(copyright.find("\nLicense: AGPL-3.0-or-later\n"), std::string::npos);
    std::string changelog;
    EXPECT_EQ(Shell("dpkg-deb --fsys-tarfile '" + package + "' | tar -xOf - '" + docDir +
                        "changelog.gz' | gzip -dc",
                    &changelog),
              0)
        << changelog;
    EXPECT_EQ(changelog.substr(0, changelog.find('\n')), "zenotar (5.41) unstable; urgency=medium");
  }

  // Unpacked into a root of its own, the program runs as installed.
  std::string root = dir + "/root";
  ASSERT_EQ(Shell("dpkg-deb -x '" + deb + "' '" + root + "'", &log), 0) << log;
  CheckInstalledTree(root, "/usr");
  RemoveTree(dir);
}

TEST(Install, LintianFindsNoErrorOrWarningInTheDebianPackages) {
  // What the release link leaves for lintian to report is overridden in the
  // package, with the reason; anything else at the error or warning level
  // is a fault of the package (a missing copyright file, a wrong
  // permission, a manual page that does not format, a misplaced file).
  std::string where;
  ASSERT_EQ(Shell("command -v lintian", &where), 0)
      << "lintian (Debian lintian) is not installed: scripts/install-deps.sh installs it";
  std::string dir = MakeTempDir();
  std::string log;
  ASSERT_EQ(BuildDebianPackages(dir, &log), 0) << log;
  for (const char *package : {"zenotar_*.deb", "zenotar-dev_*.deb"}) {
    std::string report;
    int status = Shell("lintian --fail-on error,warning '" + dir + "'/" + package, &report);
    std::string tags;
    for (size_t at = 0; at < report.size();) {
      size_t end = report.find('\n', at);
      if (end == std::string::npos) end = report.size();
      std::string line = report.substr(at, end - at);
      if (line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0) tags += line + "\n";
      at = end + 1;
    }
    EXPECT_EQ(status, 0) << package << "\n" << report;
    EXPECT_EQ(tags, "") << package;
  }
  RemoveTree(dir);
}

TEST(Install, WithoutItsZoneHelperAZoneNameIsAClearError) {
  // The program alone, copied where no helper lies beside it.
  std::string dir = MakeTempDir();
  ASSERT_EQ(Shell("cp '" ZENOTAR_BINARY "' '" + dir + "/zenotar'"), 0);
  RunResult r = RunInstalled(dir + "/zenotar", {"-qa", "Jul", "1", "1945", "12:00",
                                                "Europe/Paris", "2E20", "48N52", "-v"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("The time zone database could not be read for 'Europe/Paris': its "
                       "reader zenotar-zones is not installed."),
            std::string::npos)
      << r.err;
  // Numeric zones need no helper.
  RunResult plain = RunInstalled(dir + "/zenotar", {"-qa", "Jul", "1", "1945", "12:00", "-2",
                                                    "2E20", "48N52", "-v"});
  EXPECT_EQ(plain.status, 0) << plain.err;
  RemoveTree(dir);
}

TEST(ManualPage, FormatsWithoutAWarning) {
  std::string output;
  EXPECT_EQ(Shell("groff -ww -man -z '" ZENOTAR_SOURCE_DIR "/doc/zenotar.1'", &output), 0);
  EXPECT_EQ(output, "");
  // Every section a user looks for.
  std::string page = ReadFile(ZENOTAR_SOURCE_DIR "/doc/zenotar.1");
  for (const char *section : {".SH NAME", ".SH SYNOPSIS", ".SH OPTIONS", ".SH FILES",
                              ".SH ENVIRONMENT", ".SH \"EXIT STATUS\"", ".SH EXAMPLES"})
    EXPECT_NE(page.find(section), std::string::npos) << section;
}

TEST(ExampleFiles, EverySettingOfTheDefaultSettingsFileWorks) {
  // Each commented-out setting, taken in, applies without a message; a few
  // show in the listing.
  std::string settings = ReadFile(ZENOTAR_SOURCE_DIR "/examples/zenotar.dat");
  std::string active;
  size_t lines = 0;
  for (size_t at = 0; at < settings.size();) {
    size_t end = settings.find('\n', at);
    std::string line = settings.substr(at, end - at);
    if (line.rfind("; -", 0) == 0) {
      line.erase(0, 2);
      lines++;
    }
    active += line + "\n";
    at = end + 1;
  }
  EXPECT_GE(lines, 5u);
  std::string dir = MakeTempDir();
  WriteFile(dir + "/zenotar.dat", active);
  RunOptions o;
  o.noInput = true;
  o.cwd = dir;
  RunResult r = RunZenotar({"-qa", "Aug", "20", "1995", "10:30pm", "5", "122W20", "47N36", "-v"}, o);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("Equal Houses."), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("20- 8-1995 22:30"), std::string::npos) << r.out;
  // Commented out, the file changes nothing.
  WriteFile(dir + "/zenotar.dat", settings);
  RunResult plain = RunZenotar({"-qa", "Aug", "20", "1995", "10:30pm", "5", "122W20", "47N36", "-v"}, o);
  EXPECT_EQ(plain.err, "");
  RunOptions none;
  none.noInput = true;
  EXPECT_EQ(plain.out,
            RunZenotar({"-qa", "Aug", "20", "1995", "10:30pm", "5", "122W20", "47N36", "-v"}, none)
                .out);
  RemoveTree(dir);
}

}  // namespace
