#pragma once
// Adding drawing files to a list of additional files, and removing the chosen entries of its list box.

#include "platform/mfc/Array.h"
#include "platform/mfc/Controls.h"

// Asks for drawing files and appends each to files, skipping with its message the working drawing
// ("Один из выбранных файлов является рабочим") and a path already listed, compared exactly ("Один из
// выбранных файлов уже имеется в списке"). False when the user cancelled.
bool AddChosenDwgFiles(CStringArray& files);

// The list box's entries in order.
void GetListBoxStrings(const CListBox& list, CStringArray& strings);
// The list box filled with the strings, in order.
void SetListBoxStrings(CListBox& list, const CStringArray& strings);

// Deletes the selected entries of the list box, and, when files is given, the same entries of it; "Не
// выбраны файлы" when none is selected.
void RemoveSelectedFiles(CListBox& list, CStringArray* files);
