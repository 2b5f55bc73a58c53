#pragma once
// Lists of an element's pole links: one heap node per link record, owned by whoever asked for the list.
// GetConnectList reads the two-directional links, GetHardConnectList the directed ones.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/nrx/NcDbObjectId.h"

class NcDbDictionary;
class NcDbXrecord;

struct ConnectRec {
  ConnectRec* next;
  wchar_t Direction[100];  // the record's direction tag ("", "KVE_NEXT", "KVE_PREV")
  ads_name Partner;
  ads_name FromElem;  // where a chain walk came from; null in the readers' lists
  wchar_t RecName[200];
  short PartnerSide;    // 1 input, 2 output, 0 not given
  short PartnerNumber;  // 0 not given
};

ConnectRec* NewConnectRec();
void FreeConnectList(ConnectRec*& head);
// A new node with the source's Partner, PartnerSide, PartnerNumber and RecName.
ConnectRec* CopyConnectRec(const ConnectRec* source);
// Appends copies (Partner, PartnerSide, PartnerNumber, RecName) of the source's nodes; the source stays
// the caller's.
void AppendConnectList(ConnectRec*& head, const ConnectRec* source);

// The element's directed links whose names contain type + poles (+ number when not 0); null for none or on
// failure (alerted). skipInactive drops partners whose KVE_CONDITION 67 is not 0.
ConnectRec* GetHardConnectList(const ads_name elem, const wchar_t* type, const wchar_t* poles, int number,
                               bool skipInactive);
// The element's two-directional links of the pole set ("F" for any of A, B, C; one node per partner then),
// at the end side (1, 2) and number when side is not 0. direction "KVE_NDER" takes every link, "KVE_NEXT" or
// "KVE_PREV" only the links tagged so. Null for none; silent.
ConnectRec* GetConnectList(const ads_name elem, const wchar_t* direction, const wchar_t* poles, int side, int number,
                           bool skipInactive);
// The same through the element's extension dictionary held open by the caller (null: no links).
ConnectRec* GetConnectList(const NcDbDictionary* dict, const wchar_t* direction, const wchar_t* poles, int side,
                           int number, bool skipInactive);
// A node link of an element as GetConnectList(elem, L"KVE_NDER", poles, 0, 0, false) reads it, with its record
// and the first values of the record's tag (code 1) and pass count (code 60), which a write of them changes.
// The texts are the reader's, valid while the one who was given the link holds it.
struct NodeLinkRecord {
  NcDbObjectId id;
  const wchar_t* name = L"";
  std::size_t nameSize = 0;
  ads_name partner = {0, 0};
  short side = 0, number = 0;
  bool listed = true;  // the list holds it: of any phase ("F") it holds the first link to each partner alone
  bool hasTag = false, tagIsNull = false, hasPasses = false;
  const wchar_t* tag = L"";
  std::size_t tagSize = 0;
  short passes = 0;
};
// Gives take the node links in the list's order, those it leaves out among them (listed false); directed, when
// given: whether a live record's name holds "KVE_NEXT"; poleRecords, when given: the letters of the pole records
// the dictionary names, as GetPolusFlags finds them (bits of PolusLetters). False when the element's dictionary
// was not read.
bool ReadNodeLinkRecords(const ads_name elem, const wchar_t* poles,
                         const std::function<void(const NodeLinkRecord&)>& take, bool* directed = nullptr,
                         std::uint8_t* poleRecords = nullptr);
// The letters of the pole records ("KVE_POLUS" followed by the letter, anywhere in the name) a live entry's name
// holds: bit 0 for A, then B, C, P, N and G.
std::uint8_t PolusLetters(const wchar_t* name, std::size_t size);
// The tag and pass count of an open record, into values; the tag's text into tagText, which values names.
void ReadWrittenValues(const NcDbXrecord* rec, NodeLinkRecord& values, std::wstring& tagText);
// For each pole letter of `poles` (up to 8), the element's two-directional links of that pole alone, as
// GetConnectList(elem, direction, pole, 0, 0, false) gives them: all of them, and those tagged "KVE_PREV" and
// "KVE_NEXT"; in one walk of the element's dictionary. counts holds one slot per pole.
struct PoleLinkCounts {
  int all = 0, prev = 0, next = 0;
};
void CountPoleLinks(const ads_name elem, const wchar_t* poles, PoleLinkCounts* counts);
