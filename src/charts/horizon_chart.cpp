// The local horizon chart: the header, a column line, then one row per
// object with altitude, azimuth, the azimuth as a direction vector and the
// offsets from the Sun and the Moon.
#include "charts/horizon_chart.h"

#include <algorithm>
#include <cmath>

#include "calc/angles.h"
#include "calc/casting.h"
#include "calc/constants.h"
#include "calc/horizon.h"
#include "calc/packed.h"
#include "calc/tables.h"
#include "charts/chart_header.h"
#include "core/settings.h"
#include "text/formatting.h"
#include "text/text_output.h"

namespace {

constexpr char kColumns[] = "Body    %s%sAltitude%s %s%sAzimuth%s%s  Azi. Vector%s    ";
constexpr char kColumnsOffsets[] = "%s Vector%s%s    Moon Vector\n\n";
// Azimuth and altitude less the object's, from the Sun and from the Moon.
constexpr char kOffsets[] = " [%6.1f%6.1f] [%6.1f%6.1f]";
constexpr char kOffsetsSeconds[] = " [%7.2f%7.2f] [%7.2f%7.2f]";
constexpr char kName[] = "%-7.7s: ";
constexpr char kUranianLabel[] = "  Uran. #%d";
constexpr char kStarLabel[] = "  Star #%2d";

const char *Text(const char *s) { return s ? s : ""; }

// b - a brought into the half turn around 0, degrees.
double AzimuthOffset(double aDeg, double bDeg) {
  double d = aDeg - bDeg;
  if (std::fabs(d) >= 180.0) d -= d > 0.0 ? 360.0 : -360.0;
  return d;
}

}  // namespace

void PrintHorizonChart() {
  HorizonChart chart = ComputeHorizonChart(us.charts.horizonPolar);
  bool seconds = us.printSeconds;
  const char *p = seconds ? " " : "";
  PrintHeader();
  PrintText("\n");
  PrintF(kColumns, p, p, p, p, p, p, p, p);
  PrintF(kColumnsOffsets, us.centerObject == oSun ? "Earth" : "Sun", p, p);
  bool polar = us.charts.horizonPolar;
  for (const HorizonRow &row : chart.rows) {
    SetAnsiColor(objectColor[row.obj]);
    PrintF(kName, Text(objectName[row.obj]));
    PrintText(FormatSignedAngle(row.altitudeDeg).c_str());
    PrintF(" %s", FormatAngle(row.azimuthDeg).c_str());
    // The azimuth as a vector whose larger component is 1.
    double s = std::sin(row.azimuthDeg * kRadPerDeg), c = std::cos(row.azimuthDeg * kRadPerDeg);
    double scale = std::max(std::fabs(s), std::fabs(c));
    // About the polar centre a sine of 0 or more points down, below 0 up.
    char sinePositive = polar ? 'd' : 'n', sineNegative = polar ? 'u' : 's';
    PrintF(seconds ? " (%.3f%c" : " (%.2f%c", std::fabs(s) / scale,
           s >= 0.0 ? sinePositive : sineNegative);
    PrintF(seconds ? " %.3f%c)" : " %.2f%c)", std::fabs(c) / scale, c > 0.0 ? 'e' : 'w');
    double sunDaz = AzimuthOffset(chart.sunAzimuthDeg, row.azimuthDeg);
    double moonDaz = AzimuthOffset(chart.moonAzimuthDeg, row.azimuthDeg);
    PrintF(seconds ? kOffsetsSeconds : kOffsets, sunDaz, chart.sunAltitudeDeg - row.altitudeDeg,
           moonDaz, chart.moonAltitudeDeg - row.altitudeDeg);
    if (!seconds) {
      if (isUranian(row.obj)) PrintF(kUranianLabel, row.obj - oLastCusp);
      if (isStar(row.obj)) PrintF(kStarLabel, row.obj - kLastPlanetLike);
    }
    PrintText("\n");
  }
  SetAnsiColor(-1);
}
