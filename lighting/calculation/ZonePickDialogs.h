#pragma once
// The dialogs in which the zone dialog takes a condition from the catalogue: a hazard zone, the room
// medium, a reflection factor or a combination of the three. Each lists one table and, on OK, gives the
// chosen row's value; a table that does not open leaves the list empty after a message naming the driver's
// error.

#include <vector>

#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/String.h"

inline constexpr int IDD_FIRE_ZONE = 1003;
inline constexpr int IDD_BREAK_ZONE = 1004;
inline constexpr int IDD_MEDIA = 1005;
inline constexpr int IDD_WALL_REF = 1010;
inline constexpr int IDD_CEIL_REF = 1011;
inline constexpr int IDD_WORK_SURFACE_REF = 1012;
inline constexpr int IDD_REF_COMBIN = 1038;
inline constexpr int IDC_FIRE_ZONE_LIST = 1058;
inline constexpr int IDC_BREAK_ZONE_LIST = 1059;
inline constexpr int IDC_MEDIA_LIST = 1065;
inline constexpr int IDC_WALL_REF_LIST = 1087;
inline constexpr int IDC_CEIL_REF_LIST = 1088;
inline constexpr int IDC_WORK_SURFACE_REF_LIST = 1089;
inline constexpr int IDC_REF_COMBIN_LIST = 1211;

class CDBException;

// One list of one table; the member dialogs say which table, which columns and what a chosen row gives.
class CZonePickDialog : public CDialog {
 public:
  struct Column {
    const wchar_t* header;
    int (*width)(int W);  // of the list's window width
  };

 protected:
  CZonePickDialog(UINT idd, int listId, const wchar_t* failure, const wchar_t* noChoice,
                  std::vector<Column> columns, CWnd* pParent);

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  // Opens the table and inserts its rows; a database exception passes to the caller.
  virtual void FillList() = 0;
  // The result of the chosen row; false keeps the dialog open.
  virtual bool TakeRow(int row) = 0;

  // A new last row holding the texts in its columns.
  void AddRow(std::initializer_list<CString> texts);
  // The failure message with the driver's text, in a message box; the exception is freed.
  void ShowOpenFailure(CDBException* e) const;

  CListCtrl m_List;

 private:
  int m_nListId;
  const wchar_t* m_szFailure;
  const wchar_t* m_szNoChoice;
  std::vector<Column> m_columns;
  DECLARE_MESSAGE_MAP()
};

// A hazard zone of the rules: its designation.
class CHazardZoneDialog : public CZonePickDialog {
 public:
  CString m_strZone;

 protected:
  CHazardZoneDialog(UINT idd, int listId, const wchar_t* table, const wchar_t* failure, const wchar_t* noChoice,
                    int parts, CWnd* pParent);
  void FillList() override;
  bool TakeRow(int row) override;

 private:
  const wchar_t* m_szTable;
};

class CFireZoneDialog : public CHazardZoneDialog {
 public:
  explicit CFireZoneDialog(CWnd* pParent = nullptr);
};

class CBreakZoneDialog : public CHazardZoneDialog {
 public:
  explicit CBreakZoneDialog(CWnd* pParent = nullptr);
};

// The room medium: its name and code (of the first row of that name).
class CMediaDialog : public CZonePickDialog {
 public:
  explicit CMediaDialog(CWnd* pParent = nullptr);
  CString m_strName, m_strCode;

 protected:
  void FillList() override;
  bool TakeRow(int row) override;
};

// A reflection factor, as listed: rounded to two decimals.
class CRefDialog : public CZonePickDialog {
 public:
  double m_dRef = 0.0;

 protected:
  CRefDialog(UINT idd, int listId, const wchar_t* table, const wchar_t* failure, CWnd* pParent);
  void FillList() override;
  bool TakeRow(int row) override;

 private:
  const wchar_t* m_szTable;
};

class CWallRefDialog : public CRefDialog {
 public:
  explicit CWallRefDialog(CWnd* pParent = nullptr);
};

class CCeilRefDialog : public CRefDialog {
 public:
  explicit CCeilRefDialog(CWnd* pParent = nullptr);
};

class CWorkSurfaceRefDialog : public CRefDialog {
 public:
  explicit CWorkSurfaceRefDialog(CWnd* pParent = nullptr);
};

// A combination of variant 1: ceiling, walls and working surface.
class RefCombinDialog : public CZonePickDialog {
 public:
  explicit RefCombinDialog(CWnd* pParent = nullptr);
  double m_dCeil = 0.0, m_dWall = 0.0, m_dSurf = 0.0;

 protected:
  void FillList() override;
  bool TakeRow(int row) override;
};
