#pragma once
// The label commands: AddLabel pairs elements with label entities cycle after cycle and links each pair;
// InsertElemLabelLine draws a temporary line between each chosen element and its labels (and each chosen
// label and its element); GoFromLabelToElem zooms to the element of a picked label. DeleteElemLabelLine is
// the pole links' DeleteConnectLine, which erases the lines of both commands.

#include "platform/nrx/Resbuf.h"

struct LabelCommandServices {
  // The element list's choosing use: the chosen elements (entity names) in count; null when the user left
  // it, which ends AddLabel.
  resbuf* (*chooseElems)(int& count) = nullptr;
};
extern LabelCommandServices g_LabelCommandServices;

// Without the element list the elements are picked on the drawing, embedded elements and the auxiliary
// kind included; null (after the message) when nothing fits.
resbuf* ChooseLabelElems(int& count);

void AddLabel();
void InsertElemLabelLine();
void GoFromLabelToElem();
