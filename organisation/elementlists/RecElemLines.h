#pragma once
// InsertRecElemLine: a line of colour 2 on "KVВыделенные", tagged as a temporary construction, from each
// picked element to each of its labels and from each picked property-display element to its element.

void InsertRecElemLine();
