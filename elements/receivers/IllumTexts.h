#pragma once
// The illuminance texts the point calculation leaves on the plan (elements of kind "Текст расчета
// освещённости", "KVE_WHAT" 330 their room or element, "KVE_DRAW" 1 their key): erased before new results,
// or for a room on request, the layers they lie on keeping their off, frozen and locked states.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

inline constexpr const wchar_t* kIllumTextClass = L"Текст расчета освещённости";
inline constexpr const wchar_t* kIllumLayer = L"KVОсвещенность";

#include <deque>
#include <vector>

#include "drawingdata/ElemSelection.h"

// An illuminance text of the drawing as the erase reads it: its element ("KVE_WHAT" 330, null when it has
// none) and, when that is one of the elements asked for, its key and layer (else empty).
struct IllumTextRead {
  NcDbObjectId id, owner;
  bool asked = false;
  const CString* key;
  const CString* layer;
};
// The drawing's illuminance texts in drawing order, their keys and layers held once each.
class CIllumTexts {
 public:
  CIllumTexts() = default;
  CIllumTexts(CIllumTexts&&) = default;
  CIllumTexts& operator=(CIllumTexts&&) = default;
  const std::vector<IllumTextRead>& Texts() const { return m_texts; }
  // A text not read yet, without element, key and layer.
  IllumTextRead& Add(NcDbObjectId id) { return m_texts.emplace_back(IllumTextRead{id, {}, false, &Empty(), &Empty()}); }
  // The name held for the text.
  const CString* Name(const CString& name);
  void Clear();
  // The texts of the owners keep their keys and layers; the others are not asked.
  void AskOnly(const std::vector<NcDbObjectId>& owners);

 private:
  static const CString& Empty();
  std::vector<IllumTextRead> m_texts;
  std::deque<CString> m_names;
  const CString* m_last = nullptr;
};
// The drawing's illuminance texts (from the batch when one is given), with the key and layer of those of the
// owners.
CIllumTexts ReadIllumTexts(const std::vector<NcDbObjectId>& owners, CElemListBatch* lists = nullptr);

// The illuminance texts read in the walk of a batch, as the reader of its filter of them (IllumTextsFilter),
// while each text's records are open there.
class CIllumTextReader final : public CElemListBatch::Reader {
 public:
  void Begin() override;
  void Read(NcDbObjectId id, const CExtDicRecs& recs, const CRecordRead& what) override;

 private:
  friend CIllumTexts ReadIllumTexts(const std::vector<NcDbObjectId>&, CElemListBatch&, CIllumTextReader&);
  // Every text with its element, key and layer; asked here: its element was read.
  CIllumTexts m_texts;
  CString m_key;
  NcDbObjectId m_layerId;
  const CString* m_layer = nullptr;
};
// The batch's filter of the illuminance texts, read by the reader.
CElemListBatch::Filter IllumTextsFilter(CIllumTextReader& reader);
// ReadIllumTexts from what the reader read in the walk that gave the batch's list of the texts; read again when
// it is not that walk's. The reader's texts are taken.
CIllumTexts ReadIllumTexts(const std::vector<NcDbObjectId>& owners, CElemListBatch& lists, CIllumTextReader& reader);

// Every illuminance text of the element with the key (every one for an empty key); layer gets the layer of
// the last one erased. The drawing's illuminance texts come from the batch when one is given.
void DeleteElemIllumTexts(NcDbObjectId elem, const CString& key, CString& layer, CElemListBatch* lists = nullptr);
// The same with the texts as ReadIllumTexts read them, the element among its owners, the drawing unchanged since.
void DeleteElemIllumTexts(NcDbObjectId elem, const CString& key, CString& layer, const CIllumTexts& texts);
// Every illuminance text of the room, with "KVОсвещенность" opened for the erase.
void DeleteRoomIllumTexts(NcDbObjectId room);
