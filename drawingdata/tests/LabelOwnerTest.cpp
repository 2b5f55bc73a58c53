#include <gtest/gtest.h>

#include "drawingdata/tests/RecordFixture.h"
#include "drawingdata/LabelOwner.h"

namespace {

class LabelOwner : public RecordFixture {
 protected:
  // An element with a label; listed says whether the element's KVE_LABEL record names the label.
  void addLabelled(bool listed) {
    elem = addEntity();
    label = addEntity();
    nameOf(elem, elemName);
    nameOf(label, labelName);
    EXPECT_TRUE(AddExtDicRec(label, L"KVE_WHAT", Chain{ncutBuildList(60, 1, 330, elemName, 0)}));
    const ads_name none = {0, 0};
    EXPECT_TRUE(AddExtDicRec(elem, L"KVE_LABEL1", Chain{ncutBuildList(330, listed ? labelName : none, 0)}));
  }
  NcDbObjectId elem, label;
  ads_name elemName, labelName;
};

TEST_F(LabelOwner, EntitiesThatAreNoLabelsAreTheirOwnPartners) {
  NcDbObjectId plain = addEntity();
  NcDbObjectId marked = addElement(L"KVE_WHAT", ncutBuildList(60, 5, 0));
  for (auto [id, role] : {std::pair{plain, 0}, std::pair{marked, 5}}) {
    NcDbObjectId partner;
    EXPECT_EQ(GetLabelElem(id, partner), role);
    EXPECT_EQ(partner, id);
    EXPECT_EQ(GetLabelState(id), role);
  }
}

TEST_F(LabelOwner, ALabelItsElementListsYieldsTheElement) {
  addLabelled(true);
  ads_name partner = {0, 0};
  EXPECT_EQ(GetLabelElem(labelName, partner), 1);
  EXPECT_TRUE(ads_name_equal(partner, elemName));
  EXPECT_EQ(GetLabelState(label), 1);
}

TEST_F(LabelOwner, BrokenLabelsReportMinusOneAndLeaveTheNameAlone) {
  addLabelled(false);
  EXPECT_EQ(GetLabelState(label), -1) << "the element does not list the label";

  addLabelled(true);
  NcDbObjectPointer<NcDbEntity>(elem, NcDb::kForWrite)->erase();
  ads_name partner = {7, 7};
  EXPECT_EQ(GetLabelElem(labelName, partner), -1);
  EXPECT_EQ(partner[0], 7);
  EXPECT_EQ(partner[1], 7);
}

}  // namespace
