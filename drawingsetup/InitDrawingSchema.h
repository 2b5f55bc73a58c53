#pragma once
// The set-up of every drawing at load: the module's text styles, the early record renames, the data
// version record, the element-group and state layers, and every settings and insert-default record that
// is missing. It never replaces a record and never raises the data version.

// Works on the host's working database; prints on the command line.
void InitDrawingSchema();
