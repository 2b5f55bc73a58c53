#pragma once
// The platform offers here: the spreadsheet program's automation object model (Application, Workbooks, Workbook,
// Worksheets, Worksheet, Range) through wrapper classes generated from its type library.
// Our stand-in: the same wrappers over our own .xlsx reader and writer; a workbook left open for the user in a
// visible application is written into the report folder when the last reference goes (see ExcelSession.h).
//
// Choices where the program's behaviour is not ours to copy:
// - Range.Value of a multi-cell range can be set (every cell gets the value, or each its element of an array of
//   the range's rows and columns; a one-dimensional array fills a range of one row) but not read. An array of
//   another size is refused: the program would fill the rest with errors.
// - A text assigned to Value that is a plain decimal number ("12", "-3,5", "1.5e3") becomes a number, as typed
//   input does; other texts, those beginning with "=" included, stay texts. Dates are not recognised.
// - Range.Copy needs a Destination in the same workbook (no clipboard, no style merging between workbooks). It
//   carries values, styles, merged areas inside the source and the heights of the source's rows; relative
//   references of plain formulas move with the cells, shared and array formulas become their values.
// - An empty text assigned to Value empties the cell, as typing nothing does.
// - Workbooks.Close and Application.Quit close every workbook without saving; Workbook.Close saves only when
//   SaveChanges is true (into Filename, else its own file, else the report folder).

#include "platform/excel/DispatchDriver.h"

class CApplication : public COleDispatchDriver {
public:
    using COleDispatchDriver::COleDispatchDriver;
    using COleDispatchDriver::operator=;

    LPDISPATCH get_Workbooks();
    void put_Visible(BOOL newValue);
    BOOL get_Visible();
    void put_UserControl(BOOL newValue);
    BOOL get_UserControl();
    void Quit();
};

class CWorkbooks : public COleDispatchDriver {
public:
    using COleDispatchDriver::COleDispatchDriver;
    using COleDispatchDriver::operator=;

    // A new workbook from the template file (an .xlsx or .xltx, left unchanged); a missing Template gives an empty one.
    LPDISPATCH Add(const VARIANT& Template);
    LPDISPATCH Open(LPCTSTR Filename);
    LPDISPATCH get_Item(const VARIANT& Index);
    long get_Count();
    void Close();
};

class CWorkbook : public COleDispatchDriver {
public:
    using COleDispatchDriver::COleDispatchDriver;
    using COleDispatchDriver::operator=;

    LPDISPATCH get_Worksheets();
    void Close(const VARIANT& SaveChanges, const VARIANT& Filename, const VARIANT& RouteWorkbook);
    void Save();
    void SaveAs(const VARIANT& Filename);
    void SaveAs(const VARIANT& Filename, const VARIANT& FileFormat, const VARIANT& Password, const VARIANT& WriteResPassword,
                const VARIANT& ReadOnlyRecommended, const VARIANT& CreateBackup, long AccessMode, const VARIANT& ConflictResolution,
                const VARIANT& AddToMru, const VARIANT& TextCodepage, const VARIANT& TextVisualLayout, const VARIANT& Local);
    BOOL get_Saved();
    void put_Saved(BOOL newValue);
    // The file the workbook was opened from or saved as; the workbook's name while it has none.
    CString get_FullName();
};

class CWorksheets : public COleDispatchDriver {
public:
    using COleDispatchDriver::COleDispatchDriver;
    using COleDispatchDriver::operator=;

    // Index is a 1-based number or a sheet name.
    LPDISPATCH get_Item(const VARIANT& Index);
    long get_Count();
};

class CWorksheet : public COleDispatchDriver {
public:
    using COleDispatchDriver::COleDispatchDriver;
    using COleDispatchDriver::operator=;

    // Cell1 and Cell2 are addresses ("B12", "A1:K40", "$B$12") or ranges of this sheet; Cell2 may be missing.
    LPDISPATCH get_Range(const VARIANT& Cell1, const VARIANT& Cell2);
    LPDISPATCH get_Cells();
    CString get_Name();
};

class CRange : public COleDispatchDriver {
public:
    using COleDispatchDriver::COleDispatchDriver;
    using COleDispatchDriver::operator=;

    // Values are VT_EMPTY, VT_R8, VT_BSTR, VT_BOOL or VT_ERROR; the caller clears the returned VARIANT.
    VARIANT get_Value(const VARIANT& RangeValueDataType);
    void put_Value(const VARIANT& RangeValueDataType, const VARIANT& newValue);
    VARIANT get_Value2();
    void put_Value2(const VARIANT& newValue);
    VARIANT Copy(const VARIANT& Destination);
    VARIANT ClearContents();
    // The cell at RowIndex, ColumnIndex (1-based, counted from this range's top-left cell; the column may be letters).
    LPDISPATCH get_Item(const VARIANT& RowIndex, const VARIANT& ColumnIndex);
    long get_Row();
    long get_Column();
    long get_Count();
    // VT_R8 in points / characters, or VT_NULL when the rows (columns) of the range differ.
    VARIANT get_RowHeight();
    VARIANT get_ColumnWidth();
    // VT_BOOL: TRUE when the range lies in one merged area, FALSE when it touches none; VT_NULL otherwise.
    VARIANT get_MergeCells();
};
