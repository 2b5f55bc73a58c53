#pragma once
// Two developer commands of the point method: ic places a test solid, vp tells whether the line from a
// luminaire to control points crosses, and is shaded by, the bounding box of an object.

void ic();
void vp();
