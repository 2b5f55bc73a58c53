#pragma once
// Ordering of a set of elements by their place on the drawing, for numbering, and the conversion of a
// length in metres into drawing units.

struct resbuf;

// Reorders a chain of entity names in place. horizontal: 1 from the left, 2 from the right, 0 not used;
// vertical: 1 from the top, 2 from the bottom, 0 not used. Both given: by distance from that corner.
// Equal keys keep the input order; the old chain is released and replaced.
void SortEntsByPosition(resbuf*& list, int horizontal, int vertical);

// Multiplies value by 1000 when the working drawing is in millimetres; any other unit leaves it alone.
void MetersToDrawUnits(double& value);
