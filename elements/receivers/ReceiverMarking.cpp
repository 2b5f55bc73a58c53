#include "elements/receivers/ReceiverMarking.h"

#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextBlockPlace.h"

namespace {

constexpr int kNumbers[CReceiverDopMarkingData::kCount] = {35, 36, 37, 38, 39, 41, 40, 42, 43};
const wchar_t* const kRowNames[CReceiverDopMarkingData::kCount] = {
    L"Азимут оптической оси", L"Наклон к горизонту оптической оси", L"Азимут продольной оси",
    L"Коэфф.спроса на установленную мощность", L"КПД", L"Коэф.использования", L"Коэф.спроса",
    L"Расчётная группа", L"Расчётная подгруппа"};

}  // namespace

CReceiverDopMarkingData::CReceiverDopMarkingData() {
  for (int i = 0; i < kCount; ++i) {
    ReceiverMarking[i][kCode] = 0;
    ReceiverMarking[i][kBlock] = 0;
    ReceiverMarking[i][kNumber] = kNumbers[i];
  }
}

void CReceiverDopMarkingData::ReadElemData(NcDbObjectId elem) {
  // The record is opened once for all the places, each read as GetRecBlockAndNum reads it.
  const CElemRecordRead draw2(elem, L"KVE_DRAW2");
  for (int i = 0; i < kCount; ++i) {
    int value = -1;
    if (!draw2.GetInt(kReceiverDraw2Codes[i], value)) value = -1;
    DecodeTextBlockPlace(value, ReceiverMarking[i][kBlock], ReceiverMarking[i][kCode]);
  }
}

void CReceiverDopMarkingData::WriteElemData(NcDbObjectId elem) const {
  CElemRecordWrite draw2(elem, L"KVE_DRAW2");
  for (int i = 0; i < kCount; ++i)
    draw2.SetInt(kReceiverDraw2Codes[i], EncodeTextBlockPlace(ReceiverMarking[i][kBlock], ReceiverMarking[i][kCode]));
}

CReceiverMarkingCompDialog::CReceiverMarkingCompDialog(CWnd* pParent)
    : CSchemeElemMarkingCompDialog(IDD_MARKING_COMP, pParent) {
  const struct {
    int number;
    const wchar_t* name;
  } baseRows[] = {{1, L"Позиция"},
                  {2, L"Вид"},
                  {3, L"Класс"},
                  {5, L"Марка"},
                  {9, L"Количество"},
                  {11, L"Степень защиты оболочки (IP)"},
                  {14, L"Назначение"},
                  {15, L"Размещение"},
                  {16, L"Помещение"},
                  {18, L"Высота установки"},
                  {20, L"Установленная мощность"},
                  {21, L"Коэффициент мощности"},
                  {22, L"Полюса"},
                  {25, L"Отклонения от Uном"},
                  {28, L"Расчётный ток"},
                  {29, L"Токи КЗ"},
                  {31, L"Расчётная мощность"}};
  for (const auto& r : baseRows) m_PropNames[r.number] = r.name;
  // The power factor is shown or hidden only.
  SetVariants(21, nullptr);
  for (int i = 0; i < kCount; ++i) {
    m_Names[i] = kRowNames[i];
    m_PropNames[kNumbers[i]] = m_Names[i];
    AddSlot(&ReceiverMarking[i][kCode], &ReceiverMarking[i][kBlock], kNumbers[i], nullptr);
  }
}

void CReceiverMarkingCompDialog::SetData(const CElemMarkingData& elem, const CSchemeElemMarkingData& scheme,
                                         const CReceiverDopMarkingData& receiver) {
  CSchemeElemMarkingCompDialog::SetData(elem, scheme);
  for (int i = 0; i < kCount; ++i) {
    ReceiverMarking[i][kCode] = receiver.ReceiverMarking[i][kCode];
    ReceiverMarking[i][kBlock] = receiver.ReceiverMarking[i][kBlock];
  }
}

void CReceiverMarkingCompDialog::GetData(CElemMarkingData& elem, CSchemeElemMarkingData& scheme,
                                         CReceiverDopMarkingData& receiver) const {
  CSchemeElemMarkingCompDialog::GetData(elem, scheme);
  for (int i = 0; i < kCount; ++i) {
    receiver.ReceiverMarking[i][kCode] = ReceiverMarking[i][kCode];
    receiver.ReceiverMarking[i][kBlock] = ReceiverMarking[i][kBlock];
  }
}

BOOL CReceiverMarkingCompDialog::OnInitDialog() {
  MakePropRows();
  CSchemeElemMarkingCompDialog::OnInitDialog();
  return 1;
}
