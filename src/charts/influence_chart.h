// The influence chart (_j, _j0): the object powers, with _j0 the sign and
// house tables and the aspect balance.
#pragma once

// Prints the chart header and the influence chart of the current chart.
void PrintInfluenceChart();
// The chart of PrintInfluenceChart; with silent set only the header and the
// blank line after it are printed and the power tables are filled
// (totalPower), as the searches by influence need them.
void influenceChart(bool silent);
