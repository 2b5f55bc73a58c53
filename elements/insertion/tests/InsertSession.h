#pragma once
// One current document set up as at load, the host's commands, the command line collected, and the Elements
// folder and insertion services put back afterwards: what the insert dialog tests share.

#include <memory>
#include <string>

#include "drawingsetup/InitDrawingSchema.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/insertion/tests/TestElemGroups.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"
#include "shell/Globals.h"

class InsertSession {
 public:
  explicit InsertSession(const CString& elementsFolder) {
    m_doc = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
    m_oldLine = ncedSetCommandLineSink([this](const std::wstring& t) { printed += t; });
    ncedRegisterHostCommands();
    InitDrawingSchema();
    InstallTestElemGroups();
    printed.clear();
    m_oldElements = g_strElementsPath;
    g_strElementsPath = elementsFolder;
  }
  ~InsertSession() {
    AfxSetResourceHandle(nullptr);
    ResetInsertionServices();
    g_strElementsPath = m_oldElements;
    ncedSetCommandLineSink(m_oldLine);
    ncDocManagerPtr()->closeDocument(m_doc);
  }
  InsertSession(const InsertSession&) = delete;
  InsertSession& operator=(const InsertSession&) = delete;
  NcDbDatabase* db() const { return m_doc->database(); }

  std::wstring printed;

 private:
  NcApDocument* m_doc = nullptr;
  CString m_oldElements;
  NcEdTextSink m_oldLine;
};
