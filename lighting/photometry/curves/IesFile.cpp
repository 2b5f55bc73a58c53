// The IES LM-63 reader: the keyword lines, the lamp and ballast data, every horizontal plane scaled to candela
// per 1000 lm of lamp flux, and the four main planes: for type C from the planes of those angles or by
// interpolation, for types B and A from the intensities that lie in those planes.

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

#include "lighting/photometry/curves/CurveFlags.h"
#include "drawingdata/UnsetValue.h"
#include "lighting/photometry/curves/CurveReport.h"
#include "lighting/photometry/curves/MainCurves.h"
#include "lighting/photometry/curves/PhotometricFiles.h"
#include "lighting/photometry/curves/PhotometricText.h"
#include "platform/mfc/MessageBox.h"

using namespace kv::photometry;

namespace {

// A number of the file as a count: cut to an integer, values beyond any table kept beyond it.
int ToCount(double v) { return static_cast<int>(std::clamp(v, -1.0e6, 1.0e6)); }

CString Text(const wchar_t* format, const CString& path) {
  CString text;
  text.Format(format, path.GetString());
  return text;
}

// The value text of a keyword line: what follows the keyword, without blanks, carriage returns and line feeds
// at its ends.
std::wstring KeywordText(const std::wstring& line, std::size_t at, std::size_t length) {
  std::wstring value = TrimBlanks(line.substr(at + length));
  TrimCharAtEnds(value, L'\r');
  TrimCharAtEnds(value, L'\n');
  return value;
}

// The value text of keyword (found at `at` in the line) into a string field.
void GetIesKeywordValue(const std::wstring& line, std::size_t at, std::size_t length, CString& field) {
  field = KeywordText(line, at, length).c_str();
}

// The same into a character buffer of size characters, cut to fit.
void CopyIesKeywordValue(const std::wstring& line, std::size_t at, std::size_t length, wchar_t* field,
                         std::size_t size) {
  CopyTextCut(field, size, KeywordText(line, at, length));
}

// Appends " " and text to a buffer, cut to fit.
void AppendCut(wchar_t* field, std::size_t size, const std::wstring& text) {
  CopyTextCut(field, size, std::wstring(field) + L" " + text);
}

// The keyword lines up to "TILT=": their texts into the record; the index of the TILT line, or the line count
// when there is none.
std::size_t ReadKeywords(const std::vector<std::wstring>& lines, LumDataStruct& d) {
  const wchar_t* const keywords[] = {L"[MANUFAC]", L"[LUMCAT]", L"[LUMINAIRE]", L"[LAMPCAT]",
                                     L"[LAMP]",    L"[OTHER]",  L"[MORE]"};
  LampSetRecord& set = d.LampSets[0];
  int last = -1;
  std::size_t i = 1;
  for (; i < lines.size(); ++i) {
    const std::wstring& l = lines[i];
    if (l.find(L"TILT=") != std::wstring::npos) break;
    for (int k = 0; k < 7; ++k) {
      const std::size_t at = l.find(keywords[k]), length = std::wcslen(keywords[k]);
      if (at == std::wstring::npos) continue;
      switch (k) {
        case 0: GetIesKeywordValue(l, at, length, d.Factory); break;
        case 1: GetIesKeywordValue(l, at, length, d.Mark); break;
        case 2: GetIesKeywordValue(l, at, length, d.Description); break;
        case 3: CopyIesKeywordValue(l, at, length, set.LampType, LampSetRecord::kTextSize); break;
        case 4: CopyIesKeywordValue(l, at, length, set.LampText, LampSetRecord::kLongTextSize); break;
        case 5: break;  // [OTHER]: the text is dropped
        case 6: {
          const std::wstring more = KeywordText(l, at, length);
          if (last == 0) d.Factory += (L" " + more).c_str();
          if (last == 1) d.Mark += (L" " + more).c_str();
          if (last == 2) d.Description += (L" " + more).c_str();
          if (last == 3) AppendCut(set.LampType, LampSetRecord::kTextSize, more);
          if (last == 4) AppendCut(set.LampText, LampSetRecord::kLongTextSize, more);
          break;
        }
      }
      if (k < 6) last = k;
    }
  }
  return i;
}

// Length, width and height (mm) from the width, length and height of the header; other signs keep them.
void Dimensions(LumDataStruct& d, double w, double lg, double ht) {
  const double aw = std::fabs(w), al = std::fabs(lg), ah = std::fabs(ht);
  if (w == 0 && lg == 0 && ht == 0) {
    d.SizeL1 = d.SizeB1 = d.SizeH1 = kUnsetValue;
  } else if (w < 0 && lg == 0) {
    d.SizeL1 = aw, d.SizeB1 = 0, d.SizeH1 = ht == 0 ? kUnsetValue : ah;
  } else if (w == 0 && lg > 0 && ht < 0) {
    d.SizeL1 = al, d.SizeB1 = 0, d.SizeH1 = ah;
  } else if (w > 0 && lg == 0 && ht < 0) {
    d.SizeL1 = aw, d.SizeB1 = 0, d.SizeH1 = ah;
  } else if (w != 0 && lg != 0) {
    d.SizeL1 = std::max(al, aw), d.SizeB1 = std::min(al, aw), d.SizeH1 = ht == 0 ? kUnsetValue : ah;
  }
}

// The rows whose horizontal angle is exactly a (the last such row), 0 when none is.
int RowOfAngle(const LumDataStruct& d, float a) {
  int row = 0;
  for (int i = 1; i <= d.PlaneCount; ++i)
    if (d.PlaneTable[i][0] == a) row = i;
  return row;
}

class CIesMainPlanes {
 public:
  CIesMainPlanes(LumDataStruct& d, const CString& path, CCurveReport& report) : d(d), path(path), report(report) {}

  // Type C: false when the first and last horizontal angles are none of the known symmetries.
  bool TypeC() {
    const int n = d.PlaneCount;
    const double first = d.PlaneTable[1][0], last = d.PlaneTable[n][0];
    auto copy = [&](int main, int row) { CopyPlaneToMainCurve(d, main, row); };
    if (first == 0 && last == 0) {
      for (int m = 1; m <= 4; ++m) copy(m, 1);
    } else if (first == 0 && last == 90) {
      copy(1, 1), copy(2, n), copy(3, 1), copy(4, n);
    } else if (first == 0 && last == 180) {
      copy(1, 1), copy(3, n);
      if (!Plane(2, 90)) {
        if (n == 2)
          Pair(L"\nВ файле %s при симметрии 0-180 и типе фотометрии 1 число азимутальных углов равно 2 и в списке "
               L"азимутальных углов не найдено значение 90 град. Выполнена интерполяция",
               L"\nВ файле %s при симметрии 0-180 и 2-х азимутальных углах не найдено значение 90 град.");
        else
          Pair(L"\nВ файле %s при симметрии 0-180 и типе фотометрии 1 в списке азимутальных углов не найдено "
               L"значение 90 град. Выполнена интерполяция",
               L"\nВ файле %s при симметрии 0-180 не найдено значение 90 град.");
      }
      std::copy_n(d.MainCurves[2], LumCurveData::kAngles, d.MainCurves[4]);
    } else if (first == 0 && last >= 270 && last <= 360) {
      copy(1, 1);
      if (!Plane(2, 90))
        Pair(L"\nВ файле %s при ассиметричном распределении и типе фотометрии 1 в списке азимутальных углов "
             L"отсутствуют значения 90 град. Выполнена интерполяция",
             L"\nВ файле %s при полной ассиметрии не найдено значение 90 град.\n");
      if (!Plane(3, 180))
        Pair(L"\nВ файле %s при ассиметричном распределении и типе фотометрии 1 в списке азимутальных углов "
             L"отсутствуют значения 180 град. Выполнена интерполяция",
             L"\nВ файле %s при полной ассиметрии не найдено значение 180 град.\n");
      if (!Plane(4, 270))
        Pair(L"\nВ файле при ассиметричном распределении и типе фотометрии 1 в списке азимутальных углов "
             L"отсутствуют значения 270 град. Выполнена интерполяция",
             L"\nВ файле %s при ассиметрии1 не найдено значение 270 град.\n");
    } else if (first == 90 && last == 270) {
      copy(2, 1);
      if (!Plane(3, 180)) {
        if (n == 2)
          Pair(L"\nВ файле %s при симметрии 0-180 и типе фотометрии 1 число азимутальных углов равно 2 и в списке "
               L"азимутальных углов не найдено значение 90 град. Выполнена интерполяция",
               L"\nВ файле %s при симметрии1 0-180 и 2-х азимутальных углах не найдено значение 90 град.");
        else
          Pair(L"\nВ файле %s при симметрии 90-270 в списке азимутальных углов отсутствуют значения 180 град. "
               L"Выполнена интерполяция",
               L"\nВ файле %s  при симметрии1 90-270 не найдено значение 180 град.\n");
      }
      std::copy_n(d.MainCurves[3], LumCurveData::kAngles, d.MainCurves[1]);
      if (const int row = RowOfAngle(d, 270)) copy(4, row);
    } else {
      return false;
    }
    return true;
  }

  // Types B and A: 1 read, 0 refused with its own messages, -1 a symmetry not recognised.
  int TypeBA(int z, float firstVertical) {
    const int n = d.PlaneCount, g = d.GammaCount;
    if (firstVertical == -90.0f && z < 0) {
      if (ShowIesVerticalZeroError) {
        CString text;
        text.Format(L"\nВ файле %s при несимметрии 90-270 и типе фотометрии 2(3) в списке полярных углов не найдено "
                    L"значение 0 град. Необходимо обратиться к разработчику программы\n%s",
                    path.GetString(), kCurveQuestion);
        report.Log(text);
        ShowCurveFlagBox(ShowIesVerticalZeroError, text);
      }
      report.Print(Text(L"\nВ файле %s при несимметрии2(3) 90-270 не найдено значение 0 град.", path));
      return 0;
    }
    const double first = d.PlaneTable[1][0], last = d.PlaneTable[n][0];
    if (first == 0 && last == 90) {
      Along(1, z, firstVertical);
      Across(d.MainCurves[2], 1, n, 1, z);
      Across(d.MainCurves[4], 1, n, 1, z);
      return 1;
    }
    if (first == -90 && last == 90 && (firstVertical == 0.0f || firstVertical == -90.0f)) {
      const int r0 = RowOfAngle(d, 0);
      if (!r0) {
        if (ShowIesHorizontalZeroError) {
          CString text;
          text.Format(L"\nВ файле %s при ассиметрии 0-180 и типе фотометрии 2(3) в списке азимутальных углов не "
                      L"найдено значение 0 град. Необходимо обратиться к разработчику программы\n%s",
                      path.GetString(), kCurveQuestion);
          report.Log(text);
          ShowCurveFlagBox(ShowIesHorizontalZeroError, text);
        }
        report.Print(Text(L"\nВ файле %s при асимметрии2(3)0-180 не найдено значение 0 град.", path));
        return 0;
      }
      Along(r0, z, firstVertical);
      Across(d.MainCurves[2], r0, 1, -1, z);
      Across(d.MainCurves[4], r0, n, 1, z);
      return 1;
    }
    (void)g;
    return -1;
  }

 private:
  // Main curve `main` from the row of angle a, else interpolated there; false when it was interpolated.
  bool Plane(int main, float a) {
    if (const int row = RowOfAngle(d, a)) {
      CopyPlaneToMainCurve(d, main, row);
      return true;
    }
    InterpolateMainCurve(d, main, a, false);
    return false;
  }
  void Pair(const wchar_t* logged, const wchar_t* printed) { report.Pair(Text(logged, path), Text(printed, path)); }

  // C0 and C180 along the vertical angles of one horizontal plane.
  void Along(int row, int z, float firstVertical) {
    const int g = d.GammaCount;
    if (firstVertical == 0.0f) {
      CopyPlaneToMainCurve(d, 1, row);
      CopyPlaneToMainCurve(d, 3, row);
    } else if (firstVertical == -90.0f) {
      for (int j = 0; j < g - z; ++j) d.MainCurves[1][j] = d.PlaneTable[row][z + j + 1];
      for (int k = 0; k <= z; ++k) d.MainCurves[3][k] = d.PlaneTable[row][z - k + 1];
    }
  }

  // At each gamma γ, the intensity at vertical 0 of the first row from `from` (stepping by step up to `to`)
  // whose |H| reaches γ, or between it and the row met before it.
  void Across(float* curve, int from, int to, int step, int z) {
    const int g = d.GammaCount;
    auto i0 = [&](int r) { return static_cast<double>(d.PlaneTable[r][z + 1]); };
    for (int j = 0; j < g - z; ++j) {
      const double gamma = d.MainCurves[0][j];
      for (int r = from; step > 0 ? r <= to : r >= to; r += step) {
        const double h = std::fabs(d.PlaneTable[r][0]);
        if (h < gamma) continue;
        if (h == gamma) {
          curve[j] = static_cast<float>(i0(r));
        } else if (r != from) {
          const double hp = std::fabs(d.PlaneTable[r - step][0]);
          if (h != hp) curve[j] = static_cast<float>(i0(r - step) + (i0(r) - i0(r - step)) / (h - hp) * (gamma - hp));
        }
        break;
      }
    }
  }

  LumDataStruct& d;
  const CString& path;
  CCurveReport& report;
};

CString FileTitle(const CString& path) {
  CString name = path;
  name.Replace(L'\\', L'/');
  name = name.Mid(name.ReverseFind(L'/') + 1);
  if (name.ReverseFind(L'.') > 0) name = name.Left(name.ReverseFind(L'.'));
  return name;
}

}  // namespace

int GetCurvesFromIesFile(CString path, LumDataStruct& data, bool readCurves) {
  std::vector<std::wstring> lines;
  int error = 0;
  if (!ReadPhotometricLines(path, lines, error)) {
    CString text;
    text.Format(L"Невозможно прочитать IES-файл %s. Код %d\n%s", path.GetString(), error, kCurveQuestion);
    ShowCurveFlagBox(ShowCurveErrors, text);
    return -1;
  }
  CCurveReport report(L"\\KVLoadReport.txt");
  LumDataStruct& d = data;
  d.ReferenceFlux = 1000.0;
  CopyTextCut(d.FormatLine, std::size(d.FormatLine), lines.empty() ? std::wstring() : lines[0]);
  d.LampSetCount = 1;
  LampSetRecord& set = d.LampSets[0];
  const std::size_t tilt = ReadKeywords(lines, d);
  if (set.LampType[0] == L'\0') CopyTextCut(set.LampType, LampSetRecord::kTextSize, set.LampText);
  if (tilt >= lines.size()) return RefuseCurveFile(path, L"В файле нет строки TILT=");
  if (d.Mark.IsEmpty()) d.Mark = FileTitle(path);

  // From here on one number at a time, whatever the line breaks.
  CNumberStream numbers(lines, tilt + 1);
  double v[13] = {};
  if (lines[tilt].find(L"TILT=INCLUDE") != std::wstring::npos) {
    // The lamp-to-luminaire geometry, the number of pairs, their angles and their factors.
    double geometry = 0, pairs = 0;
    if (!numbers.Next(geometry) || !numbers.Next(pairs) || pairs < 0 || pairs > LumCurveData::kMaxAngles)
      return RefuseCurveFile(path, L"Неверное описание наклона лампы (TILT=INCLUDE)");
    for (int i = 0; i < 2 * ToCount(pairs); ++i)
      if (!numbers.Next(v[0])) return RefuseCurveFile(path, L"Неверное описание наклона лампы (TILT=INCLUDE)");
  }
  for (double& x : v)
    if (!numbers.Next(x)) return RefuseCurveFile(path, L"Файл обрывается до конца заголовка");
  const int lamps = std::max(1, ToCount(v[0]));  // no lamp count divides by one lamp
  const double lumens = static_cast<float>(v[1]), multiplier = static_cast<float>(v[2]);
  // Absolute photometry (lumens -1, or none stated): the candelas are the luminaire's own.
  const bool absolute = lumens <= 0;
  set.LampCount = lamps;
  set.FluxPerLamp = lumens;
  d.CandelaMultiplier = multiplier;
  if (multiplier == 1.0 && lumens != -1.0 && lumens != 1000.0 && ShowIesVerticalZeroError && readCurves) {
    const CString text = Text(L"\nОшибка в файле %s. Признаки задания КСС в абсолютных значениях противоречат "
                              L"описанию IES-файла. Обработка файла будет продолжена",
                              path);
    report.Pair(text, text);
  }
  // The intensities are stored per 1000 lm of lamp flux, so the reference flux stays 1000 lm.
  const double factor = absolute ? multiplier : multiplier / (lumens * lamps / 1000.0);
  d.GammaCount = ToCount(v[3]);
  d.PlaneCount = ToCount(v[4]);
  d.PhotometricType = ToCount(v[5]);
  const double unit = ToCount(v[6]) == 1 ? 0.3048 : 1.0;
  Dimensions(d, static_cast<float>(v[7]) * 1000 * unit, static_cast<float>(v[8]) * 1000 * unit,
             static_cast<float>(v[9]) * 1000 * unit);
  d.BallastFactor = static_cast<float>(v[10]);
  d.BallastLampFactor = ToCount(v[11]);
  d.Power = static_cast<float>(v[12]);
  set.PowerPerLamp = d.Power / lamps;
  if (!readCurves) return 1;

  if (d.PhotometricType < 1 || d.PhotometricType > 3) {
    CString text;
    text.Format(L"В файле %s неизвестный тип фотометрии %d", path.GetString(), d.PhotometricType);
    AfxMessageBox(text, MB_OK);
    return 0;
  }
  const int g = d.GammaCount, n = d.PlaneCount;
  if (g < 1 || g > LumCurveData::kMaxAngles || n < 1 || n > LumCurveData::kMaxAngles) {
    CString reason;
    reason.Format(L"Число вертикальных (%d) или горизонтальных (%d) углов вне допустимых пределов (от 1 до %d)", g,
                  n, LumCurveData::kMaxAngles);
    return RefuseCurveFile(path, reason);
  }
  double x = 0;
  int z = -1;
  for (int k = 0; k < g; ++k) {
    if (!numbers.Next(x)) return RefuseCurveFile(path, L"Файл обрывается в списке вертикальных углов");
    d.MainCurves[0][k] = d.PlaneTable[0][k + 1] = static_cast<float>(x);
    if (d.PlaneTable[0][k + 1] == 0.0f) z = k;
  }
  const float firstVertical = d.PlaneTable[0][1];
  if (d.PhotometricType != 1 && z >= 0)
    for (int j = 1; j < g; ++j) d.MainCurves[0][j - 1] = z + j <= g ? d.PlaneTable[0][z + j] : 0.0f;
  for (int i = 1; i <= n; ++i) {
    if (!numbers.Next(x)) return RefuseCurveFile(path, L"Файл обрывается в списке горизонтальных углов");
    d.PlaneTable[i][0] = static_cast<float>(x);
  }
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= g; ++k) {
      if (!numbers.Next(x)) return RefuseCurveFile(path, L"Файл обрывается в значениях силы света");
      d.PlaneTable[i][k] = static_cast<float>(x * factor);
    }

  CIesMainPlanes planes(d, path, report);
  int recognised = 1;
  if (d.PhotometricType == 1) recognised = planes.TypeC() ? 1 : -1;
  else recognised = planes.TypeBA(z, firstVertical);
  if (recognised == 0) return 0;
  if (recognised < 0) {
    CString text;
    text.Format(L"Ошибка в файле %s\nНе установлен тип симметрии светильника\n%s", path.GetString(), kCurveQuestion);
    ShowCurveFlagBox(ShowCurveErrors, text);
    return 0;
  }
  if (absolute) {
    // Absolute candelas are brought to 1000 lm of the luminaire's own flux, which becomes the lamps' flux.
    const double flux = d.PhotometricType == 1 ? PlaneTableFlux(d) : MainCurvesFlux(d);
    if (flux > 0) {
      const float scale = static_cast<float>(1000.0 / flux);
      for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= g; ++k) d.PlaneTable[i][k] *= scale;
      for (int r = 1; r <= 4; ++r)
        for (float& value : d.MainCurves[r]) value *= scale;
      set.FluxPerLamp = flux / lamps;
    }
  }
  if (const int unformed = FirstUnformedMainCurve(d)) {
    ShowCurveFlagBox(ShowCurveErrors, UnformedCurveText(path, unformed));
    return unformed == 4 ? 1 : 0;
  }
  return 1;
}
