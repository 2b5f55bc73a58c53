#pragma once
// The circuit former: walks a supply scheme from a power source along the node links of one pole, tags each
// link it passes (towards the feeding side "KVE_PREV", towards the fed side "KVE_NEXT"), activates the
// elements it reaches and refuses a scheme where a link would be passed twice.

#include <memory>
#include <vector>

#include "platform/nrx/NcDbObjectId.h"

struct ConnectRec;

// One visited element of a walk, used in the listings of faulty passages.
struct ChainNode {
  ChainNode* next;
  ads_name Elem;
  wchar_t Note[100];
};

ChainNode* NewChainNode(const ads_name elem);
void FreeChainList(ChainNode*& head);

// The scheme elements (KVE_WHAT 1 "Схемный элемент") in the model spaces of the databases.
std::vector<NcDbObjectId> GetSchemeElemList(const std::vector<NcDbDatabase*>& bases);

// The power sources (KVE_WHAT 3 "Источник питания") among the elements, in their order.
std::vector<NcDbObjectId> GetSchemeSources(const std::vector<NcDbObjectId>& elems);

// Mode 0 marks nothing inactive, 1 the elements that have the pole, 2 every element; the pole's node links
// of every element lose their direction tags and pass counts.
void PrepareCircuitElems(const std::vector<NcDbObjectId>& elems, const wchar_t* poles, int mode);
// Whether a node-link candidate (its record name giving its own side and number) fits the end through which
// a walk entered the element (side s, number n; 0 when not given) and the element's current input i and
// output o: on the entered side the number must match, on the other side the entry must be the current end
// and the link must start at the current end of that side.
bool AcceptsNodeLink(const ConnectRec* cand, int s, int n, int i, int o);
// The connection point of another drawing among the elements that the point's KVE_CONDITION 1 (file) and 2
// (designation) name; false when that drawing is not among them or holds no such point.
bool FindPartnerPoint(const ads_name point, const std::vector<NcDbObjectId>& elems, ads_name partner);
// Back to the base layer and active, unless switched off (KVE_CONDITION 63).
void ActivateElem(const ads_name elem);
// Counts the forward passage of the element's link; false (reported) on the second one.
bool CheckDoublePass(const wchar_t* poles, const wchar_t* conductor, const ads_name elem, const ConnectRec* link,
                     const ChainNode* chain, short& passCount);
// False (reported) when the partner has already passed its link towards the element.
bool CheckReversePass(const wchar_t* poles, const wchar_t* conductor, const ads_name elem, const ads_name partner,
                      const ChainNode* chain);

// Forms the circuit of one pole set ("A", "B", "C", "F", "N", "G"; "P" does nothing) from the source over the
// scheme elements of the databases (the working database when none are given). False when a faulty passage
// was reported.
bool FormCircuit(const ads_name source, const wchar_t* poles, bool stopAtSwitchedOff, int mode,
                 const std::vector<NcDbDatabase*>& bases = {});

// The formings of one command, one pole set after another (as FormCircuit forms each), sharing what they read
// of the elements: each element's labels, and its link records of every pole, read once by the first forming
// that reaches it. Each forming writes its tags and pass counts at its end, as FormCircuit does. What no forming
// changes is read once for all of them: the scheme's elements, and of each element its poles, kind, role and
// the condition flags the walk reads.
class CConnectRecStore;
struct ConnectRec;

class CCircuitFormings {
 public:
  CCircuitFormings();
  CCircuitFormings(const CCircuitFormings&) = delete;
  CCircuitFormings& operator=(const CCircuitFormings&) = delete;
  ~CCircuitFormings();
  bool Form(const ads_name source, const wchar_t* poles, bool stopAtSwitchedOff, int mode,
            const std::vector<NcDbDatabase*>& bases = {});
  // What the formings read of the links and poles is read again by the next one: for a forming after a walk that
  // wrote link records itself. What the formings held back is written first.
  void Reread();
  // Formings one after another, with nothing between them that reads the drawing's link tags, pass counts or
  // inactive flags: what they set is kept until Write (or Reread, or the end of the formings) and written then
  // once, only where it differs from what the drawing holds.
  void HoldWrites();
  void Write();
  // What was held written, and the elements' inactive flags read again where asked next; the links stay: for the
  // formings and walks of a command after a calculation that set those flags in the drawing itself.
  void InactiveWritten();
  // For a walk between formings that tags links as it goes: ModStringInExtDic of the tag, written into the
  // drawing at once and kept in what the formings read, so that the formings after the walk need not read it again.
  void WriteLinkTag(const ads_name elem, const wchar_t* rec, const wchar_t* tag);
  // The same tag kept with what the formings set and written with it (at the next forming's start or end, at
  // Write, or at the end of the formings), only where the drawing holds another one: for a walk that reads the
  // tags it follows from ConnectList alone.
  void HoldLinkTag(const ads_name elem, const wchar_t* rec, const wchar_t* tag);
  // ActivateElem for such a walk, with the labels and flags the formings found: the inactive flag kept and
  // written as the formings' own are, so that a walk that reads it from the drawing comes after a Write.
  void Activate(const ads_name elem);
  // GetConnectList(elem, direction, poles, 0, 0, false, store) for such a walk, of one pole, answered from the
  // links the formings read (each element's read once, by them or here), with the tags set since as they will be
  // written.
  ConnectRec* ConnectList(const ads_name elem, const wchar_t* direction, const wchar_t* poles, CConnectRecStore& store);
  // False when the element's dictionary, read with its links, names no "KVE_NEXT" record: a list of its directed
  // links would find none and say nothing.
  bool MayHoldNext(const ads_name elem);
  // The scheme elements of the databases and the power sources among them, found once for the formings.
  const std::vector<NcDbObjectId>& SchemeElems(const std::vector<NcDbDatabase*>& bases);
  const std::vector<NcDbObjectId>& SchemeSources(const std::vector<NcDbDatabase*>& bases);

 private:
  struct Shared;
  std::unique_ptr<Shared> m_shared;
};
