#pragma once
// The re-match of a device with its catalogue: the first row of its class's table that admits the
// device's present values is taken (the values the group-edit marks leave free from that row). Breakers
// are matched here; the tables of the other kinds are read by their selection dialogs' column maps.

#include <bitset>
#include <functional>

#include "catalogue/CircuitBreakerSet.h"
#include "elements/commut/CommutElemData.h"
#include "elements/commut/CommutSets.h"

// The device properties a group-edit mark can leave free (П): not compared, taken from the row.
enum class CommutMark {
  PolusCount, Kv, Ipks, Icn, Icu, Ics, TripMark, Ibn, I0,
  LTDBreaker, KbLTDLow, KbLTDUpp, I1, I1r, I1f, T1f, DT1Low, DT1Upp,
  INSTMainBreaker, I3, DI3Main, T3Main, DT3Main,
  INSTGMainBreaker, I3G, DI3GMain, T3GMain, DT3GMain,
  IDn, IDn0,
  STDBreaker, I2, DI2, I2f, T2fOn, DT2On, T2fOff, DT2Off,
  STDGBreaker, I2G, DI2G, I2fG, T2fGOn, DT2GOn, T2fGOff, DT2GOff,
  INSTRezBreaker, I3Rez, DI3Rez, T3Rez, DT3Rez,
  Count
};

struct CommutCatalogStates {
  std::bitset<static_cast<std::size_t>(CommutMark::Count)> Free;
  bool IsFree(CommutMark m) const { return Free.test(static_cast<std::size_t>(m)); }
  void SetFree(CommutMark m, bool free = true) { Free.set(static_cast<std::size_t>(m), free); }
  void SetAllFree() { Free.set(); }
};

// The element-level and scheme-level comparison and copy of the insertion levels, which the device
// tests and readers run first; without them every row passes that level and nothing is copied.
struct SchemeCatalogLevel {
  std::function<bool(const CCommutElemData&, const CCommutCommonSet&)> IsEqual;
  std::function<void(CCommutElemData&, const CCommutCommonSet&)> Copy;
};

// The breaker test: every check holds or its property is free.
BOOL IsBreakerCatalogEqual(const CCommutElemData& d, const CCircuitBreakerSet& rs, const CommutCatalogStates& s,
                           const SchemeCatalogLevel& scheme = {});
// Takes the free properties from the row (the first item of each list).
void ReadBreakerRecord(CCommutElemData& d, CCircuitBreakerSet& rs, const CommutCatalogStates& s,
                       const SchemeCatalogLevel& scheme = {});

// The tests of the other kinds. The switch and contactor tests first rewrite the row's Inom (from its
// [InomList] for the device's utilisation category and voltage) and Mark (its template expanded with the
// device's execution values), which a reader of the row then sees.
BOOL IsTripCatalogEqual(const CCommutElemData& d, const CTripSet& rs, const CommutCatalogStates& s,
                        const SchemeCatalogLevel& scheme = {});
BOOL IsRelayCatalogEqual(const CCommutElemData& d, const CRelaySet& rs, const CommutCatalogStates& s,
                         const SchemeCatalogLevel& scheme = {});
BOOL IsVDTCatalogEqual(const CCommutElemData& d, const CVDTSet& rs, const CommutCatalogStates& s,
                       const SchemeCatalogLevel& scheme = {});
BOOL IsInstallSwitchCatalogEqual(const CCommutElemData& d, const CElInstallSvitchSet& rs,
                                 const SchemeCatalogLevel& scheme = {});
BOOL IsFuseCatalogEqual(const CCommutElemData& d, const CFuzelinkSet& rs, const SchemeCatalogLevel& scheme = {});
BOOL IsSwitchCatalogEqual(const CCommutElemData& d, CSwitchSet& rs, const SchemeCatalogLevel& scheme = {});
BOOL IsContactorCatalogEqual(const CCommutElemData& d, CContactorSet& rs, const SchemeCatalogLevel& scheme = {});

// The row readers of the other kinds: the insertion levels' copy, then for switches the mark from the
// row's template with the drive, for relays and fuses with the signalling device.
void ReadVDTRecord(CCommutElemData& d, const CVDTSet& rs, const SchemeCatalogLevel& scheme = {});
void ReadContactorRecord(CCommutElemData& d, const CContactorSet& rs, const SchemeCatalogLevel& scheme = {});
void ReadInstallSwitchRecord(CCommutElemData& d, const CElInstallSvitchSet& rs, const SchemeCatalogLevel& scheme = {});
void ReadSwitchRecord(CCommutElemData& d, const CSwitchSet& rs, const SchemeCatalogLevel& scheme = {});
void ReadRelayRecord(CCommutElemData& d, const CRelaySet& rs, const SchemeCatalogLevel& scheme = {});
void ReadFuseRecord(CCommutElemData& d, const CFuzelinkSet& rs, const SchemeCatalogLevel& scheme = {});

// TRUE when a row admitted the device and was taken, or the device has no catalogue; FALSE when no row
// admits it, the table is not in the catalogue of db or does not open, or the kind is not matched here.
BOOL ReloadCatalogRecord(CCommutElemData& d, CDatabase& db, const CommutCatalogStates& s,
                         const SchemeCatalogLevel& scheme = {});
