// The handlers of the switch families, which the table of switches names
// (app/switch_table.h); switches.cpp holds them.
#pragma once

// Gives the switch handlers one shape and the long options another, so that the members of each
// group can be called through a single function pointer type. A switch handler gets the scan by
// reference and can therefore change it for its caller. The forward declaration is enough for
// that, and users of this header need the full type only where they look inside a Scan. A handler
// whose parameters or result change no longer fits its group's type.
struct Scan;

int SwitchAnsi(Scan &s);
int SwitchAscendantObject(Scan &s);
int SwitchAspectList(Scan &s);
int SwitchAspects(Scan &s);
int SwitchAstroGraph(Scan &s);
int SwitchBell(Scan &s);
int SwitchCalendar(Scan &s);
int SwitchCenter(Scan &s);
int SwitchChart(Scan &s);
int SwitchChartFile(Scan &s);
int SwitchComment(Scan &s);
int SwitchCusps(Scan &s);
int SwitchDayInfluences(Scan &s);
int SwitchDaySearch(Scan &s);
int SwitchDecans(Scan &s);
int SwitchDisallow(Scan &s);
int SwitchEphemeris(Scan &s);
int SwitchEphemerisFiles(Scan &s);
int SwitchEverything(Scan &s);
int SwitchExit(Scan &s);
int SwitchExtended(Scan &s);
int SwitchFileHeader(Scan &s);
int SwitchFlip(Scan &s);
int SwitchForce(Scan &s);
int SwitchFuture(Scan &s);
int SwitchGeographic(Scan &s);
int SwitchGraphics(Scan &s);
int SwitchGrid(Scan &s);
int SwitchHarmonic(Scan &s);
int SwitchHelp(Scan &s);
int SwitchHorizon(Scan &s);
int SwitchHouseSystem(Scan &s);
int SwitchInfluences(Scan &s);
int SwitchInput(Scan &s);
int SwitchInterpret(Scan &s);
int SwitchMacro(Scan &s);
int SwitchMidheavenObject(Scan &s);
int SwitchMidpoints(Scan &s);
int SwitchNavamsas(Scan &s);
int SwitchNow(Scan &s);
int SwitchOutputFile(Scan &s);
int SwitchParts(Scan &s);
int SwitchPast(Scan &s);
int SwitchPositions(Scan &s);
int SwitchProgressed(Scan &s);
int SwitchPrompt(Scan &s);
int SwitchRelation(Scan &s);
int SwitchRelationNow(Scan &s);
int SwitchRestrict(Scan &s);
int SwitchSectors(Scan &s);
int SwitchSidereal(Scan &s);
int SwitchSpace(Scan &s);
int SwitchStars(Scan &s);
int SwitchTextRows(Scan &s);
int SwitchTransitInfluence(Scan &s);
int SwitchTransits(Scan &s);
int SwitchUranians(Scan &s);
int SwitchVedic(Scan &s);
int SwitchWheel(Scan &s);
int SwitchZone(Scan &s);

// The long options.
int JsonOption(const char *word, const char *next);
// Same parameters as ApplyPlaceOption and ApplySiderealOption: the word as typed and the one after
// it.
int HelpOption(const char *word, const char *next);
int VersionOption(const char *word, const char *next);
int JobsOption(const char *word, const char *next);
int ExactOption(const char *word, const char *next);
