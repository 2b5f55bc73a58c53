#pragma once
// The query that lists a device kind's catalogue rows for the device dialog: the rows of the device's
// class whose pole count fits the poles of its supply.

#include "catalogue/KVRecordset.h"
#include "platform/mfc/String.h"

// The kind texts of the switching devices.
inline constexpr const wchar_t* kCommutKindBreaker = L"КИ.АВТОМАТИЧЕСКИЙ ВЫКЛЮЧАТЕЛЬ";
inline constexpr const wchar_t* kCommutKindVDT = L"КИ.ВЫКЛЮЧАТЕЛЬ ДИФФЕРЕНЦИАЛЬНОГО ТОКА";
inline constexpr const wchar_t* kCommutKindInstallSwitch = L"КИ.ВЫКЛЮЧАТЕЛЬ ЭЛЕКТРОУСТАНОВОЧНЫЙ";
inline constexpr const wchar_t* kCommutKindSwitch = L"КИ.ВЫКЛЮЧАТЕЛЬ";
inline constexpr const wchar_t* kCommutKindContactor = L"КИ.КОНТАКТОР";
inline constexpr const wchar_t* kCommutKindStarter = L"КИ.ПУСКАТЕЛЬ";
inline constexpr const wchar_t* kCommutKindRelay = L"КИ.РЕЛЕ ПЕРЕГРУЗКИ";
inline constexpr const wchar_t* kCommutKindFuselink = L"КИ.ПЛАВКАЯ ВСТАВКА";
inline constexpr const wchar_t* kCommutKindFuse = L"КИ.ПРЕДОХРАНИТЕЛЬ";
inline constexpr const wchar_t* kCommutKindTrip = L"КИ.БЛОК РЕЛЕЙНОЙ ЗАЩИТЫ";

// The list query of a kind (the class as a parameter; poles "=" when the poles follow the supply, else
// ">="; relays, fuses and relay protection blocks always "="; one pole for single-pole devices). False
// for a kind outside the device kinds or a table the catalogue db does not have.
bool MakeCommutCatalogQuery(CDatabase& db, const CString& strKind, const CString& strTable, const CString& strClass,
                            int nSupplyPoles, bool bPolesAsSupply, bool bSinglePole, KVQuery& query);
