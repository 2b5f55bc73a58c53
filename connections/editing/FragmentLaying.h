#pragma once
// Laying methods and heights given to fragments of connection objects: by a window (the vertices inside) or
// by a secant line (the fragment it crosses, the rise it crosses), the command that does it for the three
// containers in turn, and the two steps of the connection dialog's write that bring the fragments in line
// with its edited lists of methods and heights.

#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"
#include "platform/nrx/Resbuf.h"

class NcDbLine;
class ZT_Connect;

// Container kinds: 4 individual, 6 group, 7 placement. Each worker answers whether anything changed and
// marks the object modified when it did.
bool SetLayingInWindow(ZT_Connect* conn, const NcGePoint3d& c1, const NcGePoint3d& c2, const CString& text, int kind);
bool SetLayingBySecant(ZT_Connect* conn, const NcDbLine* secant, const CString& text, int kind);
bool SetHeightInWindow(ZT_Connect* conn, const NcGePoint3d& c1, const NcGePoint3d& c2, const CString& height);
bool SetHeightBySecant(ZT_Connect* conn, const NcDbLine* secant, const CString& height);

// The picking passes of one container kind over the listed connections, until the window or line input ends.
void PickFragmentsForLaying(const resbuf* conns, const CString& text, int kind);
// Command: one laying text for picked fragments, container 4, then 6, then 7.
void SetLepFragmConteiner();

// The distinct methods of a kind (or the heights) edited in the connection dialog: methods the object does
// not carry yet are asked for their fragments, and when the counts then agree the object's methods are
// renamed by position. The joined list "a; b" goes to KVE_CONDITION kind (a primitive connection: only
// that, or its height into KVE_CONDITION 39). The previous lists are not needed.
void ApplyLepLayingList(const ads_name conn, const std::vector<CString>& previous, const std::vector<CString>& list,
                        int kind);
void ApplyLepHeightList(const ads_name conn, const std::vector<CString>& previous, const std::vector<CString>& list);

// KVE_CONDITION 4, 6 and 7 of each listed connection object from its fragments: the distinct methods of
// each container joined "a; b", so the element's record follows the fragments the commands changed.
void StoreLepLayingLists(const resbuf* conns);

// Puts the two Apply steps behind the connection data's write.
void InstallLayingListWriter();
