// The help lists (switch help, less common switches, graphics keys) and the
// credits box: computed into plain listings, then printed through the text
// printer, so paging, clipping, the _os file and ANSI colour apply.
#pragma once

#include "app/listing_results.h"

// What each listing holds.
HelpListing ComputeSwitchHelp();          // _H, ending with the graphics rows
HelpListing ComputeGraphicsSwitchHelp();  // the graphics rows alone
HelpListing ComputeExtendedSwitchHelp();  // _Y
HelpListing ComputeKeyHelp();             // _HX
CreditsBox ComputeCredits();              // _Hc

// Prints one help line: heading red, rows of one-letter switches and key
// rows green, longer switch rows dark green, the description and
// continuations plain; "_" is printed as the switch character.
void PrintHelpLine(const char *line);
// Prints a help listing line by line; an empty line is a bare newline.
void PrintHelpListing(const HelpListing &listing);
// Prints one credits box row: 76 columns, borders red.
void PrintBoxLine(const CreditsRow &row);
void PrintCreditsBox(const CreditsBox &box);

// The listings as the information dispatcher and the graphics keys call them.
void ShowSwitchHelp();
void ShowGraphicsSwitchHelp();
void ShowExtendedSwitchHelp();
void ShowKeyHelp();
void ShowCredits();
