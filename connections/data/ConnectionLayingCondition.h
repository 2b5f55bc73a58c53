#pragma once
// The laying conditions of one fragment of a connection (or of one row of the laying dialog): the three
// horizontal containers and the three containers of the rise at the fragment's start, its height, length
// and number. The conditions of a connection are an array of them in fragment order.

#include "drawingdata/UnsetValue.h"
#include "platform/mfc/Array.h"
#include "platform/mfc/String.h"

// The height that leaves a fragment's present height as it is.
constexpr double kLayingElevationUnset = kUnsetValue;

struct CConnectionLayingConditionStruct {
  CString m_strLaying;              // the three horizontal containers joined "%s %s %s"
  CString m_strIndividual;          // container 4: individual laying method
  CString m_strGroup;               // container 6: group laying method
  CString m_strPlacement;           // container 7: placement
  double m_dElevation = 0.0;        // "На отметке"
  double m_dLength = 0.0;           // metres (a percentage of the whole in screen-length mode)
  CString m_strRiseLaying;          // the three rise containers joined "%s %s %s"
  CString m_strRiseIndividual = L"-";
  CString m_strRiseGroup = L"-";
  CString m_strRisePlacement = L"-";
  double m_dRise = 0.0;             // "Перепад Н": height difference from the previous fragment
  CString m_strFragments;           // fragment number from 1, or a list such as 1,3,4
};

using CConnectionLayingConditionArray = CArray<CConnectionLayingConditionStruct, const CConnectionLayingConditionStruct&>;

// The three containers joined with blanks, a leading blank dropped (an empty first container).
CString JoinLayingContainers(const CString& individual, const CString& group, const CString& placement);
