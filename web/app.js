// The chart page: reads the form, asks the server's API, fills the tables.
"use strict";

const $ = (id) => document.getElementById(id);
const SIGNS = ["Ari", "Tau", "Gem", "Can", "Leo", "Vir", "Lib", "Sco", "Sag", "Cap", "Aqu", "Pis"];

// Zodiac degrees as "24Gem07" (degrees, sign, minutes).
function zodiac(deg) {
  const total = Math.round((((deg % 360) + 360) % 360) * 60) % (360 * 60);
  const sign = Math.floor(total / 1800), inSign = total % 1800;
  const d = Math.floor(inSign / 60), m = inSign % 60;
  return String(d).padStart(2, "0") + SIGNS[sign] + String(m).padStart(2, "0");
}

// The zone field: an offset such as +01:00 (or Z) joins the time, a zone
// name goes as tz.
function chartQuery(n) {
  const date = $("date" + n).value, time = $("time" + n).value;
  if (!date || !time) throw new Error("Give the date and time.");
  const zone = $("tz" + n).value.trim();
  const params = new URLSearchParams();
  let at = date + "T" + (time.length === 5 ? time + ":00" : time);
  if (/^[+-]\d\d:?\d\d$|^Z$/.test(zone)) at += zone;
  else if (zone) params.set("tz", zone);
  params.set("at", at);
  params.set("lon", $("lon" + n).value.trim());
  params.set("lat", $("lat" + n).value.trim());
  const name = $("name" + n).value.trim();
  if (name) params.set("name", name);
  return params;
}

async function getJson(url) {
  const response = await fetch(url);
  const text = await response.text();
  if (!response.ok) {
    let reason = text;
    try { reason = JSON.parse(text).error; } catch (e) { /* plain text */ }
    throw new Error(reason + " (" + response.status + ")");
  }
  return text;
}

// A number with its digits, or a dash where the chart has none.
function fixed(value, digits, unit) {
  return typeof value === "number" ? value.toFixed(digits) + (unit || "") : "–";
}

function cell(row, text) {
  const td = document.createElement("td");
  td.textContent = text;
  row.appendChild(td);
}

function fillTables(chart) {
  const positions = $("positions").tBodies[0];
  positions.replaceChildren();
  for (const object of chart.objects) {
    const row = positions.insertRow();
    row.dataset.object = object.name;
    cell(row, object.name);
    cell(row, zodiac(object.longitudeDeg) + (object.retrograde ? " R" : ""));
    cell(row, object.signName);
    cell(row, object.house);
    cell(row, fixed(object.latitudeDeg, 2, "°"));
    cell(row, fixed(object.velocityDegPerDay, 3));
  }
  const cusps = $("cusps").tBodies[0];
  cusps.replaceChildren();
  (chart.houses ? chart.houses.cuspsDeg : []).forEach((deg, i) => {
    const row = cusps.insertRow();
    cell(row, i + 1);
    cell(row, zodiac(deg));
  });
  fillAspects($("aspects"), chart.aspects || []);
}

function fillAspects(table, list) {
  const body = table.tBodies[0];
  body.replaceChildren();
  for (const aspect of list) {
    const row = body.insertRow();
    cell(row, aspect.object1.name + " – " + aspect.object2.name);
    cell(row, aspect.aspectName);
    cell(row, (aspect.orbDeg >= 0 ? "+" : "") + fixed(aspect.orbDeg, 2, "°") +
              (aspect.applying ? " a" : " s"));
    cell(row, fixed(aspect.power, 2));
  }
}

// With a second person's date given, the comparison of the two charts: the
// first person's objects against the second's.
async function showComparison(first) {
  const box = $("comparison-box");
  if (!$("date2").value) {
    box.hidden = true;
    return;
  }
  const query = new URLSearchParams(first);
  for (const [key, value] of chartQuery(2)) query.set(key + "2", value);
  query.set("mode", "comparison");
  const document2 = JSON.parse(await getJson("/api/relationship?" + query));
  fillAspects($("comparison"), document2.relationship.aspects || []);
  box.hidden = false;
}

async function cast(event) {
  if (event) event.preventDefault();
  const status = $("status");
  status.className = "";
  status.textContent = "Casting…";
  try {
    const first = chartQuery(1);
    const chartUrl = "/api/chart?" + first, wheelQuery = new URLSearchParams(first);
    const chart = JSON.parse(await getJson(chartUrl));
    fillTables(chart);
    const theme = $("theme").value;
    document.body.className = theme;
    wheelQuery.set("theme", theme);
    $("wheel").src = "/api/wheel.svg?" + wheelQuery;
    const c = chart.chart;
    $("chart-title").textContent = (c.name || "Chart") + ": " + c.year + "-" +
      String(c.month).padStart(2, "0") + "-" + String(c.day).padStart(2, "0");
    $("interpretation").textContent = await getJson("/api/interpretation?" + first);
    await showTransits(first);
    await showComparison(first);
    $("results").hidden = false;
    status.textContent = "Cast.";
  } catch (error) {
    status.className = "error";
    status.textContent = error.message;
  }
}

// Transits to the first chart on the chosen day: the month's transit search
// (its events as JSON lines), the events of that day.
function eventText(e) {
  const when = e.local ? e.local.clock : e.timeUt;
  const mover = e.transitObject ? e.transitObject.name : "";
  const natal = e.natalObject ? "natal " + e.natalObject.name : "";
  const what = e.aspectName || e.kind || "";
  return [when, mover, what, natal].filter((p) => p).join(" ");
}

async function showTransits(first) {
  const day = $("transit-date").value, box = $("transit-box");
  if (!day) { box.hidden = true; return; }
  const [year, month, date] = day.split("-").map(Number);
  const query = new URLSearchParams(first);
  query.set("search", "transits");
  query.set("month", month);
  query.set("year", year);
  const lines = (await getJson("/api/events?" + query)).split("\n").filter((l) => l);
  const list = $("transits");
  list.replaceChildren();
  let count = 0;
  for (const line of lines) {
    const e = JSON.parse(line);
    if (!e.local || e.local.day !== date || e.local.month !== month) continue;
    const item = document.createElement("li");
    item.textContent = eventText(e);
    list.appendChild(item);
    count++;
  }
  $("transit-title").textContent = "Transits on " + day + ": " + count +
    " (of " + lines.length + " in the month)";
  box.hidden = false;
}

// Suggestions for a place field as one types (when the server knows places).
function suggestPlaces(n) {
  let timer = 0;
  const input = $("place" + n), list = $("places" + n);
  input.addEventListener("input", () => {
    clearTimeout(timer);
    timer = setTimeout(async () => {
      const q = input.value.trim();
      const known = [...list.options].find((o) => o.value === q);
      if (known) {
        $("lon" + n).value = known.dataset.lon;
        $("lat" + n).value = known.dataset.lat;
        if (known.dataset.tz) $("tz" + n).value = known.dataset.tz;
        return;
      }
      if (q.length < 2) return;
      try {
        const text = await getJson("/api/places?" + new URLSearchParams({q: q}));
        list.replaceChildren();
        for (const place of JSON.parse(text).places || []) {
          const option = document.createElement("option");
          option.value = place.name;
          option.dataset.lon = place.longitudeDegEast;
          option.dataset.lat = place.latitudeDegNorth;
          option.dataset.tz = place.zone || "";
          list.appendChild(option);
        }
      } catch (e) { /* no suggestions */ }
    }, 150);
  });
}

$("chart-form").addEventListener("submit", cast);
suggestPlaces(1);
suggestPlaces(2);
