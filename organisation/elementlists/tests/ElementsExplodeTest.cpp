// The explode of connection objects: an object whose pieces all go into the drawing is replaced by them; one
// whose pieces the drawing refuses part-way stays alone as it was, with no piece of it left beside it.
#include <gtest/gtest.h>

#include <vector>

#include "connections/object/ZT_Connect.h"
#include "drawingdata/tests/RecordFixture.h"
#include "organisation/elementlists/ElementsExplode.h"
#include "platform/nrx/NcDbEntities.h"

namespace {

// A connection object whose explode yields the pieces made by pieces(), a null one standing for a piece the
// drawing cannot take.
class CPiecesConnect : public ZT_Connect {
 public:
  explicit CPiecesConnect(int lines, bool refused) : m_lines(lines), m_refused(refused) {}
  Nc::ErrorStatus explode(std::vector<NcDbEntity*>& out) const override {
    for (int i = 0; i < m_lines; ++i) out.push_back(new NcDbLine({double(i), 0, 0}, {double(i), 1, 0}));
    if (m_refused) {
      out.push_back(nullptr);
      out.push_back(new NcDbLine({0, 5, 0}, {1, 5, 0}));
    }
    return Nc::eOk;
  }

 private:
  int m_lines;
  bool m_refused;
};

class ElementsExplodeTest : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    ZT_Connect::rxInit();
    ncrxBuildClassHierarchy();
  }
  // The entities of model space that are not erased.
  std::vector<NcDbObjectId> Live() {
    std::vector<NcDbObjectId> ids;
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
    NcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; it && !it->done(); it->step()) {
      NcDbObjectId id;
      if (it->getEntityId(id) == Nc::eOk && !id.isErased()) ids.push_back(id);
    }
    delete it;
    return ids;
  }
};

TEST_F(ElementsExplodeTest, AnObjectIsReplacedByAllItsPiecesOrKeptWithNone) {
  const NcDbObjectId whole = addEntity(new CPiecesConnect(2, false));
  const NcDbObjectId broken = addEntity(new CPiecesConnect(3, true));
  ElementsExplode();
  EXPECT_NE(alerts.find(L"Ошибка при добавлении элемента в таблицу блоков"), std::wstring::npos);
  const std::vector<NcDbObjectId> live = Live();
  // The first object's two lines and the second object itself: none of its three appended lines stays.
  ASSERT_EQ(live.size(), 3u);
  EXPECT_TRUE(whole.isErased());
  EXPECT_FALSE(broken.isErased());
  int lines = 0;
  for (NcDbObjectId id : live) lines += NcDbObjectPointer<NcDbLine>(id, NcDb::kForRead).openStatus() == Nc::eOk;
  EXPECT_EQ(lines, 2);
}

}  // namespace
