#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOsnap.h"

#include <cmath>
#include <cwchar>
#include <map>
#include <numbers>
#include <sstream>

#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbViewport.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdCommandStack.h"
#include "platform/nrx/NcEdGeometry.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/user/User.h"
#include "platform/user/UserLine.h"
#include "platform/user/UserText.h"

namespace {

struct InitGet {
  int flags = 0;
  std::vector<std::wstring> local, global;
};

InitGet& initGet() {
  static InitGet g;
  return g;
}

struct EditorState {
  std::wstring lastInput;
  bool cancelled = false;
  std::map<std::wstring, std::wstring> otherVars;  // variables kept as text, by upper-case name
};

EditorState& state() {
  static EditorState s;
  return s;
}

NcDbDatabase* working() { return ncdbHostApplicationServices()->workingDatabase(); }

std::vector<std::wstring> splitWords(const std::wstring& text) {
  std::vector<std::wstring> out;
  std::wistringstream in(text);
  for (std::wstring w; in >> w;) out.push_back(w);
  return out;
}

void copyPoint(const UserPoint& from, ads_point to) { to[0] = from.x, to[1] = from.y, to[2] = from.z; }
std::optional<UserPoint> basePoint(const ads_point pt) {
  if (!pt) return std::nullopt;
  return UserPoint{pt[0], pt[1], pt[2]};
}

int copyText(const std::wstring& text, wchar_t* out, std::size_t len) {
  if (!out || len == 0) return RTERROR;
  if (text.size() + 1 > len) {
    out[0] = 0;
    return RTERROR;
  }
  std::wmemcpy(out, text.c_str(), text.size() + 1);
  return RTNORM;
}

// The answer's status as the prompt returns it; keyword texts are kept for ncedGetInput.
int statusOf(const UserAnswer& a) {
  switch (a.status) {
    case UserStatus::Ok: return RTNORM;
    case UserStatus::Keyword: state().lastInput = a.text; return RTKWORD;
    case UserStatus::Empty: return RTNONE;
    case UserStatus::Cancel: state().cancelled = true; return RTCAN;
    case UserStatus::End: state().cancelled = true; return RTCAN;
  }
  return RTERROR;
}

// The answer an ncedCommand argument gives to a request.
UserAnswer answerFromInput(const nced::Input& in, const UserRequest& request) {
  UserAnswer a;
  switch (in.kind) {
    case nced::Input::Point:
      a.point = {in.point[0], in.point[1], in.point[2]};
      if (request.kind == UserRequestKind::Distance && request.base)
        a.real = std::hypot(a.point.x - request.base->x, a.point.y - request.base->y);
      if (request.kind == UserRequestKind::Angle && request.base)
        a.real = std::atan2(a.point.y - request.base->y, a.point.x - request.base->x);
      if (request.kind == UserRequestKind::EntityPick) a.pick.kind = UserPickKind::Point, a.pick.point = a.point;
      return a;
    case nced::Input::Real:
    case nced::Input::Int:
      a.real = in.kind == nced::Input::Real ? in.real : in.integer;
      if (request.kind == UserRequestKind::Angle) a.real = a.real * std::numbers::pi / 180;
      a.integer = in.kind == nced::Input::Int ? in.integer : static_cast<int>(in.real);
      return a;
    case nced::Input::Name: {
      NcDbObjectId id;
      ncdbGetObjectId(id, in.name);
      wchar_t buf[32];
      id.handle().getIntoAsciiBuffer(buf, 32);
      a.pick.kind = UserPickKind::Handle;
      a.pick.handle = buf;
      a.selection.kind = UserSelectionKind::Handles;
      a.selection.handles = {buf};
      return a;
    }
    default: break;
  }
  if (in.text.empty()) {
    a.status = UserStatus::Empty;
    return a;
  }
  // A keyword may be given by its first letters, as people type it.
  std::wstring text = in.text;
  std::wstring bare = text[0] == L'_' ? text.substr(1) : text;
  const std::wstring* only = nullptr;
  int matches = 0;
  for (const auto& k : request.keywords) {
    std::wstring kb = !k.empty() && k[0] == L'_' ? k.substr(1) : k;
    if ((k[0] == L'_') == (text[0] == L'_') && kb.size() >= bare.size() && UserSameFolded(kb.substr(0, bare.size()), bare))
      only = &k, ++matches;
  }
  if (matches == 1) text = *only;
  std::vector<UserWord> words{UserWord{text, request.kind == UserRequestKind::String}};
  auto m = UserMatchLine(request, words, KvCurrentUser().LastPoint());
  if (auto* answer = std::get_if<UserAnswer>(&m)) return *answer;
  throw UserScriptError(L"аргумент команды \"" + in.text + L"\" не ответ на " + UserDescribe(request) + L": " +
                        std::get<std::wstring>(m));
}

}  // namespace

namespace nced {

std::deque<Input>& pendingInputs() {
  static std::deque<Input> inputs;
  return inputs;
}

UserAnswer ask(UserRequest& request) {
  InitGet g = std::move(initGet());
  initGet() = {};
  request.noEmpty = request.noEmpty || (g.flags & RSG_NONULL);
  request.noZero = request.noZero || (g.flags & RSG_NOZERO);
  request.noNegative = request.noNegative || (g.flags & RSG_NONEG);
  request.arbitrary = request.arbitrary || (g.flags & RSG_OTHER);
  for (auto& k : g.local) request.keywords.push_back(k);
  for (auto& k : g.global) request.keywords.push_back(L"_" + k);

  UserAnswer a;
  auto& inputs = pendingInputs();
  if (!inputs.empty() && inputs.front().kind != Input::Pause) {
    Input in = inputs.front();
    inputs.pop_front();
    // A point a program hands to a command goes through the running object snaps.
    if (in.kind == Input::Point && (request.kind == UserRequestKind::Point || request.kind == UserRequestKind::Corner))
      applyRunningSnap(working(), in.point);
    a = answerFromInput(in, request);
  } else {
    if (!inputs.empty()) inputs.pop_front();
    a = KvCurrentUser().Ask(request);
  }
  // A keyword answers with its global form when the list gives one.
  if (a.status == UserStatus::Keyword) {
    for (std::size_t i = 0; i < g.local.size(); ++i)
      if (UserSameFolded(a.text, g.local[i]) || (i < g.global.size() && UserSameFolded(a.text, L"_" + g.global[i])))
        a.text = i < g.global.size() ? g.global[i] : g.local[i];
  }
  if (a.status == UserStatus::Ok && (request.kind == UserRequestKind::Point || request.kind == UserRequestKind::Corner))
    KvCurrentUser().SetLastPoint(a.point);
  return a;
}

NcDbObjectId resolvePick(const UserPick& pick) {
  NcDbDatabase* db = working();
  if (!db) return {};
  ads_name name;
  NcDbObjectId id;
  switch (pick.kind) {
    case UserPickKind::Handle:
      if (ncdbHandEnt(pick.handle.c_str(), name) == RTNORM) ncdbGetObjectId(id, name);
      return id;
    case UserPickKind::Last:
      if (ncdbEntLast(name) == RTNORM) ncdbGetObjectId(id, name);
      return id;
    case UserPickKind::Point: break;
  }
  double best = pickAperture();
  for (NcDbObjectId e : spaceEntities(db)) {
    NcDbEntityPointer ent(e, NcDb::kForRead);
    if (!ent) continue;
    double d = distanceTo(outlineOf(ent.object()), {pick.point.x, pick.point.y});
    if (d <= best) best = d, id = e;
  }
  return id;
}

bool lastPromptCancelled() { return state().cancelled; }
void resetCancelled() { state().cancelled = false; }
void markCancelled() { state().cancelled = true; }

bool endedByEsc(int rc) {
  if (rc != RTCAN) return false;
  ncutPrintf(L"\n*Прервано*");
  ncedEditor()->cancelCurrent();
  return true;
}

double pickAperture() {
  // A pick box of about one per cent of the drawing's size, as a screen's pick box is of the view.
  NcDbExtents all;
  if (NcDbDatabase* db = working())
    for (NcDbObjectId e : spaceEntities(db)) {
      NcDbEntityPointer ent(e, NcDb::kForRead);
      NcDbExtents ext;
      if (ent && ent->getGeomExtents(ext) == Nc::eOk && ext.isValid()) all.addExt(ext);
    }
  if (!all.isValid()) return 1.0;
  double size = std::max(all.maxPoint().x - all.minPoint().x, all.maxPoint().y - all.minPoint().y);
  return std::max(size * 0.01, 1e-6);
}

}  // namespace nced

int ncedInitGet(int val, const wchar_t* kwl) {
  InitGet g;
  g.flags = val;
  std::wstring list = kwl ? kwl : L"";
  auto split = list.find(L" _");
  if (split == std::wstring::npos && !list.empty() && list[0] == L'_') split = 0;
  g.local = splitWords(split == std::wstring::npos ? list : list.substr(0, split));
  if (split != std::wstring::npos) g.global = splitWords(list.substr(split + (list[split] == L' ' ? 2 : 1)));
  if (g.local.empty()) g.local = g.global;
  initGet() = std::move(g);
  return RTNORM;
}

namespace {
int askPoint(UserRequestKind kind, const ads_point pt, const wchar_t* prompt, ads_point result) {
  UserRequest r;
  r.kind = kind;
  r.prompt = prompt ? prompt : L"";
  r.base = basePoint(pt);
  UserAnswer a = nced::ask(r);
  if (a.status == UserStatus::Ok && result) copyPoint(a.point, result);
  return statusOf(a);
}

int askNumber(UserRequestKind kind, const ads_point pt, const wchar_t* prompt, UserAnswer& a) {
  UserRequest r;
  r.kind = kind;
  r.prompt = prompt ? prompt : L"";
  r.base = basePoint(pt);
  a = nced::ask(r);
  return statusOf(a);
}
}  // namespace

int ncedGetPoint(const ads_point pt, const wchar_t* prompt, ads_point result) {
  return askPoint(UserRequestKind::Point, pt, prompt, result);
}

int ncedGetCorner(const ads_point pt, const wchar_t* prompt, ads_point result) {
  if (!pt) return RTERROR;
  return askPoint(UserRequestKind::Corner, pt, prompt, result);
}

int ncedGetDist(const ads_point pt, const wchar_t* prompt, ads_real* result) {
  UserAnswer a;
  int rc = askNumber(UserRequestKind::Distance, pt, prompt, a);
  if (rc == RTNORM && result) *result = a.real;
  return rc;
}

int ncedGetAngle(const ads_point pt, const wchar_t* prompt, ads_real* result) {
  UserAnswer a;
  int rc = askNumber(UserRequestKind::Angle, pt, prompt, a);
  if (rc == RTNORM && result) *result = a.real;
  return rc;
}

int ncedGetOrient(const ads_point pt, const wchar_t* prompt, ads_real* result) { return ncedGetAngle(pt, prompt, result); }

int ncedGetReal(const wchar_t* prompt, ads_real* result) {
  UserAnswer a;
  int rc = askNumber(UserRequestKind::Real, nullptr, prompt, a);
  if (rc == RTNORM && result) *result = a.real;
  return rc;
}

int ncedGetInt(const wchar_t* prompt, int* result) {
  UserAnswer a;
  int rc = askNumber(UserRequestKind::Integer, nullptr, prompt, a);
  if (rc == RTNORM && result) *result = a.integer;
  return rc;
}

bool ncedSetColorDialog(int& color, bool allowMetaColor, int curLayerColor) {
  (void)curLayerColor;
  const int lo = allowMetaColor ? 0 : 1, hi = allowMetaColor ? 256 : 255;
  for (;;) {
    UserRequest r;
    r.kind = UserRequestKind::Integer;
    r.prompt = L"Цвет, номер от " + std::to_wstring(lo) + L" до " + std::to_wstring(hi) + L" <" +
               std::to_wstring(color) + L">: ";
    UserAnswer a = nced::ask(r);
    if (a.status == UserStatus::Empty) return color >= lo && color <= hi;
    if (a.status != UserStatus::Ok) return false;
    if (a.integer >= lo && a.integer <= hi) {
      color = a.integer;
      return true;
    }
    ncutPrintf(L"\nНомер цвета от %d до %d", lo, hi);
  }
}

int ncedGetString(int, const wchar_t* prompt, wchar_t* result, std::size_t bufLen) {
  UserRequest r;
  r.kind = UserRequestKind::String;
  r.prompt = prompt ? prompt : L"";
  UserAnswer a = nced::ask(r);
  if (a.status == UserStatus::Empty) return copyText(L"", result, bufLen);
  if (a.status == UserStatus::Keyword) a.status = UserStatus::Ok;  // a text prompt has no keywords
  int rc = statusOf(a);
  return rc == RTNORM ? copyText(a.text, result, bufLen) : rc;
}

int ncedGetKword(const wchar_t* prompt, wchar_t* result, std::size_t bufLen) {
  UserRequest r;
  r.kind = UserRequestKind::Keyword;
  r.prompt = prompt ? prompt : L"";
  UserAnswer a = nced::ask(r);
  int rc = statusOf(a);
  // A keyword prompt answers its keyword with RTNORM.
  if (rc == RTKWORD) return copyText(a.text, result, bufLen);
  if (rc == RTNONE && result && bufLen) result[0] = 0;
  return rc;
}

int ncedGetInput(wchar_t* str, std::size_t bufLen) { return copyText(state().lastInput, str, bufLen); }

int ncedEntSel(const wchar_t* prompt, ads_name entres, ads_point ptres) {
  UserRequest r;
  r.kind = UserRequestKind::EntityPick;
  r.prompt = prompt ? prompt : L"\nВыберите объект: ";
  UserAnswer a = nced::ask(r);
  int rc = statusOf(a);
  if (rc != RTNORM) return rc;
  NcDbObjectId id = nced::resolvePick(a.pick);
  NcDbEntityPointer ent(id, NcDb::kForRead);
  if (!ent) return RTERROR;
  // A main entity is one of a space's (a pick by handle of a nested entity gives its container's reference).
  if (ptres) {
    UserPoint p = a.pick.point;
    if (a.pick.kind != UserPickKind::Point) {
      NcDbExtents ext;
      if (ent->getGeomExtents(ext) == Nc::eOk && ext.isValid()) p = {ext.minPoint().x, ext.minPoint().y, ext.minPoint().z};
    }
    copyPoint(p, ptres);
  }
  ads_name name;
  if (ncdbGetAdsName(name, id) != Nc::eOk) return RTERROR;
  ads_name_set(name, entres);
  return RTNORM;
}

int ncedNEntSelP(const wchar_t* prompt, ads_name entres, ads_point ptres, int, ads_matrix xformres,
                 resbuf** refstkres) {
  if (refstkres) *refstkres = nullptr;
  int rc = ncedEntSel(prompt, entres, ptres);
  if (rc != RTNORM) return rc;
  if (xformres)
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) xformres[i][j] = i == j ? 1.0 : 0.0;
  NcDbObjectId id;
  ncdbGetObjectId(id, entres);
  NcDbEntityPointer ent(id, NcDb::kForRead);
  // An entity of a block definition: find a reference to its block in the current space.
  NcDbObjectId owner = ent ? ent->ownerId() : NcDbObjectId();
  NcDbDatabase* db = working();
  if (!db || owner == db->modelSpaceId() || owner == db->paperSpaceId()) return RTNORM;
  for (NcDbObjectId e : nced::spaceEntities(db)) {
    NcDbObjectPointer<NcDbBlockReference> ref(e, NcDb::kForRead);
    if (!ref || ref->blockTableRecord() != owner) continue;
    NcGeMatrix3d m = ref->blockTransform();
    if (xformres)
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) xformres[i][j] = m(i, j);
    if (refstkres) {
      ads_name refName;
      ncdbGetAdsName(refName, e);
      *refstkres = ncutBuildList(RTENAME, refName, 0);
    }
    break;
  }
  return RTNORM;
}

namespace {

enum class VarKind { Short, Real, Text, Point };

resbuf* setValue(resbuf* rb, VarKind kind, double number, const std::wstring& text, const ads_point p = nullptr) {
  switch (kind) {
    case VarKind::Short: rb->restype = RTSHORT, rb->resval.rint = static_cast<short>(number); break;
    case VarKind::Real: rb->restype = RTREAL, rb->resval.rreal = number; break;
    case VarKind::Text: {
      rb->restype = RTSTR;
      auto* s = static_cast<wchar_t*>(std::malloc((text.size() + 1) * sizeof(wchar_t)));
      std::wmemcpy(s, text.c_str(), text.size() + 1);
      rb->resval.rstring = s;
      break;
    }
    case VarKind::Point:
      rb->restype = RT3DPOINT;
      for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = p ? p[i] : 0;
      break;
  }
  return rb;
}

std::wstring recordName(NcDbObjectId id) {
  NcDbObjectPointer<NcDbSymbolTableRecord> rec(id, NcDb::kForRead);
  std::wstring name;
  if (rec) rec->getName(name);
  return name;
}

double numberOf(const resbuf* v) {
  switch (v->restype) {
    case RTSHORT: return v->resval.rint;
    case RTLONG: return v->resval.rlong;
    case RTREAL: return v->resval.rreal;
    default: return 0;
  }
}

bool isNumber(const resbuf* v) { return v->restype == RTSHORT || v->restype == RTLONG || v->restype == RTREAL; }

}  // namespace

int ncedGetVar(const wchar_t* sym, resbuf* result) {
  if (!sym || !result) return RTERROR;
  result->rbnext = nullptr;
  std::wstring name = UserUpper(sym);
  NcDbDatabase* db = working();
  if (name == L"LASTPOINT") {
    UserPoint p = KvCurrentUser().LastPoint();
    ads_point pt = {p.x, p.y, p.z};
    setValue(result, VarKind::Point, 0, L"", pt);
    return RTNORM;
  }
  if (name == L"CMDACTIVE") return setValue(result, VarKind::Short, ncedEditor()->activeCommands().empty() ? 0 : 1, L""), RTNORM;
  if (name == L"CVPORT")
    return setValue(result, VarKind::Short, db && !db->tilemode() ? ncdbCurViewportNumber(db) : 2, L""), RTNORM;
  if (name == L"DWGNAME") {
    NcApDocument* doc = curDoc();
    return setValue(result, VarKind::Text, 0, doc ? doc->docTitle() : L""), RTNORM;
  }
  if (db) {
    if (name == L"TILEMODE") return setValue(result, VarKind::Short, db->tilemode() ? 1 : 0, L""), RTNORM;
    if (name == L"INSUNITS") return setValue(result, VarKind::Short, db->insunits(), L""), RTNORM;
    if (name == L"OSMODE") return setValue(result, VarKind::Short, db->osmode(), L""), RTNORM;
    if (name == L"ATTREQ") return setValue(result, VarKind::Short, db->attreq(), L""), RTNORM;
    if (name == L"TEXTSIZE") return setValue(result, VarKind::Real, db->textsize(), L""), RTNORM;
    if (name == L"CLAYER") return setValue(result, VarKind::Text, 0, recordName(db->clayer())), RTNORM;
    if (name == L"TEXTSTYLE") return setValue(result, VarKind::Text, 0, recordName(db->textstyle())), RTNORM;
  }
  auto it = state().otherVars.find(name);
  if (it == state().otherVars.end()) return RTERROR;
  if (auto n = UserParseNumber(it->second)) {
    if (*n == std::floor(*n) && std::fabs(*n) < 32768) return setValue(result, VarKind::Short, *n, L""), RTNORM;
    return setValue(result, VarKind::Real, *n, L""), RTNORM;
  }
  return setValue(result, VarKind::Text, 0, it->second), RTNORM;
}

int ncedSetVar(const wchar_t* sym, const resbuf* val) {
  if (!sym || !val) return RTERROR;
  std::wstring name = UserUpper(sym);
  NcDbDatabase* db = working();
  auto text = [&]() -> std::wstring { return val->restype == RTSTR && val->resval.rstring ? val->resval.rstring : L""; };
  if (name == L"CMDACTIVE" || name == L"CVPORT" || name == L"DWGNAME" || name == L"LASTPOINT") {
    if (name != L"LASTPOINT" || (val->restype != RTPOINT && val->restype != RT3DPOINT)) return RTERROR;
    KvCurrentUser().SetLastPoint({val->resval.rpoint[0], val->resval.rpoint[1], val->restype == RT3DPOINT ? val->resval.rpoint[2] : 0});
    return RTNORM;
  }
  if (db && (name == L"TILEMODE" || name == L"INSUNITS" || name == L"OSMODE" || name == L"ATTREQ" || name == L"TEXTSIZE")) {
    if (!isNumber(val)) return RTERROR;
    double n = numberOf(val);
    if (name == L"TILEMODE") return db->setTilemode(n != 0) == Nc::eOk ? RTNORM : RTERROR;
    if (name == L"INSUNITS") return db->setInsunits(static_cast<NcDb::UnitsValue>(static_cast<int>(n))) == Nc::eOk ? RTNORM : RTERROR;
    if (name == L"OSMODE") return db->setOsmode(static_cast<std::int16_t>(n)) == Nc::eOk ? RTNORM : RTERROR;
    if (name == L"ATTREQ") return db->setAttreq(static_cast<std::int16_t>(n)) == Nc::eOk ? RTNORM : RTERROR;
    return db->setTextsize(n) == Nc::eOk ? RTNORM : RTERROR;
  }
  if (db && (name == L"CLAYER" || name == L"TEXTSTYLE")) {
    if (val->restype != RTSTR) return RTERROR;
    NcDbObjectId table = name == L"CLAYER" ? db->layerTableId() : db->textStyleTableId();
    NcDbObjectPointer<NcDbSymbolTable> t(table, NcDb::kForRead);
    NcDbObjectId id;
    if (!t || t->getAt(text().c_str(), id) != Nc::eOk) return RTERROR;
    t.close();
    return (name == L"CLAYER" ? db->setClayer(id) : db->setTextstyle(id)) == Nc::eOk ? RTNORM : RTERROR;
  }
  if (isNumber(val)) {
    std::wostringstream s;
    s << numberOf(val);
    state().otherVars[name] = s.str();
  } else if (val->restype == RTSTR) {
    state().otherVars[name] = text();
  } else {
    return RTERROR;
  }
  return RTNORM;
}

int ncedTrans(const ads_point pt, const resbuf*, const resbuf*, int, ads_point result) {
  if (!pt || !result) return RTERROR;
  for (int i = 0; i < 3; ++i) result[i] = pt[i];
  return RTNORM;
}
