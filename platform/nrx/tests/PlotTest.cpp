#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbPlotSettings.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcDbViewport.h"
#include "platform/nrx/NcPlPlot.h"
#include "platform/nrx/NrxInternal.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(PlotSettings, DevicesListTheirMediaWithPaperSizes) {
  NcDbPlotSettingsValidator* v = ncdbPlotSettingsValidator();
  NcArray<const wchar_t*> devices;
  ASSERT_EQ(v->plotDeviceList(devices), Nc::eOk);
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_STREQ(devices[0], L"PDF");
  NcDbPlotSettings settings(true);
  // A device the host lacks is refused and changes nothing.
  EXPECT_EQ(v->setPlotCfgName(&settings, L"Плоттер"), Nc::eInvalidInput);
  NcArray<const wchar_t*> media;
  EXPECT_EQ(v->canonicalMediaNameList(&settings, media), Nc::eInvalidInput);
  ASSERT_EQ(v->setPlotCfgName(&settings, L"SVG"), Nc::eOk);
  ASSERT_EQ(v->canonicalMediaNameList(&settings, media), Nc::eOk);
  int a3 = -1;
  for (int i = 0; i < static_cast<int>(media.size()); ++i) {
    const wchar_t* display = nullptr;
    ASSERT_EQ(v->getLocaleMediaName(&settings, i, display), Nc::eOk);
    if (std::wstring(display) == L"ISO A3 (420.00 x 297.00 мм)") a3 = i;
  }
  ASSERT_GE(a3, 0);
  EXPECT_STREQ(media[a3], L"ISO_A3_(420.00_x_297.00_MM)");
  const wchar_t* none = nullptr;
  EXPECT_EQ(v->getLocaleMediaName(&settings, static_cast<int>(media.size()), none), Nc::eInvalidInput);
  ASSERT_EQ(v->setCanonicalMediaName(&settings, media[a3]), Nc::eOk);
  double w = 0, h = 0;
  ASSERT_EQ(settings.getPlotPaperSize(w, h), Nc::eOk);
  EXPECT_DOUBLE_EQ(w, 420);
  EXPECT_DOUBLE_EQ(h, 297);
  EXPECT_EQ(v->setCanonicalMediaName(&settings, L"Letter"), Nc::eInvalidInput);
}

class Plot : public testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("kv-plot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    hidden = layer(L"Скрытый", 1);
    line({0, 0, 0}, {100, 50, 0}, NcDbObjectId());
    line({0, 50, 0}, {100, 0, 0}, hidden);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  NcDbObjectId layer(const wchar_t* name, int color) {
    auto* rec = new NcDbLayerTableRecord();
    rec->setName(name);
    rec->setColorIndex(static_cast<std::int16_t>(color));
    NcDbObjectPointer<NcDbLayerTable> table(db.layerTableId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(table->add(id, rec), Nc::eOk);
    rec->close();
    return id;
  }
  void line(NcGePoint3d a, NcGePoint3d b, NcDbObjectId onLayer) {
    auto* l = new NcDbLine(a, b);
    if (!onLayer.isNull()) l->setLayer(onLayer);
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    EXPECT_EQ(ms->appendNcDbEntity(l), Nc::eOk);
    l->close();
  }
  NcPlPage page(double w, double h) {
    NcPlPage p;
    p.space = db.modelSpaceId();
    p.windowMin = NcGePoint2d(0, 0);
    p.windowMax = NcGePoint2d(100, 50);
    p.paperWidth = w, p.paperHeight = h;
    return p;
  }
  NcDbDatabase db;
  std::filesystem::path dir;
  NcDbObjectId hidden;
};

TEST_F(Plot, PdfHoldsAPagePerSheetOnItsPaper) {
  const std::filesystem::path file = dir / "два.pdf";
  ASSERT_EQ(ncplPlotPages(&db, {page(420, 297), page(210, 297)}, L"PDF", nrx::fromUtf8(file.string())), Nc::eOk);
  const std::string pdf = ReadAll(file);
  ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
  EXPECT_EQ(Count(pdf, "/Type /Page %"), 2u);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 1190.55"), std::string::npos);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 595.27"), std::string::npos);
}

TEST_F(Plot, SvgLeavesOutLayersOutsideThePageSet) {
  const std::filesystem::path all = dir / "all.svg", some = dir / "some.svg";
  ASSERT_EQ(ncplPlotPages(&db, {page(297, 210)}, L"SVG", nrx::fromUtf8(all.string())), Nc::eOk);
  NcPlPage only0 = page(297, 210);
  only0.layers = {L"0"};
  ASSERT_EQ(ncplPlotPages(&db, {only0}, L"SVG", nrx::fromUtf8(some.string())), Nc::eOk);
  // The red line of the other layer is in the whole picture only.
  EXPECT_NE(ReadAll(all).find("rgb(100%,0%,0%)"), std::string::npos);
  EXPECT_EQ(ReadAll(some).find("rgb(100%,0%,0%)"), std::string::npos);
  EXPECT_NE(ReadAll(some).find("<path"), std::string::npos);
}

TEST_F(Plot, RefusesWhatNoDeviceWrites) {
  const std::wstring file = nrx::fromUtf8((dir / "x.svg").string());
  EXPECT_EQ(ncplPlotPages(&db, {page(297, 210), page(297, 210)}, L"SVG", file), Nc::eInvalidInput);
  EXPECT_EQ(ncplPlotPages(&db, {}, L"PDF", file), Nc::eInvalidInput);
  EXPECT_EQ(ncplPlotPages(&db, {page(297, 210)}, L"Плоттер", file), Nc::eInvalidInput);
  EXPECT_EQ(ncplPlotPages(&db, {page(297, 210)}, L"PDF", nrx::fromUtf8((dir / "нет/x.pdf").string())),
            Nc::eFileAccessErr);
  EXPECT_FALSE(std::filesystem::exists(dir / "x.svg"));
}

// A drawing file's picture for a window: what the plot draws, fitted with a margin over white; a ".dwg"
// name reads the ".dxf" beside it.
TEST_F(Plot, AFilesPictureFitsItsModelSpaceIntoTheWindow) {
  const std::filesystem::path file = dir / "знак.dxf";
  ASSERT_EQ(db.saveAs(nrx::fromUtf8(file.string()).c_str()), Nc::eOk);
  std::vector<std::uint32_t> pixels;
  const std::wstring dwg = nrx::fromUtf8((dir / "знак.dwg").string());
  ASSERT_EQ(ncplPlotFilePicture(dwg.c_str(), 60, 40, pixels), Nc::eOk);
  ASSERT_EQ(pixels.size(), 60u * 40u);
  auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * 60 + static_cast<std::size_t>(x)]; };
  // The lines cross in the middle; the margin and the bands the wider window leaves are white.
  EXPECT_NE(at(30, 20), 0xFFFFFFu);
  EXPECT_EQ(at(0, 0), 0xFFFFFFu);
  EXPECT_EQ(at(59, 2), 0xFFFFFFu);
  const auto reddish = [](std::uint32_t p) { return (p >> 16 & 0xFFu) > (p >> 8 & 0xFFu) + 40; };
  EXPECT_NE(std::count_if(pixels.begin(), pixels.end(), reddish), 0) << "the red line of the other layer";
  EXPECT_NE(ncplPlotFilePicture(nrx::fromUtf8((dir / "нет.dwg").string()).c_str(), 60, 40, pixels), Nc::eOk);
  EXPECT_EQ(ncplPlotFilePicture(dwg.c_str(), 0, 40, pixels), Nc::eInvalidInput);
}

}  // namespace
