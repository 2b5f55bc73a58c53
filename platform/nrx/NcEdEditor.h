#pragma once
// The host offers here: the editor's prompts (points, corners, distances, angles, texts, numbers, keywords,
// entity picks), init-get flags, system variables and coordinate transforms. Our stand-in: every prompt is a
// request to the current user (platform/user); inputs queued by ncedCommand are taken first; UCS is the WCS.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

struct UserRequest;
struct UserAnswer;
struct UserPick;

// Init-get flags.
#define RSG_NONULL 0x0001
#define RSG_NOZERO 0x0002
#define RSG_NONEG 0x0004
#define RSG_NOLIM 0x0008
#define RSG_GETZ 0x0010
#define RSG_DASH 0x0020
#define RSG_2D 0x0040
#define RSG_OTHER 0x0080

// Sets the flags and keywords of the next prompt only. Keywords are separated by spaces; a part after
// " _" gives the global keywords in the same order (what the prompt returns when one is chosen).
int ncedInitGet(int val, const wchar_t* kwl);

// Point prompts: RTNORM, RTNONE (Enter), RTCAN (Esc), RTKWORD (a keyword or, with RSG_OTHER, any text;
// ncedGetInput gives it). pt is the base point of the rubber band, or null.
int ncedGetPoint(const ads_point pt, const wchar_t* prompt, ads_point result);
int ncedGetCorner(const ads_point pt, const wchar_t* prompt, ads_point result);
int ncedGetDist(const ads_point pt, const wchar_t* prompt, ads_real* result);
// Radians, counter-clockwise from the x axis.
int ncedGetAngle(const ads_point pt, const wchar_t* prompt, ads_real* result);
int ncedGetOrient(const ads_point pt, const wchar_t* prompt, ads_real* result);
int ncedGetReal(const wchar_t* prompt, ads_real* result);
int ncedGetInt(const wchar_t* prompt, int* result);
// The host's colour dialog: an index colour chosen, starting from color (1 to 255; with allowMetaColor also
// 0 by block and 256 by layer). Our stand-in asks for the colour's number (Enter keeps the colour shown);
// false when the user cancels.
bool ncedSetColorDialog(int& color, bool allowMetaColor, int curLayerColor);
// A text (cronly non-zero: spaces allowed; a script line gives it whole either way). Enter gives "".
// RTERROR when the text does not fit in bufLen characters with its terminator.
int ncedGetString(int cronly, const wchar_t* prompt, wchar_t* result, std::size_t bufLen);
template <std::size_t N>
int ncedGetString(int cronly, const wchar_t* prompt, wchar_t (&result)[N]) {
  return ncedGetString(cronly, prompt, result, N);
}
// RTNORM with the keyword (its global form), RTNONE for Enter, RTCAN.
int ncedGetKword(const wchar_t* prompt, wchar_t* result, std::size_t bufLen);
template <std::size_t N>
int ncedGetKword(const wchar_t* prompt, wchar_t (&result)[N]) {
  return ncedGetKword(prompt, result, N);
}
// The keyword or arbitrary text of the last prompt that returned RTKWORD.
int ncedGetInput(wchar_t* str, std::size_t bufLen);
template <std::size_t N>
int ncedGetInput(wchar_t (&str)[N]) {
  return ncedGetInput(str, N);
}

// Picks one main entity of the current space: RTNORM, RTERROR (nothing there), RTCAN, RTKWORD.
int ncedEntSel(const wchar_t* prompt, ads_name entres, ads_point ptres);
// Picks an entity, nested ones included: a pick by handle may name an entity inside a block definition;
// then xformres is the block reference's transform and *refstkres lists its container references
// (the caller releases it). For a main entity xformres is the identity and *refstkres null.
int ncedNEntSelP(const wchar_t* prompt, ads_name entres, ads_point ptres, int pickflag, ads_matrix xformres,
                 resbuf** refstkres);

// System variables: TILEMODE, INSUNITS, OSMODE, CLAYER, TEXTSTYLE, TEXTSIZE, ATTREQ, LASTPOINT, CVPORT,
// CMDACTIVE, DWGNAME, and any other name the host keeps as a plain value once set. RTERROR for an unknown one.
int ncedGetVar(const wchar_t* sym, resbuf* result);
int ncedSetVar(const wchar_t* sym, const resbuf* val);

// Coordinate systems: 0 world, 1 user, 2 display, 3 paper display; all are the world here.
int ncedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result);

// The host's side of the prompts.
namespace nced {

// One input handed to the prompts before the user is asked: what ncedCommand's arguments give.
struct Input {
  enum Kind { Text, Point, Real, Int, Name, Selection, Pause } kind = Text;
  std::wstring text;
  ads_point point = {0, 0, 0};
  double real = 0;
  int integer = 0;
  ads_name name = {0, 0};
};

// Inputs waiting for the prompts of the running host command (ncedCommand's arguments).
std::deque<Input>& pendingInputs();

// Answers a request: from the pending inputs when there are some (a pause asks the user), else the user.
// The init-get flags and keywords of the next prompt are applied to the request and then reset.
UserAnswer ask(UserRequest& request);

// Resolves a user's pick: by handle, the last entity, or the entity under a point (within the pick
// aperture). Null id when nothing is there.
NcDbObjectId resolvePick(const UserPick& pick);

// Whether the last prompt of the running command was cancelled (Esc), and a reset at command start.
bool lastPromptCancelled();
void resetCancelled();
// A host command that fails ends as a cancelled one does: ncedCommand returns RTCAN.
void markCancelled();
// A host command's prompt ended by Esc (rc RTCAN): "*Прервано*" is printed and the command ends as cancelled
// (true); any other rc gives false.
bool endedByEsc(int rc);

// The pick aperture in drawing units (half the side of the pick box).
double pickAperture();

}  // namespace nced
