#pragma once
// The host offers here: the plot set-up of a layout or a page set-up (plot device, media, plot style table),
// the validator of the host application services that lists the plot devices, their media and the plot style
// tables and sets them, and the paper size of the media set.
// Our stand-in: the devices are the host's own file writers "PDF" and "SVG" (NcPlPlot.h); their media are the
// ISO sheets A4 to A0 upright and across, canonical names "ISO_A3_(420.00_x_297.00_MM)", display names
// "ISO A3 (420.00 x 297.00 мм)"; the style tables are a short fixed list that changes no colour. A plot
// settings object is a plain value here: it is not filed with the layouts.

#include <string>
#include <vector>

#include "platform/nrx/NcRx.h"

template <class T>
using NcArray = std::vector<T>;

class NcDbPlotSettings {
 public:
  explicit NcDbPlotSettings(bool modelType = true) : m_model(modelType) {}
  bool modelType() const { return m_model; }
  Nc::ErrorStatus getPlotCfgName(const wchar_t*& name) const;
  Nc::ErrorStatus getCanonicalMediaName(const wchar_t*& name) const;
  Nc::ErrorStatus getCurrentStyleSheet(const wchar_t*& name) const;
  // The paper of the media set, in millimetres, width across; eInvalidInput without a media.
  Nc::ErrorStatus getPlotPaperSize(double& width, double& height) const;

 private:
  friend class NcDbPlotSettingsValidator;
  bool m_model;
  std::wstring m_device, m_media, m_style;
};

class NcDbPlotSettingsValidator {
 public:
  // Names that stay valid for the session.
  Nc::ErrorStatus plotDeviceList(NcArray<const wchar_t*>& list) const;
  Nc::ErrorStatus plotStyleSheetList(NcArray<const wchar_t*>& list) const;
  // Sets the device (and a canonical media of it when given; else the device's first media);
  // eInvalidInput for a device the host does not have or a media it lacks, the settings unchanged.
  Nc::ErrorStatus setPlotCfgName(NcDbPlotSettings* settings, const wchar_t* device,
                                 const wchar_t* media = nullptr) const;
  // The canonical media names of the settings' device; eInvalidInput without a device.
  Nc::ErrorStatus canonicalMediaNameList(NcDbPlotSettings* settings, NcArray<const wchar_t*>& list) const;
  // The display name of the device's media at the index; eInvalidInput outside the list.
  Nc::ErrorStatus getLocaleMediaName(NcDbPlotSettings* settings, int index, const wchar_t*& name) const;
  Nc::ErrorStatus setCanonicalMediaName(NcDbPlotSettings* settings, const wchar_t* media) const;
  Nc::ErrorStatus setCurrentStyleSheet(NcDbPlotSettings* settings, const wchar_t* styleSheet) const;
};

// The plot-settings validator of the host application services.
NcDbPlotSettingsValidator* ncdbPlotSettingsValidator();
// The paper of a canonical media name, millimetres; false for a name the host does not know.
bool ncdbMediaPaperSize(const wchar_t* canonicalName, double& width, double& height);
