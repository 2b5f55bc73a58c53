#pragma once
// The result texts of the point calculation: each illuminance written as a text of the calculation variant
// with its two records, put onto the target layer, and coloured by its grade of the zone's maximum.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "drawingdata/Layers.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"
#include "platform/nrx/Resbuf.h"

class CLayoutValues;
class CPointCalcConditionDialog;

// The colour of an illuminance among the seven grades of the zone's maximum, counted from 0: 7 up to one
// seventh of what lies above the threshold (that seventh included), down to 1 above six sevenths.
int GradeColor(double e, double emax, double threshold);

// The result texts of a zone: each one with its two records, copies of patterns built once for all the texts
// from the records' layouts, in which only the illuminance and the references to the text itself change.
class CResultTexts {
 public:
  CResultTexts(const CPointCalcConditionDialog& dlg, double height, NcDbObjectId g);

  // One result text of the variant at the point, to go onto the target layer with the others (MoveToLayer).
  // With a colour (not 0), the text put onto the target layer as it is written takes its grade there, as the
  // grading after the last would give it (graded then).
  NcDbObjectId Write(double e, const NcGePoint3d& at, int color = 0, bool* graded = nullptr);
  // The texts not put onto the target layer as they were written go onto it, the layer opened up once for them.
  void MoveToLayer();

 private:
  static void SetText(CLayoutValues& values, int code, const wchar_t* text);

  // A record of the texts: its pattern, the values of its default layout with what all the texts share, and
  // the values that change from text to text: the references to the text (those the shared values leave null)
  // and the first value of the illuminance's code (0: none).
  struct Record {
    const wchar_t* name = L"";
    std::optional<NcDbXrecordPattern> pattern;
    std::vector<resbuf> changes;
    std::size_t illuminanceAt = SIZE_MAX;

    template <class Shared>
    void Build(const wchar_t* recordName, int illuminance, Shared&& shared);
  };

  const CPointCalcConditionDialog& m_dlg;
  const double m_height;
  Record m_what, m_draw;
  CLayerMover m_mover;
  bool m_direct = false;
  std::vector<NcDbObjectId> m_written;
};

// A written text of the horizontal plane or of the first face, with its illuminance; graded as it was written.
struct ResultText {
  NcDbObjectId id;
  double e;
  bool graded = false;
};

// The texts not graded as they were written take their grades of the zone's maximum.
void GradeTexts(const std::vector<ResultText>& texts, double emax, double threshold, double height);
