#pragma once
// What the device check and selection do with one device once its passing combinations are known: the
// status texts of its row, the texts told to the user, the layer moves and the record writes, in order. The
// decision is arithmetic on what was found; SelectCommutForElem carries it out.

#include <vector>

// What is known of the device when the decision is made.
struct CommutSelectFacts {
  bool anyPassing = false;      // some combination passes the checks
  bool chosenByCalc = false;    // the device is chosen by calculation (KVE_CONDITION 62)
  bool noDevice = false;        // no mark or no rated current yet
  bool presentPasses = false;   // the present device is among the passing combinations
  bool selectFromList = false;  // the passing ones are offered for a choice by hand
  bool reselect = false;        // devices chosen before are chosen again
  bool checkOnly = false;       // "Проверить": nothing written
};

enum class CommutStep {
  Status,          // the row's "Выбор" text
  Box,             // an OK message box
  Report,          // printed on the command line in a run over all rows, else an alert
  AlertAndReport,  // an alert, and printed too in a run over all rows
  AskContinue,     // the no-pass message with "Продолжить?" in a run over all rows
  ClearValues,     // the device values a failed selection leaves unset
  MoveToBase,
  MoveToInactive,
  WritePresent,    // the present device's settings stored again
  WriteFirst,      // the first passing combination stored as a new device
  OfferList,       // the passing combinations listed for a choice by hand
};

// A step and its text; a Report or AlertAndReport text takes the class name and the designation.
struct CommutAction {
  CommutStep step;
  const wchar_t* text = nullptr;
  bool operator==(const CommutAction&) const = default;
};

std::vector<CommutAction> DecideCommutSelection(const CommutSelectFacts& facts);

// Whether the decision asks if the present device passes (FindPresentCommut): it reads the element again.
bool CommutSelectNeedsPresent(const CommutSelectFacts& facts);
