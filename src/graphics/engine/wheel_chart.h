// The graphic wheel (chart modes 1 and 2).
#pragma once

// Draws the wheel of the current chart; houseForm gives every house 30
// degrees (mode 2).
void DrawWheelChart(bool houseForm);
