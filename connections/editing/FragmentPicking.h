#pragma once
// The inputs by which the editing commands point at fragments of connections.

class NcDbLine;

// The crossing line from two picked points (a rubber band from the first): a new line in no drawing, owned
// by the caller; null when either point is cancelled or left empty.
NcDbLine* GetLepSecantLine();
