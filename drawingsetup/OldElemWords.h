#pragma once
// The first pass's work on the elements of drawings below data version 54: record completion, the label
// flag, the label records of early versions renamed, the identity words renamed, and labels given their
// element's new words.

class NcDbDatabase;

// Every element of the drawing's model space, each with its embedded elements before it.
void UpgradeOldElemWords(NcDbDatabase* db);
