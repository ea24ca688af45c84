// The graphic wheel of the Seattle chart (20 August 1995, 10:30 pm, zone
// 5, 122W20 47N36): dot positions worked from the longitudes and the wheel's
// geometry, read back from the BMP by netpbm; glyph placement; rotation; the
// house form; bands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calc/casting.h"
#include "calc/planets.h"
#include "calc/tables.h"
#include "core/settings.h"
#include "graphics/engine/device.h"
#include "graphics/engine/glyphs.h"
#include "graphics/engine/primitives.h"
#include "graphics/engine/graphics_main.h"
#include "graphics/engine/wheel_geometry.h"
#include "graphics/output/graphics_outputs.h"
#include "graphics/output/raster_bitmap.h"
#include "support/example_chart.h"
#include "support/picture_files.h"
#include "support/run_binary.h"
#include "support/shell_command.h"

namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;

class WheelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitializeSettings();
    InitializeTables();
    InitializeOrbitalElements();
    SetObjectColors();
    ApplyRestrictionDefaults();
    InstallGraphicsOutputs();
    us.noExit = true;  // errors come back here instead of ending the test
    dir_ = MakeTempDir();
    ciChart[kCurrentChart] = MakeChartInfo(8, 20, 1995, 22.30, 0.0, 5.0, 122.20, 47.36);
    castChart(castOptionsOf(us, is));
    ciChart[kMainChart] = ciChart[kCurrentChart];
  }
  void TearDown() override {
    fs::remove_all(dir_);
    gd = GraphicsDevice{};
  }
  // Draws the chart into a file of the directory; the path, "" on failure.
  // direct skips the entry's checks (comparison wheels).
  std::string Draw(const std::string &name, bool direct = false) {
    path_ = dir_ + "/" + name;
    us.bitmapOutput = true;
    us.graphicsFileName = path_.c_str();
    testing::internal::CaptureStderr();
    const int ok = direct ? WriteGraphicsFile() : GraphicsMain();
    err_ = testing::internal::GetCapturedStderr();
    return ok ? path_ : "";
  }
  std::string dir_, path_, err_;
};

TEST_F(WheelTest, EveryDotHasItsObjectsColour) {
  const std::string file = Draw("wheel.bmp");
  ASSERT_NE(file, "");
  const Picture pic = ReadPicture(file);
  ASSERT_EQ(pic.width, 640);
  ASSERT_EQ(pic.height, 480);
  // The wheel is the 480 x 480 square left of the panel: centre (239, 239),
  // outer base radius 240.4; dots at half of it, the Ascendant at the left.
  const int cx = 239, cy = 239;
  struct Dot {
    int obj, x, y;
  };
  std::vector<Dot> dots;
  for (int o = 0; o < kObjectCount; o++) {
    if (restrictObject[o] || o == us.centerObject) continue;
    const double a = (180.0 - cp0.longitude[o] + cp0.cusp[1]) * kPi / 180.0;
    dots.push_back({o, cx + static_cast<int>(std::cos(a) * (cx + 1.4) * 0.5),
                    cy + static_cast<int>(std::sin(a) * (cy + 1.4) * 0.5)});
  }
  ASSERT_GE(dots.size(), 18u);
  int checked = 0;
  for (const Dot &d : dots) {
    // Where dots touch, the lower object is drawn last and stays on top.
    int owner = d.obj;
    for (const Dot &e : dots)
      if (e.obj < owner && std::abs(e.x - d.x) + std::abs(e.y - d.y) <= 1) owner = e.obj;
    EXPECT_EQ(pic.At(d.x, d.y), Rgb(objectColor[owner])) << objectName[d.obj];
    checked++;
  }
  EXPECT_EQ(checked, static_cast<int>(dots.size()));
}

// The dot of every shown object of positions cp at fraction f of the outer
// base of a 480 x 480 wheel, worked from its longitude: where dots touch,
// the lower object is drawn last and stays on top.
void ExpectDots(const Picture &pic, const ChartPositions &cp, const uint8_t *restriction,
                double f, const char *ring) {
  const int cx = 239, cy = 239;
  struct Dot {
    int obj, x, y;
  };
  std::vector<Dot> dots;
  for (int o = 0; o < kObjectCount; o++) {
    if (restriction[o] || o == us.centerObject) continue;
    const double a = (180.0 - cp.longitude[o] + cp0.cusp[1]) * kPi / 180.0;
    dots.push_back({o, cx + static_cast<int>(std::cos(a) * (cx + 1.4) * f),
                    cy + static_cast<int>(std::sin(a) * (cy + 1.4) * f)});
  }
  ASSERT_GE(dots.size(), 18u);
  for (const Dot &d : dots) {
    int owner = d.obj;
    for (const Dot &e : dots)
      if (e.obj < owner && std::abs(e.x - d.x) + std::abs(e.y - d.y) <= 1) owner = e.obj;
    EXPECT_EQ(pic.At(d.x, d.y), Rgb(objectColor[owner])) << ring << " " << objectName[d.obj];
  }
}

// Two charts kept apart as the relationship casting leaves them: chart 1
// and chart 2 in their own position sets, the current positions chart 2's
// objects in chart 1's houses.
void CastComparison(RelationMode mode) {
  CastComparisonPartner();
  for (int h = 1; h <= 12; h++) cp0.cusp[h] = cp1.cusp[h];
  is.relationMode = mode;
}

TEST_F(WheelTest, BiWheelRings) {
  CastComparison(kModeComparison);
  const std::string file = Draw("bi.bmp", true);
  ASSERT_NE(file, "") << err_;
  const Picture pic = ReadPicture(file);
  ASSERT_EQ(pic.width, 640);
  // The first chart inside at 0.43, the second outside at 0.58.
  ExpectDots(pic, cp1, restrictObject, 0.43, "inner");
  ExpectDots(pic, cp2, restrictObject, 0.58, "outer");
}

TEST_F(WheelTest, QuadWheelRings) {
  CastComparison(kModeQuadWheel);
  ciChart[kSlot3] = MakeChartInfo(3, 21, 2000, 12.00, 0.0, 0.0, 0.0, 51.29);
  ciChart[kSlot4] = MakeChartInfo(6, 1, 1950, 6.30, 1.0, -1.0, -13.24, 52.31);
  ChartPositions third, fourth;
  const ChartPositions combined = cp0;
  for (auto [slot, out] : {std::pair<int, ChartPositions *>{kSlot3, &third}, {kSlot4, &fourth}}) {
    ciChart[kCurrentChart] = ciChart[slot];
    castChart(castOptionsOf(us, is));
    *out = cp0;
  }
  ciChart[kCurrentChart] = ciChart[kMainChart];
  cp0 = combined;
  const std::string file = Draw("quad.bmp", true);
  ASSERT_NE(file, "") << err_;
  const Picture pic = ReadPicture(file);
  ExpectDots(pic, cp1, restrictObject, 0.61, "ring 1");
  ExpectDots(pic, cp2, restrictObject, 0.48, "ring 2");
  ExpectDots(pic, third, restrictObject, 0.35, "ring 3");
  ExpectDots(pic, fourth, restrictObject, 0.22, "ring 4");
  // The current chart is left as it was.
  EXPECT_EQ(cp0.longitude[oSun], combined.longitude[oSun]);
  EXPECT_EQ(ciChart[kCurrentChart].year, 1995);
}

// --- The comparison wheels drawn by the binary, every ring's planets
// checked against swetest.

// A chart of the command line and its moment for swetest.
struct CliChart {
  const char *line;  // the chart's /qb line of a chart file
  int year, month, day;
  double utHours;    // universal time of the clock time
  double lonEast, lat;  // degrees, east and north positive
};

// Seattle (the README's chart), London, New York, Berlin.
const CliChart kCliCharts[4] = {
    {"/qb Aug 20 1995 10:30pm ST +5:00 122:20W 47:36N", 1995, 8, 21, 3.5, -122.0 - 20.0 / 60, 47.6},
    {"/qb Jan 1 2000 12:00pm ST +0:00 0:00W 51:30N", 2000, 1, 1, 12.0, 0.0, 51.5},
    {"/qb Jul 4 1976 9:00am ST +4:00 74:00W 40:43N", 1976, 7, 4, 13.0, -74.0, 40.0 + 43.0 / 60},
    {"/qb Mar 3 1960 3:15am ST -1:00 13:24E 52:31N", 1960, 3, 3, 2.25, 13.4, 52.0 + 31.0 / 60},
};

// Julian day (UT) of a Gregorian date and universal time, by Meeus's rule.
double JulianDay(int year, int month, int day, double utHours) {
  if (month <= 2) year--, month += 12;
  const int a = year / 100, b = 2 - a + a / 4;
  return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b -
         1524.5 + utHours / 24.0;
}

// Lines of numbers that swetest prints for its arguments.
std::vector<double> Swetest(const std::string &args) {
  std::vector<double> values;
  FILE *f = popen(("swetest " + args + " -fl -head 2>/dev/null").c_str(), "r");
  double v;
  while (std::fscanf(f, "%lf", &v) == 1) values.push_back(v);
  pclose(f);
  return values;
}

// The longitudes of the Sun to Pluto (objects 1..10) at a Julian day (UT).
std::vector<double> PlanetsAt(double jdUt) {
  char args[64];
  std::snprintf(args, sizeof args, "-bj%.6f -ut -p0123456789", jdUt);
  return Swetest(args);
}

// The Placidus Ascendant at a Julian day (UT) and place.
double AscendantAt(double jdUt, double lonEast, double lat) {
  char args[96];
  std::snprintf(args, sizeof args, "-bj%.6f -ut -house%.6f,%.6f,P -p", jdUt, lonEast, lat);
  const std::vector<double> cusps = Swetest(args);
  return cusps.empty() ? -1.0 : cusps[0];
}

double JdOf(const CliChart &c) { return JulianDay(c.year, c.month, c.day, c.utHours); }

// The dots of the Sun to Pluto of one ring at fraction f on a 480 x 480
// wheel with the Ascendant asc at the left; where dots touch, the lower
// object is drawn last and stays on top.
// The Moon is left out of a ring of transits, as the transit restrictions
// have it by default.
void ExpectPlanetDots(const Picture &pic, const std::vector<double> &lonDeg, double asc, double f,
                      bool transits, const std::string &ring) {
  ASSERT_EQ(lonDeg.size(), 10u) << ring;
  const int cx = 239, cy = 239;
  int x[11], y[11];
  for (int o = 1; o <= 10; o++) {
    const double a = (180.0 - lonDeg[o - 1] + asc) * kPi / 180.0;
    x[o] = cx + static_cast<int>(std::cos(a) * (cx + 1.4) * f);
    y[o] = cy + static_cast<int>(std::sin(a) * (cy + 1.4) * f);
  }
  for (int o = 1; o <= 10; o++) {
    if (transits && o == 2) continue;
    std::set<std::vector<uint8_t>> allowed = {Rgb(objectColor[o])};
    for (int e = 1; e < o; e++)
      if (!(transits && e == 2) && std::abs(x[e] - x[o]) + std::abs(y[e] - y[o]) <= 2) allowed.insert(Rgb(objectColor[e]));
    EXPECT_EQ(allowed.count(pic.At(x[o], y[o])), 1u) << ring << " " << objectName[o];
  }
}

struct CliWheelCase {
  const char *id;
  std::vector<std::string> args;  // after the chart files a.dat .. d.dat are written
  const char *file;
  // Per ring from the outside in: the chart (0..3), progressed to chart 1's
  // moment when negative (-1: chart 0 progressed), and the dot fraction.
  std::vector<std::pair<int, double>> rings;
  // The objects the side panel lists: those of its positions' restrictions.
  const char *panel;
};

// The default restrictions of a chart and of transiting objects (the Moon
// and Lilith to the cusps left out).
constexpr char kChartObjects[] =
    "Sun Moon Merc Venu Mars Jupi Satu Uran Nept Plut Chir Cere Pall Juno Vest Node Lili Fort "
    "Vert East";
constexpr char kTransitObjects[] =
    "Sun Merc Venu Mars Jupi Satu Uran Nept Plut Chir Cere Pall Juno Vest Node";

// The object labels of a side panel drawn as SVG text ("Sun: ", "Moon: ").
std::string PanelObjects(const std::string &dir, const std::string &svg) {
  const std::string texts =
      Shell(dir, "xmllint --xpath '//*[local-name()=\"text\"]/text()' " + svg);
  std::string labels, line;
  for (size_t from = 0; from < texts.size();) {
    size_t end = texts.find('\n', from);
    if (end == std::string::npos) end = texts.size();
    line = texts.substr(from, end - from);
    from = end + 1;
    if (line.size() < 3 || line.compare(line.size() - 2, 2, ": ") != 0) continue;
    if (line.find("house") != std::string::npos) continue;
    line = line.substr(line.find_first_not_of(' '));
    labels += (labels.empty() ? "" : " ") + line.substr(0, line.size() - 2);
  }
  return labels;
}

TEST_F(WheelTest, ComparisonWheelsFromTheCommandLine) {
  const CliWheelCase cases[] = {
      {"bi-wheel, _r0", {"-r0", "a.dat", "b.dat", "-Xo", "r0.png"}, "r0.png", {{1, 0.58}, {0, 0.43}},
       kChartObjects},
      {"bi-wheel, _r2", {"-i", "a.dat", "-i2", "c.dat", "-r2", "-Xo", "r2.bmp"}, "r2.bmp",
       {{2, 0.58}, {0, 0.43}}, kChartObjects},
      {"transits, _rt", {"-rt", "a.dat", "d.dat", "-Xo", "rt.png"}, "rt.png", {{3, 0.58}, {0, 0.43}},
       kTransitObjects},
      {"progressions, _rp", {"-rp", "a.dat", "b.dat", "-Xo", "rp.bmp"}, "rp.bmp",
       {{-1, 0.58}, {0, 0.43}}, kChartObjects},
      {"tri-wheel, _r3", {"-i", "a.dat", "-i2", "b.dat", "-i3", "c.dat", "-r3", "-Xo", "r3.png"},
       "r3.png", {{0, 0.61}, {1, 0.48}, {2, 0.35}}, kChartObjects},
      {"quad-wheel, _r4",
       {"-i", "a.dat", "-i2", "b.dat", "-i3", "c.dat", "-i4", "d.dat", "-r4", "-Xo", "r4.png"},
       "r4.png", {{0, 0.61}, {1, 0.48}, {2, 0.35}, {3, 0.22}}, kChartObjects},
  };
  const double asc = AscendantAt(JdOf(kCliCharts[0]), kCliCharts[0].lonEast, kCliCharts[0].lat);
  ASSERT_GT(asc, 0.0) << "swetest";
  for (const CliWheelCase &c : cases) {
    const std::string dir = dir_ + "/" + c.file + ".d";
    fs::create_directory(dir);
    const char *names[4] = {"a.dat", "b.dat", "c.dat", "d.dat"};
    for (int i = 0; i < 4; i++)
      WriteFile(dir + "/" + names[i], std::string("@0102  ; Zenotar chart info.\n") +
                                          kCliCharts[i].line + "\n/zi \"\" \"\"\n");
    RunOptions options;
    options.cwd = dir;
    options.noInput = true;
    const RunResult r = RunZenotar(c.args, options);
    ASSERT_EQ(r.status, 0) << c.id << ": " << r.err;
    const Picture pic = ReadPicture(dir + "/" + c.file);
    ASSERT_EQ(pic.width, 640) << c.id;
    ASSERT_EQ(pic.height, 480) << c.id;
    int ringNumber = 1;
    for (auto [chart, f] : c.rings) {
      // Secondary progressions: a day of motion for each year to the target.
      const double jd =
          chart >= 0 ? JdOf(kCliCharts[chart])
                     : JdOf(kCliCharts[0]) + (JdOf(kCliCharts[1]) - JdOf(kCliCharts[0])) / 365.25;
      const bool transits = c.args[0] == "-rt" && ringNumber == 1;
      ExpectPlanetDots(pic, PlanetsAt(jd), asc, f, transits,
                       std::string(c.id) + ", ring " + std::to_string(ringNumber));
      ringNumber++;
    }
    // The side panel again as SVG with text elements, read by xmllint.
    std::vector<std::string> svgArgs(c.args.begin(), c.args.end() - 1);
    svgArgs.insert(svgArgs.end(), {"panel.svg", "-YXf", "1"});
    const RunResult svg = RunZenotar(svgArgs, options);
    ASSERT_EQ(svg.status, 0) << c.id << ": " << svg.err;
    EXPECT_EQ(PanelObjects(dir, "panel.svg"), c.panel) << c.id;
  }
}

TEST_F(WheelTest, ComparisonOnlyAsAWheel) {
  // The sector chart, the calendar and the ephemeris of two charts are not
  // drawn: the message, no file.
  const std::string dir = dir_ + "/grid";
  fs::create_directory(dir);
  for (const char *name : {"a.dat", "b.dat"})
    WriteFile(dir + "/" + name, std::string("@0102  ; Zenotar chart info.\n") +
                                    kCliCharts[name[0] - 'a'].line + "\n/zi \"\" \"\"\n");
  for (const char *chart : {"-l", "-K", "-E"}) {
    RunOptions options;
    options.cwd = dir;
    options.noInput = true;
    const RunResult r = RunZenotar({chart, "-r0", "a.dat", "b.dat", "-Xo", "c.png"}, options);
    EXPECT_EQ(r.status, 1) << chart;
    EXPECT_EQ(r.err, "Zenotar: This graphic chart is not available in this version.\n") << chart;
    EXPECT_FALSE(fs::exists(dir + "/c.png")) << chart;
  }
  // A tri- or quad-wheel whose further chart was not loaded.
  const struct {
    std::vector<std::string> args;
    const char *err;
  } empty[] = {
      {{"-i", "a.dat", "-i2", "b.dat", "-r3", "-Xo", "c.png"},
       "Zenotar: The wheel of 3 charts needs chart 3: load it with /i3.\n"},
      {{"-i", "a.dat", "-i2", "b.dat", "-i3", "b.dat", "-r4", "-Xo", "c.png"},
       "Zenotar: The wheel of 4 charts needs chart 4: load it with /i4.\n"},
  };
  for (const auto &e : empty) {
    RunOptions options;
    options.cwd = dir;
    options.noInput = true;
    const RunResult r = RunZenotar(e.args, options);
    EXPECT_EQ(r.status, 1) << e.err;
    EXPECT_EQ(r.err, e.err);
    EXPECT_FALSE(fs::exists(dir + "/c.png")) << e.err;
  }
}

TEST_F(WheelTest, InterpretationDecoratesTheCorners) {
  // 80 columns: n = 12 lines a corner; the sixth joins (0, 60) and (60, 0)
  // of the 480 x 480 wheel, through (30, 30), in the dim colour.
  const Picture plain = ReadPicture(Draw("plain.bmp"));
  us.interpret = true;
  const Picture decorated = ReadPicture(Draw("decorated.bmp"));
  ASSERT_EQ(decorated.width, 640);
  EXPECT_EQ(plain.At(30, 30), Rgb(kBlack));
  EXPECT_EQ(decorated.At(30, 30), Rgb(generalColor[3]));
  EXPECT_EQ(decorated.At(449, 449), Rgb(generalColor[3]));
  // An odd count lays stripes along the edges: 81 / 10 = 8 of them, from
  // the border inwards dim, background, dim ...
  us.interpretColumns = 81;
  const Picture striped = ReadPicture(Draw("striped.bmp"));
  EXPECT_EQ(striped.At(240, 2), Rgb(generalColor[3]));
  EXPECT_EQ(striped.At(240, 3), Rgb(kBlack));
  EXPECT_EQ(striped.At(240, 6), Rgb(generalColor[3]));
  EXPECT_EQ(striped.At(240, 8), Rgb(kBlack));
}

TEST_F(WheelTest, OptionADrawsTheRingAndTheCurve) {
  const Picture plain = ReadPicture(Draw("plain.bmp"));
  us.graphicsOptionA = 1;
  const Picture curve = ReadPicture(Draw("curve.bmp"));
  ASSERT_EQ(curve.width, 640);
  // The ring's dot at screen angle 90: (239, 239 + trunc(240.4 * 0.25)).
  EXPECT_EQ(curve.At(239, 299), Rgb(generalColor[1]));
  // The curve adds pixels inside the aspect lines' circle.
  int added = 0;
  for (int y = 130; y < 350; y++)
    for (int x = 130; x < 350; x++) added += curve.At(x, y) != plain.At(x, y);
  EXPECT_GT(added, 300);
}

TEST_F(WheelTest, InfoLineAtTheBottomWithoutThePanel) {
  us.charts.velocityRelative = true;  // _v0
  const Picture pic = ReadPicture(Draw("v0.bmp"));
  ASSERT_EQ(pic.width, 480);
  ASSERT_EQ(pic.height, 480);
  // The line as the chart header prints it, in the frame colour, centred on
  // a background block at (240, 480 - 3), raised by 7.
  std::vector<uint8_t> buffer(240 * 480);
  gd = GraphicsDevice{};
  gd.output = kOutputBitmap;
  gd.backEnd = &kRasterBackEnd;
  gd.width = gd.height = 480;
  gd.stride = 240;
  gd.bitmap = buffer.data();
  gd.colors.background = kBlack;
  SetDrawColor(generalColor[2]);
  const char *line = "Sun Aug 20, 1995 10:30pm (ST -5:00 GMT) 122\xF8" "20W 47\xF8" "36N";
  DrawText(line, 240, 477, kTextRaised | kTextBackground);
  const int len = 55, left = 240 + 1 - 3 * len;
  int lit = 0;
  for (int y = 470; y <= 478; y++) {
    for (int x = left; x < left + 6 * len; x++) {
      EXPECT_EQ(pic.At(x, y), Rgb(RasterPixel(x, y))) << x << "," << y;
      lit += RasterPixel(x, y) != kBlack;
    }
  }
  EXPECT_GT(lit, 200);
}

TEST_F(WheelTest, GlyphsNeverOverlap) {
  WheelGeometry g;
  gd = GraphicsDevice{};
  gd.glyphScale = 2;
  ComputeWheelGeometry(&g, 640, 480, false, true);
  // Each glyph drawn alone on a surface of its own; no pixel is shared.
  std::vector<uint8_t> buffer(320 * 480);
  std::vector<std::set<std::pair<int, int>>> shapes;
  std::vector<int> objects;
  for (int o = 0; o < kObjectCount; o++) {
    if (!g.objects.shown[o]) continue;
    gd = GraphicsDevice{};
    gd.output = kOutputBitmap;
    gd.backEnd = &kRasterBackEnd;
    gd.width = 640;
    gd.height = 480;
    gd.stride = 320;
    gd.glyphScale = 2;
    std::fill(buffer.begin(), buffer.end(), 0);
    gd.bitmap = buffer.data();
    for (int &c : gd.colors.object) c = 9;
    const WheelPoint p = PointOnWheel(g, g.objects.glyphAngle[o], kSingleWheelObjects.glyph, true);
    DrawObjectGlyph(o, p.x, p.y);
    std::set<std::pair<int, int>> shape;
    for (int y = 0; y < 480; y++)
      for (int x = 0; x < 640; x++)
        if (RasterPixel(x, y)) shape.insert({x, y});
    EXPECT_FALSE(shape.empty()) << objectName[o];
    shapes.push_back(shape);
    objects.push_back(o);
  }
  for (size_t i = 0; i < shapes.size(); i++)
    for (size_t j = i + 1; j < shapes.size(); j++)
      for (auto px : shapes[i])
        EXPECT_FALSE(shapes[j].count(px))
            << objectName[objects[i]] << " and " << objectName[objects[j]] << " share " << px.first
            << "," << px.second;
}

TEST_F(WheelTest, GlyphsOneDegreeApartAreSpread) {
  double angle[kObjectCount] = {};
  bool shown[kObjectCount] = {};
  angle[1] = 100.0;
  angle[2] = 101.0;
  shown[1] = shown[2] = true;
  // Scale 2 on a wheel 480 high: 1792 * 2 / 480 = 7.47 degrees.
  const double minSep = 2.0 / 480.0 * 1792.0;
  SpreadGlyphAngles(angle, shown, minSep, 96);
  EXPECT_GE(std::fabs(angle[2] - angle[1]), minSep - 0.01);
  EXPECT_LE(std::fabs(angle[2] - angle[1]), minSep + 0.5);
  // Neither is pushed far from where it stood.
  EXPECT_NEAR(angle[1], 100.0, minSep);
  EXPECT_NEAR(angle[2], 101.0, minSep);
  // Lone objects stay where they are.
  double lone[kObjectCount] = {};
  bool one[kObjectCount] = {};
  lone[5] = 33.0;
  one[5] = true;
  SpreadGlyphAngles(lone, one, minSep, 96);
  EXPECT_EQ(lone[5], 33.0);
}

TEST_F(WheelTest, RotationPutsTheObjectAtTheLeftOrTop) {
  WheelGeometry g;
  us.rotateObject = oSun;  // _X1 Sun
  ComputeWheelGeometry(&g, 640, 480, false, true);
  EXPECT_NEAR(g.objects.trueAngle[oSun], 180.0, 1e-9);
  WheelPoint p = PointOnWheel(g, g.objects.trueAngle[oSun], 0.5, true);
  EXPECT_EQ(p.y, g.cy);
  EXPECT_LT(p.x, g.cx);
  us.rotateObject = -oSun;  // _X2 Sun
  ComputeWheelGeometry(&g, 640, 480, false, true);
  EXPECT_NEAR(g.objects.trueAngle[oSun], 270.0, 1e-9);
  p = PointOnWheel(g, g.objects.trueAngle[oSun], 0.5, true);
  EXPECT_EQ(p.x, g.cx);
  EXPECT_LT(p.y, g.cy);
  // By default the Ascendant is at the left edge and longitude runs
  // counter-clockwise: 90 degrees later is at the bottom.
  us.rotateObject = 0;
  ComputeWheelGeometry(&g, 640, 480, false, true);
  EXPECT_NEAR(g.cuspAngle[1], 180.0, 1e-9);
  EXPECT_NEAR(WheelAngle(g, cp0.cusp[1] + 90.0), 90.0, 1e-9);
}

TEST_F(WheelTest, HouseFormGivesEveryHouseThirtyDegrees) {
  WheelGeometry g;
  ComputeWheelGeometry(&g, 640, 480, true, true);
  for (int i = 1; i <= 12; i++) {
    const double span = std::fmod(g.cuspAngle[i] - g.cuspAngle[i % 12 + 1] + 720.0, 360.0);
    EXPECT_NEAR(span, 30.0, 1e-9) << "house " << i;
    // A longitude a third into the house is a third into its cell.
    const double start = cp0.cusp[i], end = cp0.cusp[i % 12 + 1];
    const double third = std::fmod(start + std::fmod(end - start + 360.0, 360.0) / 3.0, 360.0);
    EXPECT_NEAR(std::fmod(g.cuspAngle[i] - WheelAngle(g, third) + 360.0, 360.0), 10.0, 1e-6);
  }
}

TEST_F(WheelTest, BandsGiveTheSameFileAsOneStage) {
  const std::string whole = Draw("whole.bmp");
  ASSERT_NE(whole, "");
  EXPECT_EQ(err_.find("multiple stages"), std::string::npos);
  // 320 bytes a row: 60000 bytes hold 187 rows, so the limit forces bands of
  // 240 and then 120 rows, four of them.
  gd.bitmapMemoryLimit = 60000;
  const std::string banded = Draw("banded.bmp");
  ASSERT_NE(banded, "");
  EXPECT_NE(err_.find("The bitmap must be generated in multiple stages."), std::string::npos);
  EXPECT_NE(err_.find("Writing part 4 of chart bitmap to file."), std::string::npos);
  EXPECT_NE(err_.find("Writing part 1 of chart bitmap to file."), std::string::npos);
  EXPECT_EQ(ReadFile(banded), ReadFile(whole));
  // An odd number of rows: bands of 123 rows of a 245-row chart.
  us.graphicHeight = 245;
  gd.bitmapMemoryLimit = 16L * 1024 * 1024;
  const std::string oddWhole = Draw("odd.bmp");
  gd.bitmapMemoryLimit = 320 * 130;
  const std::string oddBanded = Draw("odd-banded.bmp");
  ASSERT_NE(oddBanded, "");
  EXPECT_EQ(ReadFile(oddBanded), ReadFile(oddWhole));
  gd.bitmapMemoryLimit = 16L * 1024 * 1024;
}

TEST_F(WheelTest, OnlyBmpIsWrittenInBands) {
  gd.bitmapMemoryLimit = 60000;
  us.bitmapFormat = 'N';
  // A file of that name from before stays as it was.
  WriteFile(dir_ + "/wheel.xbm", "old");
  EXPECT_EQ(Draw("wheel.xbm"), "");
  EXPECT_NE(err_.find("Zenotar: Not enough memory for the chart bitmap."), std::string::npos);
  EXPECT_EQ(ReadFile(dir_ + "/wheel.xbm"), "old");
  fs::remove(dir_ + "/wheel.xbm");
  us.bitmapFormat = 'B';
  EXPECT_EQ(Draw("wheel.png"), "");
  EXPECT_TRUE(fs::is_empty(dir_));
  gd.bitmapMemoryLimit = 16L * 1024 * 1024;
}

}  // namespace
