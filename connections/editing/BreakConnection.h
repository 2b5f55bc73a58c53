#pragma once
// Cutting connections in two where a line drawn by the user crosses them: connection objects and
// lightweight polylines that carry a connection's records. The two parts take the old connection's vertex
// data, dressing, records, labels and links; the old connection goes.

// The command: the selected elements one after the other with one cutting line; the first element the line
// does not cross exactly once ends it (those before stay broken).
void BreakConnection();
