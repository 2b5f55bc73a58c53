// The layers panel as a person works it: it lists the drawing's layers; a click turns a layer off (its
// entities leave the view) and U brings it back; a click makes a layer current. Each change is a -LAYER
// command the window runs. Each step saves a screenshot.

#include <QTest>

#include "host/Session.h"
#include "host/gui/GuiUser.h"
#include "host/gui/LayersPanel.h"
#include "host/gui/tests/GuiTestSupport.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"

using namespace guitest;

namespace {

class LayersPanelTest : public WindowTest
{
protected:
    NcDbObjectId Layer(const wchar_t* name, int colour)
    {
        auto* rec = new NcDbLayerTableRecord();
        rec->setName(name);
        rec->setColorIndex(static_cast<std::int16_t>(colour));
        NcDbObjectPointer<NcDbLayerTable> table(Db()->layerTableId(), NcDb::kForWrite);
        NcDbObjectId id;
        EXPECT_EQ(table->add(id, rec), Nc::eOk);
        rec->close();
        return id;
    }
    NcDbObjectPointer<NcDbLayerTableRecord> Record(NcDbObjectId id) { return {id, NcDb::kForRead}; }
    // How many pixels of the view are drawn red.
    int RedPixels()
    {
        const QImage image = View().grab().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
            {
                const QRgb p = image.pixel(x, y);
                n += qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90;
            }
        return n;
    }
    void ClickCell(const std::wstring& layer, CLayersPanel::Column column)
    {
        CLayersPanel& panel = Window().Layers();
        const int row = panel.RowOf(layer);
        ASSERT_GE(row, 0);
        QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, panel.visualItemRect(panel.item(row, column)).center());
    }
};

TEST_F(LayersPanelTest, ALayerTurnedOffLeavesTheViewUBringsItBackAndAClickMakesALayerCurrent)
{
    const NcDbObjectId light = Layer(L"Свет", 1);
    auto* line = new NcDbLine({0, 0, 0}, {100, 0, 0});
    line->setLayer(light);
    Add(line);
    Add(new NcDbLine({0, 50, 0}, {100, 50, 0}));
    ShowAll();
    GuiUser user(Window());
    KvScopedUser scope(user);
    CPerson person(Window());
    CLayersPanel& panel = Window().Layers();
    person.OnRequest([&] {
        Screenshot(Window(), "layers-panel");
        EXPECT_EQ(panel.rowCount(), 2);
        EXPECT_GE(panel.RowOf(L"0"), 0);
        ASSERT_GE(panel.RowOf(L"Свет"), 0);
        EXPECT_EQ(panel.item(panel.RowOf(L"0"), CLayersPanel::Current)->text(), QStringLiteral("✓"));
        EXPECT_GT(RedPixels(), 0);
        ClickCell(L"Свет", CLayersPanel::On);
    }, UserRequestKind::Command);
    person.OnRequest([&] {
        Screenshot(Window(), "layers-off");
        EXPECT_TRUE(Record(light)->isOff());
        EXPECT_TRUE(panel.item(panel.RowOf(L"Свет"), CLayersPanel::On)->text().isEmpty());
        EXPECT_EQ(RedPixels(), 0);
        Type(Window(), QStringLiteral("_U"));
    }, UserRequestKind::Command);
    person.OnRequest([&] {
        EXPECT_FALSE(Record(light)->isOff());
        EXPECT_GT(RedPixels(), 0);
        ClickCell(L"Свет", CLayersPanel::Current);
    }, UserRequestKind::Command);
    person.OnRequest([&] {
        Screenshot(Window(), "layers-current");
        EXPECT_EQ(Db()->clayer(), light);
        EXPECT_EQ(panel.item(panel.RowOf(L"Свет"), CLayersPanel::Current)->text(), QStringLiteral("✓"));
        EXPECT_TRUE(panel.item(panel.RowOf(L"0"), CLayersPanel::Current)->text().isEmpty());
        Window().close();
    }, UserRequestKind::Command);
    kvhost::CommandLoop(false);
    EXPECT_TRUE(person.Done());
}

} // namespace
