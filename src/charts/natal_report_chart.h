// Prints the natal interpretation report (_I with a kind letter).
#pragma once

void PrintNatalReport();
