// Reports, journals and title blocks: their dialog templates in the module's resources and their commands.

#include "reports/journals/CabJurControl.h"
#include "reports/journals/CableJournal.h"
#include "reports/journals/CableSchedule.h"
#include "reports/journals/MainRecord.h"
#include "reports/specification/SpecConditionDialog.h"
#include "shell/ModuleServices.h"
#include "shell/ShellResources.h"

void WireReports() {
  AddMainRecordResources(ShellResourceModule());
  SetCommandHandler(L"InsertMainRecord", InsertMainRecord);
  AddCableScheduleResources(ShellResourceModule());
  SetCommandHandler(L"DrawCabelVed", DrawCabelVed);
  AddCableJournalResources(ShellResourceModule());
  SetCommandHandler(L"DrawTrassKabJur", DrawTrassKabJur);
  AddCabJurControlResources(ShellResourceModule());
  SetCommandHandler(L"CabJurControl", CabJurControl);
  AddSpecConditionResources(ShellResourceModule());
  SetCommandHandler(L"DrawSpecification", DrawSpecification);
}
