#include "platform/nrx/NcDbPlotSettings.h"

#include <cstdio>
#include <cwchar>

namespace {

struct Media {
  std::wstring canonical, display;
  double width, height;
};

const std::vector<Media>& AllMedia() {
  static const std::vector<Media> media = [] {
    const struct {
      const char* name;
      double w, h;
    } iso[] = {{"A4", 210, 297}, {"A3", 297, 420}, {"A2", 420, 594}, {"A1", 594, 841}, {"A0", 841, 1189}};
    std::vector<Media> out;
    for (const auto& s : iso)
      for (bool across : {false, true}) {
        const double w = across ? s.h : s.w, h = across ? s.w : s.h;
        wchar_t canonical[64], display[64];
        std::swprintf(canonical, 64, L"ISO_%s_(%.2f_x_%.2f_MM)", s.name, w, h);
        std::swprintf(display, 64, L"ISO %s (%.2f x %.2f мм)", s.name, w, h);
        // (%s is the narrow size name.)
        out.push_back({canonical, display, w, h});
      }
    return out;
  }();
  return media;
}

const wchar_t* const kDevices[] = {L"PDF", L"SVG"};
const wchar_t* const kStyleSheets[] = {L"monochrome.ctb", L"grayscale.ctb", L"color.ctb"};

bool HasDevice(const std::wstring& name) {
  for (const wchar_t* d : kDevices)
    if (name == d) return true;
  return false;
}

const Media* FindMedia(const wchar_t* canonical) {
  if (!canonical) return nullptr;
  for (const Media& m : AllMedia())
    if (m.canonical == canonical) return &m;
  return nullptr;
}

}  // namespace

Nc::ErrorStatus NcDbPlotSettings::getPlotCfgName(const wchar_t*& name) const {
  name = m_device.c_str();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbPlotSettings::getCanonicalMediaName(const wchar_t*& name) const {
  name = m_media.c_str();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbPlotSettings::getCurrentStyleSheet(const wchar_t*& name) const {
  name = m_style.c_str();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbPlotSettings::getPlotPaperSize(double& width, double& height) const {
  return ncdbMediaPaperSize(m_media.c_str(), width, height) ? Nc::eOk : Nc::eInvalidInput;
}

Nc::ErrorStatus NcDbPlotSettingsValidator::plotDeviceList(NcArray<const wchar_t*>& list) const {
  list.assign(std::begin(kDevices), std::end(kDevices));
  return Nc::eOk;
}

Nc::ErrorStatus NcDbPlotSettingsValidator::plotStyleSheetList(NcArray<const wchar_t*>& list) const {
  list.assign(std::begin(kStyleSheets), std::end(kStyleSheets));
  return Nc::eOk;
}

Nc::ErrorStatus NcDbPlotSettingsValidator::setPlotCfgName(NcDbPlotSettings* s, const wchar_t* device,
                                                          const wchar_t* media) const {
  if (!s || !device || !HasDevice(device)) return Nc::eInvalidInput;
  if (media && !FindMedia(media)) return Nc::eInvalidInput;
  s->m_device = device;
  s->m_media = media ? media : AllMedia().front().canonical;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbPlotSettingsValidator::canonicalMediaNameList(NcDbPlotSettings* s,
                                                                  NcArray<const wchar_t*>& list) const {
  list.clear();
  if (!s || !HasDevice(s->m_device)) return Nc::eInvalidInput;
  for (const Media& m : AllMedia()) list.push_back(m.canonical.c_str());
  return Nc::eOk;
}

Nc::ErrorStatus NcDbPlotSettingsValidator::getLocaleMediaName(NcDbPlotSettings* s, int index,
                                                              const wchar_t*& name) const {
  if (!s || !HasDevice(s->m_device) || index < 0 || index >= static_cast<int>(AllMedia().size()))
    return Nc::eInvalidInput;
  name = AllMedia()[index].display.c_str();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbPlotSettingsValidator::setCanonicalMediaName(NcDbPlotSettings* s, const wchar_t* media) const {
  if (!s || !HasDevice(s->m_device) || !FindMedia(media)) return Nc::eInvalidInput;
  s->m_media = media;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbPlotSettingsValidator::setCurrentStyleSheet(NcDbPlotSettings* s, const wchar_t* sheet) const {
  if (!s || !sheet) return Nc::eInvalidInput;
  for (const wchar_t* known : kStyleSheets)
    if (std::wcscmp(known, sheet) == 0) {
      s->m_style = sheet;
      return Nc::eOk;
    }
  return Nc::eInvalidInput;
}

NcDbPlotSettingsValidator* ncdbPlotSettingsValidator() {
  static NcDbPlotSettingsValidator validator;
  return &validator;
}

bool ncdbMediaPaperSize(const wchar_t* canonicalName, double& width, double& height) {
  const Media* m = FindMedia(canonicalName);
  if (!m) return false;
  width = m->width, height = m->height;
  return true;
}
