#pragma once
// Plotting drawing sheets: each sheet is its window (the frame's extents) on the paper of its media, through
// its plot device, with only the layers of its plot layer set; the files go to the report folder under the
// value that names the sheet, and each path is printed.

#include "platform/nrx/Resbuf.h"

// A file per sheet through the sheet's device ("PDF" or "SVG"); the chain stays the caller's.
void PlotSheetsToFiles(const resbuf* sheets);
// One PDF of all the sheets in the chain's order.
void PlotSheetsToOnePdf(const resbuf* sheets);

// Command handlers.
void PlotPages();
void PlotToOnePDF();
// One PDF of every layout of the drawing, the model's included, prepared and run as a publishing job.
void Plot2();
void plotSet();
