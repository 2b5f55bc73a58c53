/*
 * Flips four integer flags of the scheme settings, codes 62 to 65, each through its own command
 * without arguments. A command passes its code and two message texts to one shared helper, which
 * reads the stored value, prints the new state and writes it back. Nothing is kept between calls,
 * so the settings record is the only state. The commands can be reached by name once the install
 * function has put them in the command table.
 */
#include "shell/commands/SchemeSwitches.h"

#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcEdOutput.h"
#include "shell/ModuleServices.h"

namespace {

// Flips int `code` of the scheme settings (a missing value counts as off) and tells the user the new
// state; the writer leaves a record without the code unchanged.
void Switch(int code, const wchar_t* offText, const wchar_t* onText) {
  int value = 0;
  if (!GetIntFromRootDic(L"KV_SCHEME_PREF", code, value)) value = 0;
  // Zero is the only off value: a stored 2 counts as on and turns to 0, and the next call makes it
  // 1.
  const bool on = value == 0;
  ncutPrintf(L"\n%ls", on ? onText : offText);
  ModIntInRootDic(L"KV_SCHEME_PREF", code, on ? 1 : 0);
}

}  // namespace

void SetMaxCalcI() {
  // The off text comes first, as in Switch's parameters; swapped texts would compile and report
  // the opposite state. The second line of each text tells which calculated current an element
  // gets: that of the present scheme variant, or the largest over the variants.
  Switch(62,
         L"Режим установки максимальных по вариантам схемы расчётных токов ВЫКЛЮЧЕН\nВ этом режиме для каждого "
         L"элемента будут устанавливаться фактический расчётный ток, полученный при расчёте нагрузок данного "
         L"варианта схемы",
         L"Режим установки максимальных по вариантам схемы расчётных токов ВКЛЮЧЕН\nВ этом режиме для каждого "
         L"элемента будут устанавливаться максимальный расчётный ток из полученных при расчёте нагрузок разных "
         L"вариантов схемы");
}

void SetMinMaxReceiverU() {
  Switch(63,
         L"Режим установки предельных по вариантам схемы потерь напряжений на ЭП ВЫКЛЮЧЕН\nВ этом режиме для "
         L"каждого ЭП будет устанавливаться фактическая потеря напряжения, полученная при расчёте данного "
         L"варианта схемы",
         L"Режим установки предельных по вариантам схемы потерь напряжений на ЭП ВКЛЮЧЕН\nВ этом режиме для "
         L"каждого ЭП будет устанавливаться максимальная потеря напряжения из полученных при расчёте разных "
         L"вариантов схемы");
}

void SetMinMaxShort() {
  Switch(64,
         L"Режим установки предельных по вариантам схемы токов КЗ ВЫКЛЮЧЕН\nВ этом режиме для каждого элемента "
         L"будут устанавливаться фактические токи КЗ, полученные при расчёте данного варианта схемы",
         L"Режим установки предельных по вариантам схемы токов КЗ ВКЛЮЧЕН\nВ этом режиме для каждого элемента "
         L"будут устанавливаться предельные мин. и макс. токи КЗ из полученных при расчёте разных вариантов "
         L"схемы");
}

void SetCalcForAllIP() {
  Switch(65, L"Режим расчёта для всех ИП ВЫКЛЮЧЕН", L"Режим расчёта для всех ИП ВКЛЮЧЕН");
}

// The strings alone tie a command to its function, so renaming a function leaves the command name
// as it was.
void InstallSchemeSwitchHandlers() {
  SetCommandHandler(L"SetMaxCalcI", SetMaxCalcI);
  SetCommandHandler(L"SetMinMaxReceiverU", SetMinMaxReceiverU);
  SetCommandHandler(L"SetMinMaxShort", SetMinMaxShort);
  SetCommandHandler(L"SetCalcForAllIP", SetCalcForAllIP);
}
