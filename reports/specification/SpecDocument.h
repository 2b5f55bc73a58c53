#pragma once
// The equipment specification document: its sections in order, each with its heading and spacing, the lines
// of every kind of row, the position numbers, units and quantities.

#include "platform/mfc/String.h"

struct SpecCollection;
class SpecOutput;

struct SpecDocumentSettings {
  int nComposeMode = 1;  // 0: the devices' section alone
  CString strSeparator;
  bool bShowPosition = false;
};

// Writes every section that has rows; a section without rows writes nothing, not even its spacing.
void WriteSpecDocument(SpecOutput& out, const SpecCollection& c, const SpecDocumentSettings& settings);
