#pragma once
// The property set of a leader, as the leader dialog holds it: each value with its change-for-group flag.
// Where each is kept: KVE_CONDITION of every leader, the leader object's fields, a multileader's text.

#include <vector>

#include "annotation/LeaderCreation.h"
#include "platform/mfc/String.h"

struct LeaderProperties {
  double textHeight = 2.5;
  double compression = 0.8;
  double lineSpacing = 1.3;  // in text heights
  double captureSize = 2.5;
  double rowAngle = 0;       // degrees for a leader object, radians as a multileader's text gives it
  CString textBlockNumbers = L"1";
  int showEmbedded = 0;
  int shelfCharLimit = 100;  // signed on a leader object
  int columnCount = 1;
  int tableFrame = 0;
  int linesInvisible = 0;
  int captureMode = 0;
  int followViewportTwist = 0;
  int eachElementOnOwnLine = 1;
  int vertexCount = 2;
  int annotative = 0;
  std::vector<AnnoScaleStruct> scales;

  struct Flags {
    int textHeight = 0, compression = 0, lineSpacing = 0, captureSize = 0, rowAngle = 0, textBlockNumbers = 0,
        showEmbedded = 0, shelfCharLimit = 0, columnCount = 0, tableFrame = 0, linesInvisible = 0,
        captureMode = 0, followViewportTwist = 0, eachElementOnOwnLine = 0, vertexCount = 0, annotative = 0,
        scales = 0, type = 0;  // type: the kind may be converted (the placement mode is the kind)
  } change;
};
