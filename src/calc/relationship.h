// Relationship and comparison charts.
#pragma once

// Builds the relationship or comparison chart selected by relationMode.
void castRelationshipChart();
