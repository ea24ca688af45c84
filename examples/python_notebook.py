# %% [markdown]
# # Zenotar from Python
#
# A notebook in the percent format (Jupyter, VS Code and Spyder open it as
# cells; `python3 examples/python_notebook.py [DIR]` runs it whole and
# leaves the wheel in DIR). It casts the example chart of Seattle, looks at
# its planets, aspects, influences, midpoints and Arabic parts, searches a
# year of transits to it and draws the chart's wheel.

# %%
import collections
import os
import sys
import tempfile

import zenotar

chart = zenotar.cast("1995-08-20T22:30:00-05:00", lon=-(122 + 20 / 60), lat=47 + 36 / 60,
                     name="Example chart", place="Seattle, Washington")
chart

# %%
for o in chart.objects[:10]:
    print("%-8s %7.3f° %-11s house %2d%s" % (o.name, o.lon, o.sign_name, o.house,
                                            "  retrograde" if o.retrograde else ""))

# %% The five strongest aspects
for a in chart.aspects()[:5]:
    print("%-8s %-9s %-8s orb %.2f° power %.2f" % (a.object1, a.aspect, a.object2, a.orb, a.power))

# %% The strongest objects, a midpoint and its aspects, and the Part of Fortune
influences = chart.influences()
print(influences)
for o in sorted(influences.objects, key=lambda o: o.total_rank)[:3]:
    print("%-8s total %5.1f (%4.1f%%)" % (o.name, o.total, o.percent))
midpoint = max(chart.midpoints(), key=lambda m: sum(a.power for a in m.aspects))
print("%s/%s at %.2f°:" % (midpoint.object1, midpoint.object2, midpoint.lon),
      ", ".join("%s %s (orb %.2f°)" % (a.aspect, a.object, a.orb) for a in midpoint.aspects))
fortune = chart.arabic_parts()[0]
print("%s at %.2f° in house %d: %s" % (fortune.name, fortune.lon, fortune.house, fortune.formula))

# %% A year of transits, month by month as the iterator reaches them
events = list(zenotar.transits(chart, 2025, 1, 12, exact=True))
by_planet = collections.Counter(e.data["transitObject"]["name"] for e in events)
print(len(events), "transits in 2025; most from", by_planet.most_common(3))
first = events[0]
print("first:", first.time.isoformat(), first.data["transitObject"]["name"], first.data["aspectName"],
      first.data["natalObject"]["name"])

# %% The wheel
directory = sys.argv[1] if len(sys.argv) > 1 else tempfile.mkdtemp(prefix="zenotar-")
path = chart.draw(os.path.join(directory, "wheel.png"), theme="light", size=(600, 600))
print("wheel drawn into", path, os.path.getsize(path), "bytes")
