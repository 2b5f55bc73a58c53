#pragma once
// Device marks made from the catalogue's mark templates ("ВА47 [Климатическое исполнение]": each
// placeholder in square brackets is replaced by the code of the chosen value of that execution
// property), and the copies of a chosen catalogue row into a record image of its kind.

#include "catalogue/CircuitBreakerSet.h"
#include "elements/commut/CommutSets.h"
#include "platform/mfc/String.h"

class CCommutElemData;

// The text after the first cFrom up to the next cTo (or the end); the whole text without cFrom.
CString GetTextBetween(const CString& text, wchar_t cFrom, wchar_t cTo);

// Placeholders "Сигнальное устройство" and "Климатическое исполнение", each filled with the value's code.
CString& ExpandCommutMarkTemplate(const CCommutElemData& data, CString& strMark, const CString& strTemplate,
                                  const CString& strSignalDevice, const CString& strClimaExecution);
// The eight execution properties of a load switch, each filled with the value's code.
CString& ExpandSwitchMarkTemplate(const CCommutElemData& data, CString& strMark, const CString& strTemplate,
                                  const CString& strDrive, const CString& strClimaExecution,
                                  const CString& strDrivePlace, const CString& strConnectConstruct,
                                  const CString& strConnectSide, const CString& strAddContacts,
                                  const CString& strEarthContacts, const CString& strInsProtectDev);
// "Климатическое исполнение" whole; "Дополнительные контакты" and "Uном катушки" as their code when
// written in parentheses ("[(Uном катушки)]"), else whole.
CString& ExpandContactorMarkTemplate(const CCommutElemData& data, CString& strMark, const CString& strTemplate,
                                     const CString& strClimaExecution, const CString& strCoilUnom,
                                     const CString& strAddContacts);

// The chosen row of a selection dialog, field by field into an image of the same layout.
void CopySchemeElemSetData(CSchemeElemSet& target, const CSchemeElemSet& source);
void CopyCommutRecord(CCommutCommonSet& target, const CCommutCommonSet& source);
void CopyBreakerRecord(CCircuitBreakerSet& target, const CCircuitBreakerSet& source);
void CopyBreakerRecord(CTripSet& target, const CTripSet& source);
void CopyRelayRecord(CRelaySet& target, const CRelaySet& source);
void CopyVDTRecord(CVDTSet& target, const CVDTSet& source);
void CopyFuseRecord(CFuzelinkSet& target, const CFuzelinkSet& source);
