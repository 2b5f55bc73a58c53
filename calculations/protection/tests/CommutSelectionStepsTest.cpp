// What the device check and selection do with one device, by what is known of it.
#include <gtest/gtest.h>

#include <vector>

#include "calculations/protection/selection/CommutSelectionSteps.h"
#include "platform/mfc/String.h"

namespace {

using S = CommutStep;

CommutSelectFacts Facts(bool passing, bool chosen, bool noDevice, bool present, bool list, bool reselect,
                        bool checkOnly) {
  CommutSelectFacts f;
  f.anyPassing = passing;
  f.chosenByCalc = chosen;
  f.noDevice = noDevice;
  f.presentPasses = present;
  f.selectFromList = list;
  f.reselect = reselect;
  f.checkOnly = checkOnly;
  return f;
}

TEST(CommutSelectionSteps, OutcomeByState) {
  const wchar_t* meets = L"Коммутатор %s %s УДОВЛЕТВОРЯЕТ параметрам схемы";
  const wchar_t* fails = L"Коммутатор %s %s НЕ удовлетворяет параметрам схемы";
  const struct {
    const char* name;
    CommutSelectFacts facts;
    std::vector<CommutAction> steps;
  } cases[] = {
      {"nothing passes: a selection clears what calculation chose",
       Facts(false, true, false, false, false, false, false),
       {{S::Status, L"не проходит по совок.парам."}, {S::MoveToInactive}, {S::AskContinue}, {S::ClearValues}}},
      {"nothing passes: a check keeps the device",
       Facts(false, true, false, false, false, false, true),
       {{S::Status, L"не проходит по совок.парам."}, {S::MoveToInactive}, {S::AskContinue}}},
      {"nothing passes: a fixed device keeps its data",
       Facts(false, false, false, false, false, false, false),
       {{S::Status, L"не проходит по совок.парам."}, {S::MoveToInactive}, {S::AskContinue}}},
      {"a fixed device that passes is written again",
       Facts(true, false, false, true, false, false, false),
       {{S::Status, L"не выбирается расчётом и проходит"},
        {S::Box, L"Невыбираемый расчётом коммутатор удовлетворяет условиям схемы"},
        {S::Status, L"не выбирается расчётом и удовл."},
        {S::MoveToBase},
        {S::WritePresent},
        {S::Report, meets}}},
      {"a fixed device that is not among the passing goes inactive",
       Facts(true, false, false, false, false, false, true),
       {{S::Status, L"не выбирается расчётом и проходит"},
        {S::Box, L"Невыбираемый расчётом коммутатор удовлетворяет условиям схемы"},
        {S::Status, L"не выбирается расчётом и не удовл."},
        {S::AlertAndReport, fails},
        {S::MoveToInactive}}},
      {"a fixed device without data",
       Facts(true, false, true, false, false, false, false),
       {{S::Status, L"не выбирается расчётом и проходит"},
        {S::Box, L"Невыбираемый расчётом коммутатор удовлетворяет условиям схемы"},
        {S::Report, L"Не заданы параметры невыбираемого расчётом коммутатора %s %s"}}},
      {"a chosen device that passes: a check writes nothing",
       Facts(true, true, false, true, false, false, true),
       {{S::Status, L"выбирался и удовл."}, {S::MoveToBase}, {S::Report, meets}}},
      {"a chosen device that fails is chosen again",
       Facts(true, true, false, false, false, false, false),
       {{S::Status, L"не удовл. и будет перевыбран"},
        {S::Report, L"Коммутатор %s %s НЕ удовлетворяет параметрам схемы и будет перевыбран"},
        {S::Status, L"выбирался не удовл. и перевыбран"},
        {S::MoveToBase},
        {S::WriteFirst}}},
      {"a chosen device that fails a check", Facts(true, true, false, false, false, false, true),
       {{S::Status, L"не удовл."}, {S::Report, fails}}},
      {"no device yet is chosen",
       Facts(true, true, true, false, false, false, false),
       {{S::Status, L"не выбирался и будет выбран"},
        {S::Report, L"Коммутатор %s %s не выбирался и будет выбран"},
        {S::Status, L"не выбирался и выбран"},
        {S::MoveToBase},
        {S::WriteFirst}}},
      {"reselection takes the first passing even when the present one passes",
       Facts(true, true, false, true, false, true, false),
       {{S::Status, L"будет перевыбран"},
        {S::Report, L"Коммутатор %s %s будет перевыбран"},
        {S::Status, L"перевыбран"},
        {S::MoveToBase},
        {S::WriteFirst}}},
      {"from the list: the passing ones are offered", Facts(true, true, false, true, true, false, false),
       {{S::Status, L"проходит по списку"}, {S::OfferList}}},
      {"from the list, checked: as without the list", Facts(true, true, false, true, true, false, true),
       {{S::Status, L"выбирался и удовл."}, {S::MoveToBase}, {S::Report, meets}}},
  };
  for (const auto& c : cases) {
    const std::vector<CommutAction> got = DecideCommutSelection(c.facts);
    ASSERT_EQ(got.size(), c.steps.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].step, c.steps[i].step) << c.name << " step " << i;
      EXPECT_EQ(CString(got[i].text ? got[i].text : L""), CString(c.steps[i].text ? c.steps[i].text : L""))
          << c.name << " step " << i;
    }
  }
}

}  // namespace
