// The table of switches and the lookups made from it.
#include "app/switch_table.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/place_switches.h"
#include "app/sidereal_option.h"
#include "app/switch_handlers.h"
#include "app/theme_switches.h"

namespace {

// Builds the row of a long option. Its function type differs from that of a letter switch, so it
// goes in the row's option member and the handler member stays null. That split keeps the two
// lookups apart: Dispatch skips rows without a handler, and LongOptionRow skips rows without an
// option. Being constexpr, it can stand among the plain brace rows of the tables and still leave
// them constant data.
constexpr SwitchRow LongRow(const char *name, LongOptionHandler option, bool takesValue,
                            const char *form, const char *text) {
  // The four values follow the member order of SwitchRow: key, handler, form, text. The two
  // members left out start from their defaults, null and false, as they do in the rows written
  // with plain braces.
  SwitchRow row{name, nullptr, form, text};
  // A non-null option is what marks a row as a long option, and LongOptionRow tests nothing else
  // before it reads the key.
  row.option = option;
  // This governs the joined form "--option=value" and nothing more. Whether the word after the
  // option is used up is told by the handler's return value: JobsOption returns 1 for "--jobs=4"
  // and 2 for "--jobs 4".
  row.takesValue = takesValue;
  return row;
}

// The order of the rows is the order of the help, so a row put in another place is listed under
// another heading. Several rows may share a letter, one for each form worth listing, but the first
// row naming a letter settles its handler, so all of them must name the same one. The letters
// after the first are not looked up here: "_Zdm" reaches SwitchHorizon through "Z", and that
// function reads the "d" and "m" itself. A new form therefore needs code in the handler as well as
// a row.
const SwitchRow kSwitchRows[] = {
    {"H", SwitchHelp, "_H", "Display this help list."},
    {"H", SwitchHelp, "_Hc", "Display program credits and the terms of its licence."},
    {"H", SwitchHelp, "_HC", "Display names of zodiac signs and houses."},
    {"H", SwitchHelp, "_HO", "Display available planets and other celestial objects."},
    {"H", SwitchHelp, "_HA", "Display available aspects, their angles, and present orbs."},
    {"H", SwitchHelp, "_HF", "Display names of astronomical constellations."},
    {"H", SwitchHelp, "_HS", "Display information about planets in the solar system."},
    {"H", SwitchHelp, "_HI", "Display meanings of signs, houses, planets, and aspects."},
    {"H", SwitchHelp, "_He", "Display all info tables together (_Hc_H_Y_HX_HC_HO_HA_HF_HS_HI)."},
    {"Q", SwitchPrompt, "_Q", "Prompt for more command switches after display finished."},
    {"Q", SwitchPrompt, "_Q0", "Like _Q but prompt for additional switches on startup."},
    {"M", SwitchMacro, "_M <1-48>", "Run the given macro."},
    {"M", SwitchMacro, "_M0 <1-48> <string>", "Define the specified macro."},
    {"Y", SwitchExtended, "_Y", "Display help list of less commonly used command switches."},
    // The long options; a new one is a LongRow here, or beside the switches
    // its help row goes with.
    LongRow("--json", JsonOption, false, "--json", "Print the cast chart (with _a its aspects) as JSON instead."),
    LongRow("--help", HelpOption, false, "--help", "Print a short usage text and end."),
    LongRow("--version", VersionOption, false, "--version", "Print the program's name and version and end."),
    {nullptr, nullptr, "--json with _d, _t, _Zd or _E", "Print their events as one JSON array."},
    LongRow("--jobs", JobsOption, true, "--jobs <count>", "Worker processes for searches over several months."),
    LongRow("--exact", ExactOption, false, "--exact", "Time search events (_d, _t, _Zd) to the second."),
    LongRow("--place", ApplyPlaceOption, true, "--place <name>",
            "Place of a city or town (\"Paris, FR\"), with its zone."),
    LongRow("--places", ApplyPlaceOption, true, "--places <name>",
            "List the places that best match a name and end."),
    LongRow("--at", ApplyPlaceOption, true, "--at <moment>",
            "Chart moment 1995-08-20T22:30 (local at the place),\n"
            "   1995-08-21T03:30Z, \"1995-08-20 22:30-07:00\", or now."),
    {nullptr, nullptr, nullptr, "\nSwitches which determine the type of chart to display:"},
    {"v", SwitchPositions, "_v", "Display list of object positions (chosen by default)."},
    {"v", SwitchPositions, "_v0", "Like _v but express velocities relative to average speed."},
    {"w", SwitchWheel, "_w [<rows>]", "Display chart as a wheel of houses drawn in text."},
    {"w", SwitchWheel, "_w0 [..]", "Like _w but reverse order of objects in houses 4..9."},
    {"g", SwitchGrid, "_g", "Display aspect and midpoint grid among planets."},
    {"g", SwitchGrid, "_g0", "Like _g but flag aspect configurations (e.g. Yods) too."},
    {"g", SwitchGrid, "_g0", "For comparison charts, show midpoints instead of aspects."},
    {"g", SwitchGrid, "_ga", "Like _g but indicate applying instead of difference orbs."},
    {"g", SwitchGrid, "_gp", "Like _g but generate parallel and contraparallel aspects."},
    {"a", SwitchAspectList, "_a", "Display list of all aspects ordered by influence."},
    {"a", SwitchAspectList, "_a0", "Like _a but display aspect summary totals too."},
    {"a", SwitchAspectList, "_a[0]a", "Like _a but indicate applying and separating orbs."},
    {"a", SwitchAspectList, "_a[0]p", "Like _a but do parallel and contraparallel aspects."},
    {"m", SwitchMidpoints, "_m", "Display all midpoints ordered by zodiac position."},
    {"m", SwitchMidpoints, "_m0", "Like _m but display midpoint summary totals too."},
    {"m", SwitchMidpoints, "_ma", "Like _m but show aspects from midpoints to planets as well."},
    {"Z", SwitchHorizon, "_Z", "Display planet locations with respect to the local horizon."},
    {"Z", SwitchHorizon, "_Z0", "Like _Z but express coordinates relative to polar center."},
    {"Z", SwitchHorizon, "_Zd", "Search day for object local rising and setting times."},
    {"Z", SwitchHorizon, "_Zdm", "Like _Zd but search for rising times within entire month."},
    {"Z", SwitchHorizon, "_Zdy", "Like _Zd but search for rising times within entire year."},
    {"Z", SwitchHorizon, "_ZdY <years>", "Like _Zd but search within a number of years."},
    {"S", SwitchSpace, "_S", "Display x,y,z coordinate positions of planets in space."},
    {"l", SwitchSectors, "_l", "Display Gauquelin sectors for each planet in chart."},
    {"l", SwitchSectors, "_l0", "Like _l but approximate sectors using Placidus cusps."},
    {"j", SwitchInfluences, "_j", "Display astrological influences of each object in chart."},
    {"j", SwitchInfluences, "_j0", "Like _j but include influences of each zodiac sign as well."},
    {"L", SwitchAstroGraph, "_L [<step>]", "Display astro-graph locations of planetary angles."},
    {"L", SwitchAstroGraph, "_L0 [..]", "Like _L but display list of latitude crossings too."},
    {"K", SwitchCalendar, "_K", "Display a calendar for given month."},
    {"K", SwitchCalendar, "_Ky", "Like _K but display a calendar for the entire year."},
    {"d", SwitchDaySearch, "_d [<step>]", "Print all aspects and changes occurring in a day."},
    {"d", SwitchDaySearch, "_dm", "Like _d but print all aspects for the entire month."},
    {"d", SwitchDaySearch, "_dy", "Like _d but print all aspects for the entire year."},
    {"d", SwitchDaySearch, "_dY <years>", "Like _d but search within a number of years."},
    {"d", SwitchDaySearch, "_dp <month> <year>", "Print aspects within progressed chart."},
    {"d", SwitchDaySearch, "_dpy <year>", "Like _dp but search for aspects within entire year."},
    {"d", SwitchDaySearch, "_dpY <year> <years>", "Like _dp but search within number of years."},
    {"d", SwitchDaySearch, "_dp[y]n", "Search for progressed aspects in current month/year."},
    {"D", SwitchDayInfluences, "_D", "Like _d but display aspects by influence instead of time."},
    {"E", SwitchEphemeris, "_E", "Display planetary ephemeris for given month."},
    {"E", SwitchEphemeris, "_Ey", "Display planetary ephemeris for the entire year."},
    {"E", SwitchEphemeris, "_EY <years>", "Display planetary ephemeris for a number of years."},
    {"e", SwitchEverything, "_e", "Print all charts together (i.e. _v_w_g0_a_m_Z_S_l_K_j0_L0_d_D_E)."},
    {"t", SwitchTransits, "_t <month> <year>", "Compute all transits to natal planets in month."},
    {"t", SwitchTransits, "_tp <month> <year>", "Compute progressions to natal in month."},
    {"t", SwitchTransits, "_tr <month> <year>", "Compute all returns of planets in month."},
    {"t", SwitchTransits, "_t[p]y", "<year>: Compute transits/progressions for entire year."},
    {"t", SwitchTransits, "_t[p]Y", "<year> <years>: Compute transits/progressions for years."},
    {"t", SwitchTransits, "_t[py]n", "Compute transits to natal planets for current time now."},
    {"T", SwitchTransitInfluence, "_T <month> <day> <year>", "Display transits ordered by importance."},
    {"T", SwitchTransitInfluence, "_Tp <month> <day> <year>", "Like _T but with progressions to natal."},
    {"T", SwitchTransitInfluence, "_T[p]n", "Display transits/progressions for current time now."},
    {"P", SwitchParts, "_P [<parts>]", "Display list of Arabic parts and their positions."},
    {"P", SwitchParts, "_P0 [<parts>]", "Like _P but display formulas with terms reversed."},
    {"P", SwitchParts, "_P[z,n,f]", "Order parts by position, name, or formula."},
    {"I", SwitchInterpret, "_I [<columns>]", "Print interpretation of selected charts."},
    {nullptr, nullptr, nullptr, "\nSwitches which affect how the chart parameters are obtained:"},
    {"n", SwitchNow, "_n", "Compute chart for this exact moment using current time."},
    {"n", SwitchNow, "_n[d,m,y]", "Compute chart for start of current day, month, year."},
    {"z", SwitchZone, "_z [<zone>]", "Set default and chart time zone (hours west of GMT);\n     without a value move the chart's zone one hour to the east.\n     A zone name such as Europe/Paris gives the zone and daylight of\n     each chart's date (also for _qa, _qb, files and the prompt); a\n     skipped hour moves on past the jump, a repeated one is standard."},
    {"z", SwitchZone, "_z0 [<offset>]", "Set daylight offset, or alone toggle daylight time."},
    {"z", SwitchZone, "_zl <long> <lat>", "Set default and chart longitude and latitude."},
    {"z", SwitchZone, "_zt <time>", "Set time of chart to the given value."},
    {"z", SwitchZone, "_zd <date>", "Set day of chart to the given value."},
    {"z", SwitchZone, "_zm <month>", "Set month of chart to the given value."},
    {"z", SwitchZone, "_zy <year>", "Set year of chart to the given value."},
    {"z", SwitchZone, "_zi <name> <place>", "Set name and place strings of chart."},
    {"q", SwitchChart, "_q <month> <date> <year> <time>", "Compute chart with defaults."},
    {"q", SwitchChart, "_qd <month> <date> <year>", "Compute chart for noon on given date."},
    {"q", SwitchChart, "_qm <month> <year>", "Compute chart for first of month."},
    {"q", SwitchChart, "_qy <year>", "Compute chart for first day of year."},
    {"q", SwitchChart, "_qa <month> <date> <year> <time> <zone> <long> <lat>", "\n     Compute chart automatically given specified data."},
    {"q", SwitchChart, "_qb <month> <date> <year> <time> <daylight> <zone> <long> <lat>", "\n     Like _qa but with a daylight offset before the zone."},
    {"q", SwitchChart, "_qj <day>", "Compute chart for time of specified Julian day."},
    {"i", SwitchInput, "_i <file>", "Compute chart based on info in file."},
    {"i", SwitchInput, "_i[2,3,4] <file>", "Load chart info into chart slots 2, 3, or 4."},
    {"o", SwitchChartFile, "_o <file> [..]", "Write parameters of current chart to file."},
    {"o", SwitchChartFile, "_o0 <file> [..]", "Like _o but output planet/house positions."},
    {"o", SwitchChartFile, "_os <file>, > <file>", "Redirect output of text charts to file."},
    {nullptr, nullptr, nullptr, "\nSwitches which affect what information is used in a chart:"},
    {"R", SwitchRestrict, "_R [<obj1> [<obj2> ..]]", "Restrict specific bodies from displays."},
    {"R", SwitchRestrict, "_R0 [<obj1> ..]", "Like _R but restrict everything first."},
    {"R", SwitchRestrict, "_R1 [<obj1> ..]", "Like _R but unrestrict everything first."},
    {"R", SwitchRestrict, "_R[C,u,U]", "Toggle restriction of all cusps, uranians, or stars."},
    {"R", SwitchRestrict, "_RT[0,1,C,u,U] [..]", "Restrict transiting planets in _t lists."},
    {"R", SwitchRestrict, "_RA [<asp1> ..]", "Restrict specific aspects from displays."},
    {"C", SwitchCusps, "_C", "Include non-angular house cusps in charts."},
    {"u", SwitchUranians, "_u", "Include transneptunian/uranian bodies in charts."},
    {"U", SwitchStars, "_U", "Include locations of fixed background stars in charts."},
    {"U", SwitchStars, "_U[z,l,n,b]", "Sort stars by longitude, latitude, name, or brightness."},
    {"A", SwitchAspects, "_A <0-18>", "Specify the number of aspects to use in charts."},
    {"A", SwitchAspects, "_Ao <aspect> <orb>", "Specify maximum orb for an aspect."},
    {"A", SwitchAspects, "_Am <planet> <orb>", "Specify maximum orb allowed to a planet."},
    {"A", SwitchAspects, "_Ad <planet> <orb>", "Specify orb addition given to a planet."},
    {"A", SwitchAspects, "_Aa <aspect> <angle>", "Change the actual angle of an aspect."},
    {nullptr, nullptr, nullptr, "\nSwitches which affect how a chart is computed:"},
    {"b", SwitchEphemerisFiles, "_b", "Toggle the Swiss Ephemeris files (on by default) for positions."},
    {"b", SwitchEphemerisFiles, "_b0", "Like _b but display locations to the nearest second too."},
    {"c", SwitchHouseSystem, "_c <value>", "Select a different default system of houses.\n     (0 = Placidus, 1 = Koch, 2 = Equal, 3 = Campanus,\n     4 = Meridian, 5 = Regiomontanus, 6 = Porphyry, 7 = Morinus,\n     8 = Topocentric, 9 = Alcabitius, 10 = Equal (MC),\n     11 = Neo-Porphyry, 12 = Whole, 13 = Vedic, 14 = None.)"},
    {"s", SwitchSidereal, "_s [..]", "Compute a sidereal instead of the normal tropical chart."},
    {"s", SwitchSidereal, "_sr", "Compute right ascension locations relative to equator."},
    {"s", SwitchSidereal, "_s[z,h,d]", "Show positions as zodiac, hours/minutes, or degrees."},
    LongRow("--sidereal", ApplySiderealOption, true, "--sidereal <name>", "Use a named sidereal zodiac (e.g. lahiri)."),
    {nullptr, nullptr, "--sidereal list", "List the named zodiacs with today's offsets."},
    {"h", SwitchCenter, "_h [<objnum>]", "Compute positions centered on specified object."},
    {"p", SwitchProgressed, "_p <month> <day> <year>", "Cast 2ndary progressed chart for date."},
    {"p", SwitchProgressed, "_p0 <month> <day> <year>", "Cast solar arc chart for date."},
    {"p", SwitchProgressed, "_p[0]n", "Cast progressed chart based on current date now."},
    {"p", SwitchProgressed, "_pd <days>", "Set no. of days to progress / day (default 365.25)."},
    {"x", SwitchHarmonic, "_x <value>", "Cast harmonic chart based on specified factor."},
    {"1", SwitchAscendantObject, "_1 [<objnum>]", "Cast chart with specified object on Ascendant."},
    {"2", SwitchMidheavenObject, "_2 [<objnum>]", "Cast chart with specified object on Midheaven."},
    {"3", SwitchDecans, "_3", "Display objects in their zodiac decan positions."},
    {"f", SwitchFlip, "_f", "Display houses as sign positions (flip them)."},
    {"G", SwitchGeographic, "_G", "Compute houses based on geographic location only."},
    {"J", SwitchVedic, "_J", "Display wheel charts in Vedic format."},
    {"9", SwitchNavamsas, "_9", "Display objects in their zodiac navamsa positions."},
    {"F", SwitchForce, "_F <objnum> <sign> <deg>", "Force object's position to be value."},
    {"+", SwitchFuture, "_+ [<days>]", "Cast chart for specified no. of days in the future."},
    {"-", SwitchPast, "_- [<days>]", "Cast chart for specified no. of days in the past."},
    {"+", SwitchFuture, "_+[m,y] [<value>]", "Like _+ in months of 30 or years of 365 days."},
    {nullptr, nullptr, nullptr, "\nSwitches for relationship and comparison charts:"},
    {"r", SwitchRelation, "_r <file1> <file2>", "Compute a relationship synastry chart."},
    {"r", SwitchRelation, "_rc <file1> <file2>", "Compute a composite chart."},
    {"r", SwitchRelation, "_rm <file1> <file2>", "Compute a time space midpoint chart."},
    {"r", SwitchRelation, "_r[c,m]0 <file1> <file2> <ratio1> <ratio2>", "Weighted chart."},
    {"r", SwitchRelation, "_rd <file1> <file2>", "Print time span between file1 and file2."},
    {"r", SwitchRelation, "_rb <file1> <file2>", "Display biorhythm for file1 at time file2."},
    {"r", SwitchRelation, "_r0 <file1> <file2>", "Keep the charts separate in comparison."},
    {"r", SwitchRelation, "_rp[0] <file1> <file2>", "Like _r0 but file1 progressed to file2."},
    {"r", SwitchRelation, "_rt <file1> <file2>", "Like _r0 but treat file2 as transiting chart."},
    {"r", SwitchRelation, "_r[3,4]", "Show the loaded charts as a graphic tri-wheel or quad-wheel."},
    {"y", SwitchRelationNow, "_y <file>", "Like _r0 but compare the file with the time now."},
    {"y", SwitchRelationNow, "_y[b,d,p,t] <file>", "Like _rb, _rd, _rp or _rt with the time now\n     as the second chart."},
    {nullptr, nullptr, nullptr, "\nSwitches to access graphics options:"},
    {"k", SwitchAnsi, "_k", "Display text charts using Ansi characters and color."},
    {"k", SwitchAnsi, "_k0", "Like _k but only use special characters, not Ansi color."},
    {"V", SwitchTextRows, "_V", "<25,43,50>: Start up with text mode set to number of rows."},
    // Switches without a help row of their own.
    {">", SwitchOutputFile, nullptr, nullptr},   // > <file>, shown with _os
    {".", SwitchExit, nullptr, nullptr},         // ends the program
    {"B", SwitchBell, nullptr, nullptr},         // rings the bell
    {"@", SwitchFileHeader, nullptr, nullptr},   // the header word of command and chart files
};

// Being a table of its own lets the graphics part be listed apart from the rest, but both lookups
// walk it as well, so "X" and the long options here work like those of the main table. The three
// options that share ApplyThemedSwitch can share it because the handler is given the word as
// typed. The closing "H" row adds a help line only, as the main table has already supplied the
// handler for that letter.
const SwitchRow kGraphicsSwitchRows[] = {
    {"X", SwitchGraphics, "_X", "Create a graphics chart instead of displaying it as text."},
    {"X", SwitchGraphics, "_Xb", "Create bitmap file instead of showing graphics in a window."},
    {"X", SwitchGraphics, "_Xb[n,c,v,a,b]", "Set bitmap file output mode to X11 normal,\n     compacted, very compact, Ascii (bmtoa), or Windows bmp."},
    {"X", SwitchGraphics, "_Xbp", "Like _Xb but write a PNG file (as does a name ending in .png)."},
    {"X", SwitchGraphics, "_Xbs", "Like _Xb but write an SVG file (as does a name ending in .svg)."},
    {"X", SwitchGraphics, "_Xp", "Create PostScript file instead of showing graphics."},
    {"X", SwitchGraphics, "_Xp0", "Like _Xp but create complete page instead of encapsulated."},
    {"X", SwitchGraphics, "_XM[0]", "Create Windows metafile picture instead of graphics."},
    {"X", SwitchGraphics, "_Xo <file>", "Write output bitmap or graphic to specified file."},
    LongRow("--theme", ApplyThemedSwitch, true, "--theme <light,dark,contrast>", "With _X _Xo draw the wheel, grid or\n   astro-graph anti-aliased with font glyphs, into .png, .svg or .pdf."),
    LongRow("--report", ApplyThemedSwitch, true, "--report <file.pdf>",
            "Write a PDF report of the chart and its meaning."),
    LongRow("--paper", ApplyThemedSwitch, true, "--paper <a4,letter>",
            "Set the paper size of the report (A4 by default)."),
    {"X", SwitchGraphics, "_Xm", "Toggle color and monochrome graphics (color by default)."},
    {"X", SwitchGraphics, "_Xr", "Create chart graphic in reversed colors (white background)."},
    {"X", SwitchGraphics, "_Xw <hor> [<ver>]", "Change the size of chart graphic."},
    {"X", SwitchGraphics, "_Xs <100,200,300,400>", "Change the size of map or characters by %."},
    {"X", SwitchGraphics, "_Xi", "Create chart graphic in slightly modified form."},
    {"X", SwitchGraphics, "_Xt", "Inhibit display of chart info at bottom of graphic."},
    {"X", SwitchGraphics, "_Xu", "Inhibit display of a border around graphic."},
    {"X", SwitchGraphics, "_Xl", "Inhibit labeling of object points in chart graphic."},
    {"X", SwitchGraphics, "_Xj", "Don't clear the window between chart updates."},
    {"X", SwitchGraphics, "_X1 <object>", "Rotate wheel charts so object is at left edge."},
    {"X", SwitchGraphics, "_X2 <object>", "Rotate wheel charts so object is at top edge."},
    {"X", SwitchGraphics, "_XW", "Simply create an image of the world map."},
    {"X", SwitchGraphics, "_XW0", "Like _XW but do a non-rectangular Mollweide projection."},
    {"X", SwitchGraphics, "_XG [<degrees>]", "Display the image of the world as a globe."},
    {"X", SwitchGraphics, "_XP", "Like _XG but create the globe from a polar projection."},
    {"X", SwitchGraphics, "_XF", "Display maps as constellations on the celestial sphere."},
    {"X", SwitchGraphics, "_Xn [<mode>]", "Start up chart or globe display in animation mode."},
    {"H", SwitchHelp, "_HX", "Display list of key press options for screen graphics."},
};

// Besides the help of the "Y" family this table holds the only rows for "0" and ";", so it takes
// part in the dispatch too: without those rows both letters would be reported as unknown switches.
// The "Y" rows all lead to SwitchExtended, which hands the word on to ApplyYSwitch, so a row added
// here lists a form but does not make it work. The "_YE" row carries its description inside the
// form and has a null text, so its help is printed without a colon after the arguments.
const SwitchRow kExtendedSwitchRows[] = {
    {"Y", SwitchExtended, "_Y", "Display this help list."},
    {"Y", SwitchExtended, "_Yn", "Compute location of true instead of mean node."},
    {"Y", SwitchExtended, "_Yd", "Display dates in D/M/Y instead of M/D/Y format."},
    {"Y", SwitchExtended, "_Yt", "Display times in 24 hour instead of am/pm format."},
    {"Y", SwitchExtended, "_YC", "Automatically ignore insignificant house cusp aspects."},
    {"Y", SwitchExtended, "_Y8", "Clip text charts at the rightmost (e.g. 80th) column."},
    {"Y", SwitchExtended, "_YQ <rows>", "Pause text scrolling after a page full has printed."},
    {"Y", SwitchExtended, "_Yo", "Output chart info and position files in old style format."},
    {"Y", SwitchExtended, "_Yc", "Angular cusp objects are house positions instead of angles."},
    {"Y", SwitchExtended, "_Yz <min>", "Add minute offset to current time for 'now' charts."},
    {"Y", SwitchExtended, "_Yl <1-36>", "Toggle plus zone status of sector for sector chart."},
    {"Y", SwitchExtended, "_YP <-1,0,1>", "Arabic parts at night: -1 always reversed, 0 only\n     for charts with the Sun below the horizon, 1 never reversed."},
    {"Y", SwitchExtended, "_Yb <days>", "Set number of days to span for biorhythm chart."},
    {"Y", SwitchExtended, "_YE <obj> <semi-major axis> <eccentricity (3)> <inclination (3)>\n     <perihelion (3)> <ascending node (3)> <time offset (3)>\n     Change orbit of object to be the given elements.", nullptr},
    {"Y", SwitchExtended, "_YR <obj1> <obj2> <flag1>..<flag2>", "Set restrictions for range."},
    {"Y", SwitchExtended, "_YRT <obj1> <obj2> <flag1>..<flag2>", "Transit restrictions for range."},
    {"Y", SwitchExtended, "_YR0 <flag1> <flag2>", "Restrict sign, direction changes in _d."},
    {"Y", SwitchExtended, "_YRZ <rise> <zenith> <set> <nadir>", "Restrict events in _Zd chart."},
    {"Y", SwitchExtended, "_YAo <asp1> <asp2> <orb1>..<orb2>", "Set aspect orbs for range."},
    {"Y", SwitchExtended, "_YAm <obj1> <obj2> <orb1>..<orb2>", "Set max planet orbs for range."},
    {"Y", SwitchExtended, "_YAd <obj1> <obj2> <orb1>..<orb2>", "Set planet orb additions."},
    {"Y", SwitchExtended, "_YAa <asp1> <asp2> <ang1>..<ang2>", "Set aspect angles for range."},
    {"Y", SwitchExtended, "_Yj <obj1> <obj2> <inf1>..<inf2>", "Set influences for object range."},
    {"Y", SwitchExtended, "_YjC <cusp1> <cusp2> <inf1>..<inf2>", "Set influences for cusps."},
    {"Y", SwitchExtended, "_YjA <asp1> <asp2> <inf1>..<inf2>", "Set influences for aspects."},
    {"Y", SwitchExtended, "_YjT <obj1> <obj2> <inf1>..<inf2>", "Set transit influences."},
    {"Y", SwitchExtended, "_Yj0 <inf1> <inf2> <inf3> <inf4>", "Set influences given to planets\n     in ruling sign, exalted sign, ruling house, exalted house."},
    {"Y", SwitchExtended, "_YJ <obj> <sign> <cosign>", "Set sign that planet rules and co-rules."},
    {"Y", SwitchExtended, "_YJ0 <obj> <sign>", "Set zodiac sign given planet exalts in."},
    {"Y", SwitchExtended, "_YI <obj> <string>", "Customize interpretation for object."},
    {"Y", SwitchExtended, "_YIa <sign> <string>", "Customize interpretation adjective for sign."},
    {"Y", SwitchExtended, "_YIv <sign> <string>", "Customize interpretation verb for sign."},
    {"Y", SwitchExtended, "_YIC <house> <string>", "Customize interpretation for house."},
    {"Y", SwitchExtended, "_YIA <asp> <string>", "Customize interpretation for aspect."},
    {"Y", SwitchExtended, "_YIA0 <asp> <string>", "Customize aspect interpretation statement."},
    {"Y", SwitchExtended, "_YkC <fir> <ear> <air> <wat>", "Customize element colors."},
    {"Y", SwitchExtended, "_YkA <asp1> <asp2> <col1>..<col2>", "Customize aspect colors."},
    {"Y", SwitchExtended, "_Yk0 <1..7> <1..7> <col1>..<col2>", "Customize 'rainbow' colors."},
    {"Y", SwitchExtended, "_Yk <0..8> <0..8> <col1>..<col2>", "Customize general colors."},
    {"Y", SwitchExtended, "_YXG <0-2><0-2><0-2><0-3>", "Select among different graphic glyphs\n     for Capricorn, Uranus, Pluto, and Lilith."},
    {"Y", SwitchExtended, "_YXg <cells>", "Set number of cells for graphic aspect grid."},
    {"Y", SwitchExtended, "_YXf <val>", "Set usage of actual system fonts in graphic file."},
    {"Y", SwitchExtended, "_YXp <-1,0,1>", "Set paper orientation for PostScript files."},
    {"Y", SwitchExtended, "_YXp0 <hor> <ver>", "Set paper size for PostScript files."},
    {"Y", SwitchExtended, "_YX <hi-res> <lo-res>", "Set high and low resolution window modes.\n     (-3, -2 = window of the chart's size, -1, 18 = 640x480,\n     16 = 640x350, 14 = 640x200 (both shown as 640x480),\n     258 = 800x600, 260 = 1024x768, 262 = 1280x1024.)"},
    {"0", SwitchDisallow, "_0[o,i,q,X]", "Disallow file output, input, exiting, and graphics."},
    {";", SwitchComment, "_;", "Ignore rest of command line and treat it as a comment."},
};

// The compiler deduces N from the array itself, so the count follows when rows are added or
// removed and no terminating row is needed. A pointer would not match this parameter, which rules
// out passing something whose length is unknown.
template <int N>
constexpr SwitchTable Table(const SwitchRow (&rows)[N]) {
  // The rows are pointed to, not copied. This holds because the arrays have static storage and
  // live as long as the program runs.
  return SwitchTable{rows, N};
}

// The handler of every family letter, from the first row that names it.
struct Dispatch {
  // One slot for each 7-bit character code, all null at the start. A slot still null after the
  // constructor means that no switch has that letter. Upper and lower case have slots of their
  // own, so "a" (97) and "A" (65) lead to different handlers.
  SwitchHandler byLetter[128] = {};
  Dispatch() {
    // The main table is walked first, so where a letter stands in several tables, as "H" and "Y"
    // do, its row in the main table is the one that counts. A table missing from this list would
    // still show its help, but letters found only there would have no handler.
    for (const SwitchTable *t : {&switchTable, &graphicsSwitchTable, &extendedSwitchTable})
      for (int i = 0; i < t->count; i++) {
        const SwitchRow &row = t->rows[i];
        // Passes over headings and help-only rows, which have neither handler nor key, and long
        // options, which have no handler. The null test on the key must come before key[1] is
        // read. The last test admits keys of exactly one character, so a key longer than that is
        // never entered under its first letter.
        if (!row.handler || !row.key || row.key[1]) continue;
        // Plain char may be signed, and a code above 127 would then become a negative index. The
        // cast brings it into 0..255, where the test against 128 is enough.
        unsigned char c = static_cast<unsigned char>(row.key[0]);
        // The slot is filled only while it is empty, so the first row wins. "Z" has six rows: the
        // first stores SwitchHorizon and the other five change nothing. A later row with a
        // different handler for the same letter would be ignored without any message.
        if (c < 128 && !byLetter[c]) byLetter[c] = row.handler;
      }
  }
};

}  // namespace

// These three objects are const, which at namespace scope would make them private to this source
// file. The extern declarations in the header give them external linkage, so they must stay
// outside the unnamed namespace and the header must stay included. Dispatch and LongOptionRow name
// them through the same declarations, which is why Dispatch can use them above this point.
const SwitchTable switchTable = Table(kSwitchRows);
const SwitchTable graphicsSwitchTable = Table(kGraphicsSwitchRows);
const SwitchTable extendedSwitchTable = Table(kExtendedSwitchRows);

// Looks up one letter in an array built from the tables, so the cost does not grow with the number
// of rows. ApplyOne passes the first character after the prefix, or the first of the word when
// there is no prefix, and reports an unknown switch when the result is null.
SwitchHandler SwitchHandlerOf(unsigned char c) {
  // Built at the first call and kept for the rest of the run. By then the tables are in place, and
  // since they are const the array cannot fall out of step with them.
  static const Dispatch dispatch;
  // The range test has to come before the index: a word that starts with a byte of 128 or more,
  // such as the first byte of an accented letter in UTF-8, gives null here instead of a read past
  // the array.
  return c < 128 ? dispatch.byLetter[c] : nullptr;
}

// Finds the row by a linear search through all three tables. ApplySwitches asks here before it
// tries the letter switches, since "-" is a switch letter too and "--json" would otherwise go to
// SwitchPast. The pointer returned leads into the static tables, so the caller may keep it and
// must not free it. The word must not be null; ApplySwitches passes on no null and no empty word.
const SwitchRow *LongOptionRow(const char *word) {
  // Both dashes are needed, so "-v", "_v" and "=v" leave at once for the letter switches. For a
  // word of one character word[1] is the terminating zero, and for an empty word the first test
  // already decides, so nothing beyond the end is read.
  if (word[0] != '-' || word[1] != '-') return nullptr;
  // All three tables are searched because a long option may stand beside the switches its help
  // belongs with: "--jobs" is in the main table and "--theme" in the graphics one. The extended
  // table has none at present, but one added there would be found.
  for (const SwitchTable *t : {&switchTable, &graphicsSwitchTable, &extendedSwitchTable})
    for (int i = 0; i < t->count; i++) {
      const SwitchRow &row = t->rows[i];
      // This must come before the strlen below: headings and help-only rows have a null key, and
      // taking its length would be undefined. It also passes over the letter switches.
      if (!row.option) continue;
      // The length of the key is also the index in the word where the name has to end, which the
      // test below looks at.
      const size_t n = std::strlen(row.key);
      // Equal beginnings are not enough; the name must also end there. For "--places" the row
      // "--place" comes first and its 7 characters agree, but word[7] is "s", neither the end nor
      // "=", so the search goes on to the row "--places". "--jobs=4" matches with "=" at index 6.
      // An empty value as in "--jobs=" matches too and is left to the handler, which here answers
      // with an error. "--json=x" does not match, as that row takes no value.
      if (std::strncmp(word, row.key, n) == 0 &&
          (word[n] == 0 || (row.takesValue && word[n] == '=')))
        return &row;
    }
  // Null is not yet an error, for the word may still be a letter switch: "--m" goes on to
  // SwitchPast and moves the chart 30 days back, while "--jsno" gets there as well and is reported
  // as unknown.
  return nullptr;
}

// Joins form and text into one string and then cuts it at each newline, so breaks in the form and
// in the text are treated alike. The "_" in the forms is returned as it stands; putting the real
// switch character in its place is left to the caller.
std::vector<std::string> HelpLinesOf(const SwitchRow &row) {
  // A row without a form is either a heading or a switch that is not listed. A heading is returned
  // as one string and is not split, so the newline it begins with stays in it and gives the blank
  // line above the heading. A switch such as ">" has neither form nor text and gives an empty
  // list, so a caller must not count on a first line.
  if (!row.form) return row.text ? std::vector<std::string>{row.text} : std::vector<std::string>{};
  std::string whole = std::string(" ") + row.form;
  // The space after the colon is dropped when the text starts on a line of its own, as it would be
  // left hanging at the end of the line. "_qa" gives a first line ending in "<lat>:" and a second
  // with the indented description. The indent of such lines is part of the text in the table; none
  // is added here.
  if (row.text) whole += (row.text[0] == '\n' ? ":" : ": ") + std::string(row.text);
  std::vector<std::string> lines;
  // The loop has no condition of its own and ends by the return inside it, after the last piece is
  // stored. There is therefore at least one line for each row with a form.
  for (size_t start = 0;;) {
    size_t end = whole.find('\n', start);
    // On the last piece end is npos, and npos - start is larger than what is left of the string;
    // substr cuts the count down to the remainder, so the last line needs no case of its own. Two
    // newlines in a row would give an empty line between them.
    lines.push_back(whole.substr(start, end - start));
    // Tested after the push, so that the piece behind the last newline is not lost. The "--at" row
    // has one newline in its text: the first round stores the line up to "place)," and the second
    // stores the rest and returns two lines.
    if (end == std::string::npos) return lines;
    // Steps over the newline, which belongs to neither line. Were it the last character, start
    // would equal the length; substr accepts that and gives one empty last line.
    start = end + 1;
  }
}
