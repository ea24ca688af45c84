// The layout of a themed wheel.
#include "graphics/cairo/wheel_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "core/objects.h"
#include "graphics/cairo/symbols.h"

namespace render {

namespace {

// Turns a wheel drawing and a picture size into the radii, font sizes and positions the painter
// draws from. LayoutWheel fixes the bands first, then takes the rings one by one: it measures the
// marks, shrinks the fonts until they fit across and around the ring, and passes the angle this
// needs to SpreadOnCircle. Angles come from WheelAngleDeg and become points through PolarPoint,
// which reads the centre from the layout, so the centre must be set before a mark is placed.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegPerRad = 180.0 / kPi;

double Norm360(double a) {
  a = std::fmod(a, 360.0);
  return a < 0.0 ? a + 360.0 : a;
}

// Fractions of the wheel's radius.
constexpr double kSignInner = 0.87;
constexpr double kSignGlyph = 0.935;
constexpr double kSignPx = 0.085;
constexpr double kTickLength = 0.04;
constexpr double kHouseBand = 0.075;
constexpr double kHousePx = 0.042;
// The room between a ring's outer edge and its glyphs, a fraction of the
// ring's height: the leaders run there.
constexpr double kLeaderRoom = 0.12;
// Gap round every mark, a fraction of its font size.
constexpr double kMarkPad = 0.12;

double Hypot(const InkSize &s) { return std::hypot(s.width, s.height); }

}  // namespace

bool Overlap(const Box &a, const Box &b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The first cusp stands at 180, or longitude 0 does when there is no ring to take cusps from. In
// house form with cusps at 100 and 140, longitude 110 lies a quarter into the first house and
// lands at 187.5.
double WheelAngleDeg(const drawing::WheelDrawing &d, double lonDeg) {
  if (d.rings.empty()) return Norm360(180.0 + lonDeg);
  const std::array<double, 12> &c = d.rings[0].cuspDeg;
  if (!d.houseForm) return Norm360(180.0 + lonDeg - c[0]);
  // Every house 30 degrees: the longitude's place within its house.
  for (int h = 0; h < 12; h++) {
    // Norm360 carries a house across 0 degrees: from cusp 350 to cusp 20 the width is 30, and
    // longitude 5 lies 15 into it.
    const double width = Norm360(c[(h + 1) % 12] - c[h]);
    const double into = Norm360(lonDeg - c[h]);
    if (width > 0.0 && into < width) return Norm360(180.0 + 30.0 * (h + into / width));
  }
  // Reached when no house takes the longitude, as when all cusps are equal and each width is 0.
  return Norm360(180.0 + lonDeg - c[0]);
}

void PolarPoint(const WheelLayout &l, double aDeg, double r, double *x, double *y) {
  const double a = aDeg / kDegPerRad;
  *x = l.cx + r * std::cos(a);
  *y = l.cy - r * std::sin(a);
}

// A star shows its label; another object does so only if it has a label and neither a symbol text
// nor a stroke glyph. Layout and painter both call this, so the mark measured is the mark drawn.
Mark ObjectMark(const drawing::RingObject &o) {
  Mark m;
  if (isStar(o.object) || (!o.label.empty() && SymbolText(SymbolKind::kObject, o.object).empty() &&
                           !*StrokeGlyph(SymbolKind::kObject, o.object))) {
    m.text = o.label;
    m.symbol = false;
    return m;
  }
  m.text = SymbolText(SymbolKind::kObject, o.object);
  m.stroke = StrokeGlyph(SymbolKind::kObject, o.object);
  // The short names of the angles and points read better in the text font.
  m.symbol = !(isHouseCusp(o.object) || o.object == oVertex || o.object == oEastPoint);
  return m;
}

namespace {

// Both parts are cut off, not rounded, so 29.999 stays 29 degrees 59 minutes and does not spill
// into the next sign. Longitude 45.5 gives 15 and 30.
void DegreesAndMinutes(double lonDeg, int *deg, int *min) {
  const double inSign = std::fmod(Norm360(lonDeg), 30.0);
  *deg = static_cast<int>(inSign);
  *min = static_cast<int>(std::floor((inSign - *deg) * 60.0));
  if (*min > 59) *min = 59;
}

}  // namespace

std::string DegreeLabel(const drawing::RingObject &o) {
  int deg, min;
  DegreesAndMinutes(o.lonDeg, &deg, &min);
  return std::to_string(deg) + "\u00b0";
}

std::string MinutesLabel(const drawing::RingObject &o) {
  int deg, min;
  DegreesAndMinutes(o.lonDeg, &deg, &min);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d\u2032%s", min, o.retrograde ? "\u211e" : "");
  return buf;
}

double GlyphPx(const drawing::RingObject &o, double px) {
  return ObjectMark(o).symbol ? px : px * 0.62;
}

// Every angle starts as its own cluster, and clusters closer than sepDeg are merged and centred on
// the mean of their true angles. With sepDeg 10, angles 100 and 102 become 96 and 106; a third at
// 112 is then too near, and all three end at about 94.67, 104.67 and 114.67. Results stand at the
// indices of the input.
std::vector<double> SpreadOnCircle(const std::vector<double> &trueDeg, double sepDeg) {
  const size_t n = trueDeg.size();
  std::vector<double> out(n);
  if (n == 0) return out;
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return Norm360(trueDeg[a]) < Norm360(trueDeg[b]); });
  // Start after the widest gap, so that the list runs once round unwrapped.
  size_t start = 0;
  double widest = -1.0;
  for (size_t k = 0; k < n; k++) {
    const double a = Norm360(trueDeg[order[k]]);
    const double prev = Norm360(trueDeg[order[(k + n - 1) % n]]);
    // The first angle's predecessor is the last one, a turn earlier. For 10, 20 and 350 the gaps
    // are 20, 10 and 330, so the list starts at 350 and unwraps to 350, 370, 380.
    const double gap = k == 0 ? a + 360.0 - prev : a - prev;
    if (gap > widest) {
      widest = gap;
      start = k;
    }
  }
  std::vector<size_t> item(n);
  std::vector<double> u(n);
  for (size_t k = 0; k < n; k++) {
    item[k] = order[(start + k) % n];
    u[k] = Norm360(trueDeg[item[k]]);
    if (k > 0 && u[k] < u[k - 1]) u[k] += 360.0;
  }
  // Clusters: runs of the list placed sepDeg apart round their centre.
  struct Cluster {
    size_t first, count;
    double centre;
  };
  std::vector<Cluster> clusters;
  for (size_t k = 0; k < n; k++) clusters.push_back({k, 1, u[k]});
  auto lowEnd = [&](const Cluster &c) { return c.centre - (static_cast<double>(c.count) - 1) / 2 * sepDeg; };
  auto highEnd = [&](const Cluster &c) { return c.centre + (static_cast<double>(c.count) - 1) / 2 * sepDeg; };
  // Averages the true angles of all members, not the two centres, so each cluster weighs by its
  // count. The members must be one unbroken run of u.
  auto merge = [&](size_t i) {  // clusters i and i + 1
    Cluster &a = clusters[i];
    const Cluster &b = clusters[i + 1];
    a.count += b.count;
    double sum = 0.0;
    for (size_t k = a.first; k < a.first + a.count; k++) sum += u[k];
    a.centre = sum / static_cast<double>(a.count);
    clusters.erase(clusters.begin() + static_cast<long>(i) + 1);
  };
  constexpr double kSlack = 1e-9;
  // A merged cluster may now reach a neighbour already passed, so the scan starts again after each
  // merge. Every merge removes one cluster, which bounds the loop.
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 0; i + 1 < clusters.size(); i++) {
      if (lowEnd(clusters[i + 1]) - highEnd(clusters[i]) < sepDeg - kSlack) {
        merge(i);
        changed = true;
        break;
      }
    }
    if (changed || clusters.size() < 2) continue;
    // Round the end of the list: the first cluster, a turn later, after the last.
    const Cluster &first = clusters.front();
    if (lowEnd(first) + 360.0 - highEnd(clusters.back()) < sepDeg - kSlack) {
      const size_t m = first.count;
      // Items and angles move to the back together, the angles a turn higher, so that u still
      // rises and each cluster stays one run. The other clusters' first indices drop by m to
      // match.
      std::rotate(item.begin(), item.begin() + static_cast<long>(m), item.end());
      std::vector<double> moved(u.begin(), u.begin() + static_cast<long>(m));
      std::rotate(u.begin(), u.begin() + static_cast<long>(m), u.end());
      for (size_t k = 0; k < m; k++) u[n - m + k] = moved[k] + 360.0;
      // Copied before the erase, which shifts the elements under the reference.
      Cluster f = first;
      clusters.erase(clusters.begin());
      for (Cluster &c : clusters) c.first -= m;
      f.first = n - m;
      f.centre += 360.0;
      clusters.push_back(f);
      merge(clusters.size() - 2);
      changed = true;
    }
  }
  for (const Cluster &c : clusters)
    for (size_t j = 0; j < c.count; j++)
      out[item[c.first + j]] = Norm360(lowEnd(c) + static_cast<double>(j) * sepDeg);
  return out;
}

WheelLayout LayoutWheel(const drawing::WheelDrawing &d, double width, double height,
                        TextPainter &text) {
  WheelLayout l;
  const double side = std::min(width, height);
  l.scale = side / 800.0;
  const double margin = side * 0.015;
  l.infoPx = std::max(8.0, side * 0.02);
  l.infoTop = margin;
  // The chart data above the wheel, then the wheel in the room left.
  const double infoBand = d.infoLines.empty()
                          ? margin
                          : margin + static_cast<double>(d.infoLines.size()) * l.infoPx * 1.35 + margin;
  const double room = std::min(width, height - infoBand);
  l.radius = std::max(10.0, room / 2.0 - margin);
  l.cx = width / 2.0;
  l.cy = infoBand + (height - infoBand) / 2.0;
  const double R = l.radius;
  l.signInner = kSignInner * R;
  l.signGlyphR = kSignGlyph * R;
  l.signPx = kSignPx * R;
  l.tickInner = l.signInner - kTickLength * R;
  const size_t n = std::max<size_t>(1, d.rings.size());
  // More rings push the house band inwards to gain height: a single ring is 0.26 R high, two are
  // 0.18 R each, four 0.125 R each.
  l.houseOuter = (n == 1 ? 0.56 : n == 2 ? 0.46 : 0.32) * R;
  l.houseInner = l.houseOuter - kHouseBand * R;
  l.housePx = kHousePx * R;
  const double top = l.tickInner - 0.01 * R;
  const double h = (top - l.houseOuter) / static_cast<double>(n);
  l.rings.resize(d.rings.size());
  for (size_t ri = 0; ri < d.rings.size(); ri++) {
    const drawing::ChartRing &ring = d.rings[ri];
    RingBand &band = l.rings[ri];
    const size_t fromOutside = d.rings.size() - 1 - ri;
    band.outer = top - static_cast<double>(fromOutside) * h;
    band.inner = band.outer - h;
    const double glyph0 = std::min(0.08 * R, 0.36 * h);
    const size_t count = ring.objects.size();
    std::vector<InkSize> glyphs(count), labels(count), minutes(count);
    double sepDeg = 0.0;
    // Angular room per mark: at most this share of the ring, so that glyphs
    // stay near their degrees where the ring is not crowded.
    const double share = count <= 12 ? 0.5 : 0.75;
    // Outlines are not hinted, so the marks are measured once, at a size of
    // reference, and scaled: a font size the text has not had costs a
    // search of the fonts.
    constexpr double kReferencePx = 100.0;
    std::vector<InkSize> glyphRef(count), labelRef(count), minutesRef(count);
    for (size_t k = 0; k < count; k++) {
      const drawing::RingObject &o = ring.objects[k];
      glyphRef[k] = text.Measure(ObjectMark(o), GlyphPx(o, kReferencePx));
      labelRef[k] = text.Measure(Mark{DegreeLabel(o), "", false}, kReferencePx);
      minutesRef[k] = text.Measure(Mark{MinutesLabel(o), "", false}, kReferencePx);
    }
    auto scaled = [](const InkSize &ref, double px) {
      return InkSize{ref.width * px / kReferencePx, ref.height * px / kReferencePx};
    };
    // Each try is 7 percent smaller than the last, and the first that fits is kept; if none does,
    // the last one tried stands. Label and minutes sizes derive from the glyph's, so all three
    // shrink together.
    for (double s = 1.0; s > 0.05; s *= 0.93) {
      band.glyphPx = glyph0 * s;
      band.labelPx = band.glyphPx * 0.46;
      band.minutesPx = band.glyphPx * 0.38;
      double gd = 0.0, ld = 0.0, md = 0.0;
      for (size_t k = 0; k < count; k++) {
        glyphs[k] = scaled(glyphRef[k], band.glyphPx);
        labels[k] = scaled(labelRef[k], band.labelPx);
        minutes[k] = scaled(minutesRef[k], band.minutesPx);
        gd = std::max(gd, Hypot(glyphs[k]));
        ld = std::max(ld, Hypot(labels[k]));
        md = std::max(md, Hypot(minutes[k]));
      }
      gd += 2.0 * kMarkPad * band.glyphPx;
      ld += 2.0 * kMarkPad * band.labelPx;
      md += 2.0 * kMarkPad * band.minutesPx;
      // The glyphs, degrees and minutes lie on three circles, one inside the other, each row as
      // deep as the largest padded diagonal of its kind.
      band.glyphR = band.outer - kLeaderRoom * h - gd / 2.0;
      band.labelR = band.glyphR - gd / 2.0 - ld / 2.0;
      band.minutesR = band.labelR - ld / 2.0 - md / 2.0;
      const bool radialFit = band.minutesR - md / 2.0 >= band.inner;
      auto need = [](double diameter, double r) {
        // Two circles of this diameter touch when their centres on radius r are 2 asin(diameter /
        // 2r) apart: 20 on radius 200 needs about 5.73 degrees. The bounds keep the argument of
        // asin at 1 or less and the divisor above 0.
        return 2.0 * kDegPerRad * std::asin(std::min(1.0, diameter / (2.0 * std::max(1.0, r))));
      };
      sepDeg = std::max({need(gd, band.glyphR), need(ld, band.labelR), need(md, band.minutesR)});
      // A size accepted here keeps count times sepDeg at 270 degrees or less, within the limit
      // SpreadOnCircle sets.
      const bool aroundFit = sepDeg * static_cast<double>(count) <= 360.0 * share &&
                             gd < 2.0 * band.glyphR && md < 2.0 * band.minutesR;
      if (radialFit && aroundFit) break;
    }
    std::vector<double> trueDeg(ring.objects.size());
    for (size_t k = 0; k < ring.objects.size(); k++)
      trueDeg[k] = WheelAngleDeg(d, ring.objects[k].lonDeg);
    const std::vector<double> glyphDeg = SpreadOnCircle(trueDeg, sepDeg);
    for (size_t k = 0; k < ring.objects.size(); k++) {
      PlacedMark m;
      m.ring = static_cast<int>(ri);
      m.index = static_cast<int>(k);
      m.trueDeg = trueDeg[k];
      m.glyphDeg = glyphDeg[k];
      PolarPoint(l, m.glyphDeg, band.glyphR, &m.glyphX, &m.glyphY);
      PolarPoint(l, m.glyphDeg, band.labelR, &m.labelX, &m.labelY);
      PolarPoint(l, m.glyphDeg, band.minutesR, &m.minutesX, &m.minutesY);
      m.minutesBox = {m.minutesX - minutes[k].width / 2, m.minutesY - minutes[k].height / 2,
                      m.minutesX + minutes[k].width / 2, m.minutesY + minutes[k].height / 2};
      m.glyphBox = {m.glyphX - glyphs[k].width / 2, m.glyphY - glyphs[k].height / 2,
                    m.glyphX + glyphs[k].width / 2, m.glyphY + glyphs[k].height / 2};
      m.labelBox = {m.labelX - labels[k].width / 2, m.labelY - labels[k].height / 2,
                    m.labelX + labels[k].width / 2, m.labelY + labels[k].height / 2};
      // The leader runs from the true degree on the ring's edge to just outside the glyph, so it
      // slants wherever the glyph was moved.
      PolarPoint(l, m.trueDeg, band.outer, &m.leaderX, &m.leaderY);
      const double glyphTop = band.glyphR + Hypot(glyphs[k]) / 2.0 + kMarkPad * band.glyphPx / 2;
      PolarPoint(l, m.glyphDeg, glyphTop, &m.leaderInX, &m.leaderInY);
      l.marks.push_back(m);
    }
  }
  return l;
}

}  // namespace render
