// The receiver dialog worked on screen: what is typed and clicked lands in the new receiver's records, a
// refused number shows its message and keeps the dialog, Cancel inserts nothing.
#include <gtest/gtest.h>

#include "catalogue/ElemSelectDialog.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/ReceiverCommands.h"
#include "elements/receivers/tests/RoomFixture.h"
#include "host/gui/dialog/tests/WindowUser.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>

namespace {

class ReceiverWindow : public RoomTest
{
protected:
    void SetUp() override
    {
        RoomTest::SetUp();
        AddCatalogueResources(m_module);
    }
    WindowUser m_window;
};

// Picks an entry of a drop-down list from its opened list, as the person does.
void Choose(QComboBox* combo, const QString& entry)
{
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(index, 0)).center());
    if (view->isVisible())
        combo->hidePopup();
}

QComboBox* Combo(CFormWindow& w, int id)
{
    QWidget* widget = w.ControlWidget(id);
    return qobject_cast<QComboBox*>(widget);
}

TEST_F(ReceiverWindow, TypedAndClickedValuesLandInTheReceiversRecords)
{
    KvScopedUser scope(m_window);
    ModIntInRootDic(L"KV_SCHEME_PREF", 272, 0);
    m_window.Expect(L":answer ok \"В окне <Cos> использована запятая в качестве разделительного знака\"\n10,10");
    m_window.drivers.push_back([](CFormWindow& w) {
        Choose(Combo(w, 37529), QStringLiteral("Электродвигатели"));
        person::Type(w.ControlWidget(1022), QStringLiteral("M7"));
        person::Type(w.ControlWidget(1050), QStringLiteral("2700"));
        person::Type(w.ControlWidget(1051), QStringLiteral("0,9"));
        person::Click(w.ControlWidget(IDOK));
        // Refused: the dialog stays with what was typed.
        ASSERT_TRUE(w.Form().IsOpen());
        EXPECT_EQ(qobject_cast<QLineEdit*>(w.ControlWidget(1051))->text(), QStringLiteral("0,9"));
        person::Type(w.ControlWidget(1051), QStringLiteral("0.9"));
        SaveScreenshot(w, "receiver");
        person::Click(w.ControlWidget(IDOK));
    });
    NcDbObjectIdArray elems;
    ASSERT_TRUE(InsertReceiverElems(elems, CString(), 1));
    EXPECT_TRUE(m_window.Verify());
    ASSERT_EQ(elems.size(), 1u);
    CInsertReceiverDialog r;
    r.ReadElemData(elems.front(), elems.front(), false);
    EXPECT_EQ(r.m_sDesignation, L"M7");
    EXPECT_NEAR(r.Snom, 3.0, 1e-9);
    EXPECT_NEAR(r.CosFi, 0.9, 1e-9);
    EXPECT_EQ(r.ClassName, L"Двигатель асинхронный");
}

TEST_F(ReceiverWindow, CancelInsertsNothing)
{
    KvScopedUser scope(m_window);
    const size_t before = Entities().size();
    m_window.drivers.push_back([](CFormWindow& w) {
        person::Type(w.ControlWidget(1022), QStringLiteral("M9"));
        person::Click(w.ControlWidget(IDCANCEL));
    });
    NcDbObjectIdArray elems;
    EXPECT_FALSE(InsertReceiverElems(elems, CString(), 1));
    EXPECT_TRUE(elems.empty());
    EXPECT_EQ(Entities().size(), before);
}

} // namespace
