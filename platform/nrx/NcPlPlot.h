#pragma once
// The host offers here: the plot engine that plots windows of a drawing's spaces through a plot device, to
// paper or to a file, one page each.
// Our stand-in: the devices write files through cairo, "PDF" one file of all the pages, "SVG" one file of one
// page. A page is a window of a space block (model space, or a layout's paper space with what its floating
// viewports show of model space, clipped to them and without the layers frozen in them) fitted to its paper
// and centred; colours as on a light page (colour 7 black), line weights in paper millimetres, texts in the
// ISO 3098 face at their heights.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"
#include "platform/nrx/NcRx.h"

class NcDbDatabase;

struct NcPlPage {
  NcDbObjectId space;          // the block table record of the space plotted
  NcGePoint2d windowMin, windowMax;
  double paperWidth = 210, paperHeight = 297;  // millimetres
  // The layers plotted by name (any case); empty: every layer that is on and thawed. A named layer is plotted
  // only while it is on and thawed too.
  std::vector<std::wstring> layers;
};

// Writes the pages to the file through the device ("PDF" or "SVG"); eInvalidInput for another device, no
// pages or several SVG pages, eFileAccessErr when the file cannot be written.
Nc::ErrorStatus ncplPlotPages(NcDbDatabase* db, const std::vector<NcPlPage>& pages, const wchar_t* device,
                              const std::wstring& fileName);

// The picture of a drawing file's model space for a window of width by height pixels, drawn as a page is
// plotted (a point a pixel) and fitted into it with a margin, over white: 32-bit pixels 0x00RRGGBB, row by
// row from the top. A drawing with nothing drawn gives the white picture. The read's status for a file that
// cannot be read; eInvalidInput for an empty picture.
Nc::ErrorStatus ncplPlotFilePicture(const wchar_t* fileName, int width, int height, std::vector<std::uint32_t>& pixels);

// The model space of a drawing as a PNG picture of width by height pixels, drawn as a page is plotted (a point
// a pixel): the window given, or the extents with a margin. eInvalidInput for no drawing or an empty
// picture, eFileAccessErr when the file cannot be written.
Nc::ErrorStatus ncplPlotModelPng(NcDbDatabase* db, const NcGePoint2d* windowMin, const NcGePoint2d* windowMax,
                                 int width, int height, const std::wstring& fileName);

// The host's publishing module: the only application ncedNrxLoad loads here (RTNORM); any other name gives
// RTERROR.
inline constexpr const wchar_t* kNcPublisherModule = L"ncpublish.nrx";
int ncedNrxLoad(const wchar_t* appName);

// A publish entry: a drawing file and one of its layouts.
class NcPlDSDEntry {
 public:
  void setDwgName(const wchar_t* name) { m_dwg = name ? name : L""; }
  const wchar_t* dwgName() const { return m_dwg.c_str(); }
  void setLayout(const wchar_t* name) { m_layout = name ? name : L""; }
  const wchar_t* layout() const { return m_layout.c_str(); }

 private:
  std::wstring m_dwg, m_layout;
};

// A publishing job: its entries, sheet type (6: one multi-sheet file), project path and destination.
class NcPlDSDData {
 public:
  void setSheetType(int type) { m_type = type; }
  int sheetType() const { return m_type; }
  void setProjectPath(const wchar_t* path) { m_project = path ? path : L""; }
  const wchar_t* projectPath() const { return m_project.c_str(); }
  void setDestinationName(const wchar_t* name) { m_destination = name ? name : L""; }
  const wchar_t* destinationName() const { return m_destination.c_str(); }
  void setDSDEntries(const std::vector<NcPlDSDEntry>& entries) { m_entries = entries; }
  const std::vector<NcPlDSDEntry>& getDSDEntries() const { return m_entries; }
  void setPromptForDwfName(bool prompt) { m_prompt = prompt; }
  bool promptForDwfName() const { return m_prompt; }

 private:
  int m_type = 0;
  std::wstring m_project, m_destination;
  std::vector<NcPlDSDEntry> m_entries;
  bool m_prompt = true;
};

// Runs a job of sheet type 6 through the loaded publisher, on the database the entries' layouts belong to:
// one PDF at the destination with a page per entry on ISO A3 across, a layout's paper space or the model
// layout's model space at its extents. eNotApplicable before the publisher is loaded, eInvalidInput for
// another sheet type, no entries or a layout the database lacks; the plot's status otherwise.
Nc::ErrorStatus ncplPublishExecute(NcDbDatabase* db, const NcPlDSDData& data);
