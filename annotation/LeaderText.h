#pragma once
// What a leader says: the chosen marking text blocks of the elements it captured, one line per element or
// all in one, equal lines counted ("%s %sшт") and the lines in descending order.

#include <string>
#include <vector>

class ZT_Leader;

// The leader object's text lines from its captured elements (an entry on a layer turned off says nothing);
// the array is emptied first. Answers 0.
int MakeLeaderObjectText(const ZT_Leader* leader, std::vector<std::wstring>& lines);
// Equal lines merged with their count, then sorted in descending code-unit order.
std::vector<std::wstring> ComposeLeaderLines(std::vector<std::wstring> lines);
