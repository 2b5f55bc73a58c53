#pragma once
// The host offers here: proxies, which keep objects and entities of classes nobody registered.
// Our stand-in: a proxy keeps the DXF groups it was read from and writes them back unchanged.

#include <string>
#include <vector>

#include "platform/nrx/NcDbObject.h"

// The groups of one object of an unknown class, with what the database needs to know of them.
struct NcDbProxyData {
  std::string dxfName;
  std::vector<NcDxfGroup> groups;
  // Ids the object owns (its 350 and 360 references), written with it.
  NcDbObjectIdArray ownedIds(NcDbDatabase* db) const;
  Nc::ErrorStatus dwgOut(NcDbDwgFiler* f) const;
  Nc::ErrorStatus dwgIn(NcDbDwgFiler* f);
};

class NcDbProxyObject : public NcDbObject {
  NCRX_DECLARE_MEMBERS(NcDbProxyObject);

 public:
  const std::string& originalDxfName() const { return m_data.dxfName; }
  NcDbProxyData& data() { return m_data; }
  const NcDbProxyData& data() const { return m_data; }
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  NcDbProxyData m_data;
};

class NcDbProxyEntity : public NcDbEntity {
  NCRX_DECLARE_MEMBERS(NcDbProxyEntity);

 public:
  const std::string& originalDxfName() const { return m_data.dxfName; }
  NcDbProxyData& data() { return m_data; }
  const NcDbProxyData& data() const { return m_data; }
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  NcDbProxyData m_data;
};
