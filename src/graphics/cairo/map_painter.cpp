// The themed astro-graph: the world in the plate carrée projection, the
// lines where each object rises, culminates, sets and anti-culminates, the
// objects' glyphs at the lines' ends (spread so that none covers another)
// and the chart's place.
#include <algorithm>
#include <cmath>

#include "graphics/cairo/coastlines.h"
#include "graphics/cairo/painters.h"
#include "graphics/cairo/text_painter.h"
#include "graphics/cairo/wheel_layout.h"

namespace render {

namespace {

struct MapFrame {
  double x0, y0, w, h;
  double X(double lonDeg) const {
    double lon = std::fmod(lonDeg + 540.0, 360.0) - 180.0;
    return x0 + (lon + 180.0) / 360.0 * w;
  }
  double Y(double latDeg) const { return y0 + (90.0 - latDeg) / 180.0 * h; }
};

}  // namespace

void PaintMap(cairo_t *cr, const drawing::MapDrawing &d, const Theme &t, double width,
              double height) {
  SetSource(cr, t.background);
  cairo_paint(cr);
  TextPainter text(cr);
  const double side = std::min(width, height * 2.0);
  const double margin = side * 0.012;
  const double infoPx = std::max(8.0, side * 0.016);
  double y = margin;
  for (size_t i = 0; i < d.infoLines.size(); i++) {
    text.DrawLineWithin(d.infoLines[i], infoPx, margin, y, width - 2 * margin, t.ink, i == 0);
    y += infoPx * 1.35;
  }
  // Room for a row of glyphs above and below the map.
  const double glyphPx = std::max(8.0, side * 0.022);
  const double top = y + margin + glyphPx * 1.4;
  const double roomH = height - top - margin - glyphPx * 1.4;
  MapFrame f;
  f.w = std::min(width - 2 * margin, roomH * 2.0);
  f.h = f.w / 2.0;
  f.x0 = (width - f.w) / 2.0;
  f.y0 = top + (roomH - f.h) / 2.0;
  const double scale = f.w / 1000.0 * t.lineScale;
  cairo_save(cr);
  cairo_rectangle(cr, f.x0, f.y0, f.w, f.h);
  SetSource(cr, t.sea);
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // Land, then its coast.
  // A ring that crosses the date line runs on past the map's edge, unwrapped,
  // and is drawn again a turn away.
  for (const CoastRing &ring : Coastlines()) {
    const std::vector<float> &p = ring.lonLat;
    std::vector<double> lon(p.size() / 2);
    double low = 1e9, high = -1e9;
    for (size_t i = 0; i < lon.size(); i++) {
      lon[i] = p[2 * i];
      if (i > 0) {
        while (lon[i] - lon[i - 1] > 180.0) lon[i] -= 360.0;
        while (lon[i] - lon[i - 1] < -180.0) lon[i] += 360.0;
      }
      low = std::min(low, lon[i]);
      high = std::max(high, lon[i]);
    }
    for (double shift : {0.0, 360.0, -360.0}) {
      if ((shift > 0.0 && low >= -180.0) || (shift < 0.0 && high <= 180.0)) continue;
      for (size_t i = 0; i < lon.size(); i++) {
        const double x = f.x0 + (lon[i] + shift + 180.0) / 360.0 * f.w, yy = f.Y(p[2 * i + 1]);
        if (i == 0) cairo_move_to(cr, x, yy);
        else cairo_line_to(cr, x, yy);
      }
      cairo_close_path(cr);
    }
  }
  SetSource(cr, t.land);
  cairo_fill_preserve(cr);
  SetSource(cr, t.coast);
  cairo_set_line_width(cr, 0.6 * scale);
  cairo_stroke(cr);
  // The graticule every 30 degrees.
  SetSource(cr, t.faint);
  cairo_set_line_width(cr, 0.5 * scale);
  for (int lon = -150; lon <= 150; lon += 30) {
    cairo_move_to(cr, f.X(lon), f.y0);
    cairo_line_to(cr, f.X(lon), f.y0 + f.h);
  }
  for (int lat = -60; lat <= 60; lat += 30) {
    cairo_move_to(cr, f.x0, f.Y(lat));
    cairo_line_to(cr, f.x0 + f.w, f.Y(lat));
  }
  cairo_stroke(cr);
  // The lines.
  for (const drawing::MapLine &line : d.lines) {
    SetSource(cr, t.mapLine[line.angle & 3]);
    cairo_set_line_width(cr, 1.4 * scale);
    if (line.angle == 2 || line.angle == 3) {
      const double dash[2] = {6.0 * scale, 3.0 * scale};
      cairo_set_dash(cr, dash, 2, 0.0);
    }
    for (const auto &piece : line.pieces) {
      for (size_t i = 0; i < piece.size(); i++) {
        const double x = f.X(piece[i][0]), yy = f.Y(piece[i][1]);
        // A step across the map's edge starts afresh on the other side.
        if (i == 0 || std::fabs(piece[i][0] - piece[i - 1][0]) > 180.0) cairo_move_to(cr, x, yy);
        else cairo_line_to(cr, x, yy);
      }
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0.0);
  }
  // The chart's place.
  SetSource(cr, t.ink);
  cairo_set_line_width(cr, 1.2 * scale);
  const double px = f.X(d.placeLonDeg), py = f.Y(d.placeLatDeg), arm = 5.0 * scale;
  cairo_move_to(cr, px - arm, py);
  cairo_line_to(cr, px + arm, py);
  cairo_move_to(cr, px, py - arm);
  cairo_line_to(cr, px, py + arm);
  cairo_stroke(cr);
  cairo_restore(cr);
  SetSource(cr, t.ink);
  cairo_set_line_width(cr, 0.8 * scale);
  cairo_rectangle(cr, f.x0, f.y0, f.w, f.h);
  cairo_stroke(cr);
  // The glyphs: the culminating lines' above the map, the others' below,
  // spread along the edge as the wheel spreads its glyphs along a ring.
  for (int row = 0; row < 2; row++) {
    std::vector<const drawing::MapLine *> lines;
    std::vector<double> at;
    for (const drawing::MapLine &line : d.lines) {
      if ((line.angle == 1) != (row == 0) || line.pieces.empty()) continue;
      double lon = line.pieces.front().front()[0];
      if (line.angle != 1 && line.angle != 3) {
        // A rising or setting curve: where it comes nearest the bottom.
        double lowest = 90.0;
        for (const auto &piece : line.pieces)
          for (const auto &p : piece)
            if (p[1] < lowest) {
              lowest = p[1];
              lon = p[0];
            }
      }
      lines.push_back(&line);
      at.push_back((f.X(lon) - f.x0) / f.w * 360.0);
    }
    if (lines.empty()) continue;
    double px2 = glyphPx;
    double sep = 0.0;
    for (;; px2 *= 0.9) {
      sep = px2 * 1.25 / f.w * 360.0;
      if (sep * static_cast<double>(lines.size()) <= 330.0 || px2 < 4.0) break;
    }
    // Spread on a circle of the map's width, then cut it open at the edge.
    const std::vector<double> spread = SpreadOnCircle(at, sep);
    for (size_t i = 0; i < lines.size(); i++) {
      drawing::RingObject o;
      o.object = lines[i]->object;
      const double x = f.x0 + std::clamp(spread[i], sep / 2, 360.0 - sep / 2) / 360.0 * f.w;
      const double yy = row == 0 ? f.y0 - px2 * 0.75 : f.y0 + f.h + px2 * 0.75;
      text.DrawCentered(ObjectMark(o), px2, x, yy, t.mapLine[lines[i]->angle & 3]);
    }
  }
}

}  // namespace render
