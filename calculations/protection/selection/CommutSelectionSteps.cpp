#include "calculations/protection/selection/CommutSelectionSteps.h"

namespace {

using S = CommutStep;

const wchar_t* const kMeets = L"Коммутатор %s %s УДОВЛЕТВОРЯЕТ параметрам схемы";
const wchar_t* const kFails = L"Коммутатор %s %s НЕ удовлетворяет параметрам схемы";

}  // namespace

bool CommutSelectNeedsPresent(const CommutSelectFacts& f) {
  if (!f.anyPassing || f.noDevice || (f.selectFromList && !f.checkOnly)) return false;
  return !f.chosenByCalc || !f.reselect;
}

std::vector<CommutAction> DecideCommutSelection(const CommutSelectFacts& f) {
  std::vector<CommutAction> out;
  const auto add = [&](S step, const wchar_t* text = nullptr) { out.push_back({step, text}); };
  if (!f.anyPassing) {
    add(S::Status, L"не проходит по совок.парам.");
    add(S::MoveToInactive);
    add(S::AskContinue);
    // Only a selection may take a device chosen by calculation away; a check and a device the engineer
    // fixed keep their catalogue data.
    if (!f.checkOnly && f.chosenByCalc) add(S::ClearValues);
    return out;
  }

  if (!f.chosenByCalc) {
    add(S::Status, L"не выбирается расчётом и проходит");
    add(S::Box, L"Невыбираемый расчётом коммутатор удовлетворяет условиям схемы");
  }
  if (f.selectFromList && !f.checkOnly) {
    if (f.chosenByCalc) {
      add(S::Status, L"проходит по списку");
      add(S::OfferList);
    }
    return out;
  }
  if (!f.chosenByCalc) {
    if (f.noDevice) {
      add(S::Report, L"Не заданы параметры невыбираемого расчётом коммутатора %s %s");
    } else if (f.presentPasses) {
      add(S::Status, L"не выбирается расчётом и удовл.");
      add(S::MoveToBase);
      if (!f.checkOnly) add(S::WritePresent);
      add(S::Report, kMeets);
    } else {
      add(S::Status, L"не выбирается расчётом и не удовл.");
      add(S::AlertAndReport, kFails);
      add(S::MoveToInactive);
    }
    return out;
  }

  bool failed = false;
  if (!f.noDevice && !f.reselect) {
    if (f.presentPasses) {
      add(S::Status, L"выбирался и удовл.");
      add(S::MoveToBase);
      if (!f.checkOnly) add(S::WritePresent);
      add(S::Report, kMeets);
      return out;
    }
    failed = true;
    add(S::Status, f.checkOnly ? L"не удовл." : L"не удовл. и будет перевыбран");
    add(S::Report, f.checkOnly ? kFails : L"Коммутатор %s %s НЕ удовлетворяет параметрам схемы и будет перевыбран");
  }
  if (f.noDevice) {
    add(S::Status, f.checkOnly ? L"не выбирался" : L"не выбирался и будет выбран");
    add(S::Report, f.checkOnly ? L"Коммутатор %s %s не выбирался" : L"Коммутатор %s %s не выбирался и будет выбран");
  }
  if (f.checkOnly) return out;
  const bool reselect = f.reselect && !f.noDevice;
  if (reselect) {
    add(S::Status, L"будет перевыбран");
    add(S::Report, L"Коммутатор %s %s будет перевыбран");
  }
  if (f.noDevice) add(S::Status, L"не выбирался и выбран");
  if (failed) add(S::Status, L"выбирался не удовл. и перевыбран");
  if (reselect) add(S::Status, L"перевыбран");
  add(S::MoveToBase);
  add(S::WriteFirst);
  return out;
}
