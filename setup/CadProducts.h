#pragma once
// The CAD products the setup program can install for, as the registry lists them, their profiles,
// nanoCAD's user configuration and the look through the AutoCAD profiles' support paths.

#include <memory>

#include "platform/mfc/Controls.h"
#include "platform/mfc/String.h"

struct CadProduct {
    std::unique_ptr<CadProduct> next;
    CString productKey;   // AutoCAD: the product's key below its version key; nanoCAD: empty
    CString name;
    bool hasName = false;
    CString location;     // the product's installation folder
    bool hasLocation = false;

    // A product with a name and a location is offered in the product list; the others are skipped.
    bool IsListed() const { return hasName && hasLocation; }
};

struct CadVersion {
    std::unique_ptr<CadVersion> next;
    CString kind;         // "ACAD" or "NCAD"
    CString versionKey;   // also the value "Версия ACAD" an installation writes
    std::unique_ptr<CadProduct> products;
};

// Builds the list of CAD versions of the machine (AutoCAD first, then nanoCAD, each in the order the
// registry lists its keys) and adds every listed product's name to the product list.
std::unique_ptr<CadVersion> FindCadProducts(CListBox& productList);

// The first listed product named exactly so, with its version; null when there is none.
const CadProduct* FindListedProduct(const CadVersion* versions, const CString& name,
                                    const CadVersion** version = nullptr);

// Fills the profile list for the product named strProduct and selects the remembered profile (the
// first profile when none begins with it). Nothing changes when no listed product has that name.
void FillProfileList(const CadVersion* versions, const CString& strProduct, const CString& strProfile,
                     CListBox& profileList);

// Prepares nanoCAD's user configuration of that version so that it includes the module's
// configuration file of the medium's System folder, and copies the medium's icons.
void ConfigureNanoCad(CWnd* pDialog, const CString& medium, const CString& versionKey);

// Looks through the support paths of every profile of every AutoCAD product for entries of this
// installation and of edition 6, and says which ones it would remove. Nothing is stored back.
void CleanProfileSupportPaths(const CadVersion* versions, const CString& installPath);
