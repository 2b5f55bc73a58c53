#pragma once
// The host offers here: reading a drawing file into a side database with a share mode (readDwgFile), whose
// status tells a missing file (57), a file of a newer format (3), a file that cannot be opened for writing
// (53) and a file in use elsewhere (336).
// Our stand-in: files are DXF; a file is in use when an open document shows it or another side database
// holds it for writing (modes 1 and 2) until ncdbDeleteSideDatabase; "newer" is a $ACADVER above the newest we
// read; a file read for writing must be writable: marked read-only (whoever reads it) or denied, it answers 53.

#include "platform/nrx/NcDbDatabase.h"

// Share modes of the read.
constexpr int kSideReadShared = 3;     // read only, others may read and write
constexpr int kSideReadWriteOnly = 2;  // read and write, no one else may write
constexpr int kSideReadDenyWrite = 1;  // read, to be saved back; no one else may write meanwhile

// Statuses of the read (0 when the file was read).
constexpr int kSideStatusOk = 0;
constexpr int kSideStatusTooNew = 3;
constexpr int kSideStatusNotFound = 57;
constexpr int kSideStatusAccess = 53;
constexpr int kSideStatusInUse = 336;
constexpr int kSideStatusUnreadable = 1;

// Reads the file into db (made without a default drawing). On a status other than 0 db is unchanged. A
// database read for writing holds its file until ncdbDeleteSideDatabase deletes it.
int ncdbReadSideDatabase(NcDbDatabase* db, const wchar_t* path, int shareMode, bool allowCodePageConversion = true);
// Releases the file db holds and deletes db (null allowed).
void ncdbDeleteSideDatabase(NcDbDatabase* db);
// Whether a side database holds the file for writing.
bool ncdbSideFileHeldForWrite(const wchar_t* path);
