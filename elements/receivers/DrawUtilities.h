#pragma once
// Two drawing utilities of the plan: SetDrawScale scales a group of entities so that a segment the user
// shows gets the length the user gives; rd measures the plan length of a path of points.

// Command SetDrawScale.
void SetDrawScale();
// Command rd: the plan (x, y) lengths between the points given, summed until Esc; an empty answer asks again.
void rd();
