#pragma once
// The host offers here: the plain text of an MText contents (its formatting codes removed), as the MText
// entity and the table's cells read it. Our stand-in: the codes the entity knows, see NcDbMText::text.

#include <string>

// Paragraphs as line feeds, hard spaces as blanks, fractions with "/", every other code and brace dropped.
std::wstring MTextPlainText(const std::wstring& contents);
