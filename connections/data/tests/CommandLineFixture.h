#pragma once
// The sample catalogue with the command line collected into m_printed.

#include <string>

#include "catalogue/tests/CatalogueFixture.h"
#include "platform/nrx/NcEdOutput.h"

class CatalogueCommandLineTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_previous = ncedSetCommandLineSink([this](const std::wstring& text) { m_printed += text; });
  }
  void TearDown() override {
    ncedSetCommandLineSink(m_previous);
    CatalogueTest::TearDown();
  }
  std::wstring m_printed;
  NcEdTextSink m_previous;
};
